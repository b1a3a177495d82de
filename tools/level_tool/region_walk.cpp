/*
 * Records the first arrival at each node during a walk, and rebuilds the route to a node by
 * following those records back.
 */
#include "level_tool/region_walk.h"

region_walk::region_walk(move_outcomes& made, std::size_t places)
    : moves(made),
      stamp(places * 2, 0),
      distance(places * 2, 0),
      came_from(places * 2, 0),
      came_by(places * 2, 0) {}

void region_walk::reach(node to, node from, std::uint32_t walked, move next) {
    if (stamp[to] == walk_number) {
        return;
    }
    stamp[to] = walk_number;
    distance[to] = walked + 1;
    came_from[to] = from;
    came_by[to] = move_letter(next);
    queue.push_back(to);
}

std::string region_walk::path_to(node to) const {
    std::string path;
    // The start has distance 0 and ends the loop; a node the last walk missed gives an empty path.
    for (node at = to; stamp[at] == walk_number && distance[at] > 0; at = came_from[at]) {
        path += came_by[at];
    }
    std::reverse(path.begin(), path.end());
    return path;
}
