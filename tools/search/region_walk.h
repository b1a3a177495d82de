#pragma once
// The walk from one state: every place and facing that the figure reaches without touching a
// block, breadth first so that each is reached in the fewest moves, and every move from them
// that lifts, sets down or knocks off a block, or wins. The blocks stay as they are all along,
// so the walk is one pass over the figure's places, whatever it leads to.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "search/move_outcomes.h"

class region_walk {
  public:
    using node = move_outcomes::node;

    // Walks with the moves of `moves`, over `places` places.
    region_walk(move_outcomes& moves, std::size_t places);

    // Walk from `start`, with the grid's blocks and, when `carrying`, a carried block over the
    // figure's head. For each move that is an event or wins, on_move(from, walked, next, step)
    // is called with the node it was made from, the moves walked to that node and the step;
    // it returns true to end the walk, and makes no moves of its own. `wait_first`: also try
    // waiting at the start, which matters only where the figure starts in mid-air.
    // passed(node, walked) is true where walks made before came to a node in fewer moves: the
    // walk goes no further from it, and reports none of its moves. The start is never asked.
    template <typename move_fn, typename passed_fn>
    void run(node start, bool carrying, bool wait_first, move_fn on_move, passed_fn passed);
    // The moves of the last walk from its start to `to`, a node it reached.
    std::string path_to(node to) const;
    // The nodes the last walk reached, in the order reached, and the moves to one of them; a
    // walk ended early by on_move has not reached them all.
    const std::vector<node>& reached() const { return queue; }
    std::uint32_t moves_to(node reached) const { return visits[reached].distance; }
    // The bytes its tables hold; the queue at its longest, every node.
    std::size_t bytes() const { return visits.size() * (sizeof(visit) + sizeof(node)); }

  private:
    // Note `to` as reached from `from` by `next`, unless it was reached before.
    void reach(node to, node from, std::uint32_t walked, move next) {
        visit& v = visits[to];
        if (v.stamp != walk_number) {
            v = {walk_number, walked + 1, from, next};
            queue.push_back(to);
        }
    }

    move_outcomes& moves;
    // The nodes in the order reached; for each node its stamp, the walk's number, so that
    // nothing needs clearing between walks, its distance, and how it was reached.
    std::vector<node> queue;
    struct visit {
        std::uint32_t stamp;
        std::uint32_t distance;
        node came_from;
        move came_by;
    };
    std::vector<visit> visits;
    std::uint32_t walk_number = 0;
};

template <typename move_fn, typename passed_fn>
void region_walk::run(node start, bool carrying, bool wait_first, move_fn on_move,
                      passed_fn passed) {
    ++walk_number;
    if (walk_number == 0) {
        std::fill(visits.begin(), visits.end(), visit{});
        walk_number = 1;
    }
    queue.assign(1, start);
    visits[start] = {walk_number, 0, start, move::none};
    static constexpr move four[] = {move::left, move::right, move::climb, move::block};
    const auto follow = [&](node from, std::uint32_t walked, move next,
                            const move_outcomes::step& made) {
        if (made.won || made.kind == move_outcomes::result::event) {
            return on_move(from, walked, next, made);
        }
        if (made.kind == move_outcomes::result::walked) {
            reach(made.to, from, walked, next);
        }
        return false;
    };
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const node from = queue[at];
        const std::uint32_t walked = visits[from].distance;
        if (at > 0 && passed(from, walked)) {
            continue;
        }
        const move_outcomes::step* known = moves.moves_from(from, carrying);
        for (int k = 0; k < 4; ++k) {
            if (follow(from, walked, four[k], known[k])) {
                return;
            }
        }
        // After any move gravity has settled the figure, so waiting changes nothing; only at
        // the start, where the figure may stand in mid-air, can it matter.
        if (wait_first && at == 0 &&
            follow(from, walked, move::none, moves.make(from, carrying, move::none))) {
            return;
        }
    }
}
