#include "search/region_walk.h"

region_walk::region_walk(move_outcomes& made, std::size_t places)
    : moves(made), visits(places * 2, visit{}) {
    // Its longest at once, so that the bytes it takes are known from the start.
    queue.reserve(visits.size());
}

std::string region_walk::path_to(node to) const {
    std::string path;
    for (node at = to; visits[at].stamp == walk_number && visits[at].distance > 0;
         at = visits[at].came_from) {
        path += move_letter(visits[at].came_by);
    }
    std::reverse(path.begin(), path.end());
    return path;
}
