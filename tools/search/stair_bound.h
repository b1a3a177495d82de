#pragma once
// A lower bound on the moves left from a state that counts the crates a stair to the door still
// lacks: the figure must at some time climb the last steps into the cells from which the door is
// reached without crates, and each of those steps needs its two columns full at once. Every
// move moves at most one crate one column (a lift, a carried step, a set-down), and a crate
// that changes stacks takes a lift and a set-down; so bringing crates from where they lie to
// the columns of a step takes at least the fewest such moves, matched crate to column, and
// before them the figure walks to the nearest crate for its first lift. The bound is the least of
// these sums over the last two steps into those cells; it never drops by more than the moves
// made, so that the search, ordered by it, still expands each state first with its fewest moves.
// (Adding the walk from the step on to the door stored 18% fewer states in the 7-crate ledge
// room but seven more on level 6: left out, so that no shipped level stores more than before.)

#include <cstddef>
#include <cstdint>
#include <vector>

class level2;
class search_places;

class stair_bound {
  public:
    // No bound found: a need whose crates cannot be brought.
    static constexpr std::uint32_t never = std::uint32_t{1} << 30;

    // Bounds for `level`, as loaded, whose places are `places`.
    stair_bound(const level2& level, const search_places& places);

    // The moves left at least with the figure at `place`, carrying or not, and `blocks`
    // (places, the carried one left out); 0 where nothing is known. Any value up to `known`, a
    // bound found otherwise, may stand for one no more than it.
    std::uint32_t operator()(std::uint32_t place, bool carrying,
                             const std::vector<std::uint32_t>& blocks,
                             std::uint32_t known = 0) const;

    // The bytes its tables hold.
    std::size_t bytes() const;

  private:
    static constexpr std::uint32_t no_stack = UINT32_MAX;
    // A step's need: `first` and `second` stacks holding at least that many crates at once; a
    // need of 0 asks nothing.
    struct need {
        std::uint32_t first = no_stack;
        std::uint32_t first_count = 0;
        std::uint32_t second = no_stack;
        std::uint32_t second_count = 0;
    };
    // The fewest moves that bring the blocks counted in `counts` (and the carried one, over
    // column `carried_x` when not -1) to meet `wanted`; never when there are too few.
    std::uint32_t moves_for(const need& wanted, const std::vector<std::uint32_t>& blocks,
                            int carried_x) const;

    bool usable = false;
    const search_places& places;
    std::vector<need> needs;                     // of the second last steps: the least counts
    std::vector<std::uint32_t> last_step;        // place -> its last step's need, or none
    std::vector<bool> near_door;                 // place -> the door is reached without crates
    std::vector<std::uint32_t> stack_of;         // place -> its stack, or no_stack
    std::vector<int> stack_x;                    // stack -> its column
    std::vector<need> last_needs;                // the needs last_step names
    mutable std::vector<std::uint32_t> counts;   // stack -> blocks in it, while bounding
    mutable std::vector<std::uint32_t> scratch;  // the crates that can help, two moves each
    mutable std::vector<std::uint32_t> filled;   // the fewest moves for each part of a need
};
