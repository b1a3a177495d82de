#pragma once
// A lower bound on the moves left from a state to the door, for the search's order: it must
// never be more than the moves a win still takes, and never drop by more than the moves made,
// so that the first time a state is expanded it is reached with the fewest moves.
//
// Each move takes the figure one column across at most and one row up at most; and where the
// level's blocks all rest on walls or blocks, as loaded, they rest so ever after (a block comes
// to rest only on something solid and never falls by itself). Then a figure standing on a cell
// has a block in every cell between it and the wall below, and a step, a climb or a fall from
// one cell to another needs both columns full at once: no more blocks than the level holds. The
// bound is the fewest such moves from the figure's cell to the door, counted backwards from the
// door over the whole level; from a cell that no such way leaves, the door is never reached.

#include <cstddef>
#include <cstdint>
#include <vector>

class level2;
class search_places;

class door_bound {
  public:
    // The bound of a place from which the door can never be reached.
    static constexpr std::uint32_t never = std::uint32_t{1} << 30;

    // Bounds for `level`, as loaded, whose places are `places`.
    door_bound(const level2& level, const search_places& places);

    // The moves left at least with the figure at `place`, or never.
    std::uint32_t operator()(std::uint32_t place) const { return moves[place]; }
    // The bytes its table holds.
    std::size_t bytes() const { return moves.capacity() * sizeof(std::uint32_t); }

  private:
    std::vector<std::uint32_t> moves;
};
