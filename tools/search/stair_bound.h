#pragma once
// A lower bound on the moves left from a state that counts the crates a stair to the door still
// lacks: the figure must at some time climb the last steps into the cells from which the door is
// reached without crates (the door's region), and each of those steps needs its two columns full
// at once. Two sums bound the moves to meet such a need:
// - the crates': every move moves at most one crate one column (a lift, a carried step, a
//   set-down), and a crate that changes stacks takes a lift and a set-down; so bringing crates
//   from where they lie to the columns of a step takes at least the fewest such moves, matched
//   crate to column, and before them the figure walks to the nearest crate for its first lift;
// - the figure's walk: a crate moves only once lifted, from the column beside the figure, so each
//   crate the need lacks (but the one carried) is lifted from where it lies now with the figure
//   beside it. The figure's moves, each one column across, are at least those of the shortest
//   walk past that many crates to the door's column: the way to the door and twice the columns
//   it turns back for crates left behind, the walk back to the next crate that a figure carrying
//   one at a time makes. Lifts and set-downs move no figure and add to it: a lift and a set-down
//   for each crate lying, a set-down for the carried one (a lift alone, and nothing, where a wall
//   over an open cell lets a crate be knocked off in a step).
// The bound is the least over the last two steps of the larger sum. A step that asks crates of a
// stack in the door's region (on the ledge) while all those are empty needs as well the first
// crate set up there, by a figure that is still outside the region and so stands on crates of a
// stack outside it. The bound never drops by more than the moves made, so that the search,
// ordered by it, still expands each state first with its fewest moves.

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
    // need of 0 asks nothing. `in_region`: it asks crates of a stack whose first crate lies in
    // the door's region.
    struct need {
        std::uint32_t first = no_stack;
        std::uint32_t first_count = 0;
        std::uint32_t second = no_stack;
        std::uint32_t second_count = 0;
        bool in_region = false;
    };
    // The crates `stack` lacks of `count`, and those it holds over it, as `counts` stands; none
    // for no_stack.
    std::uint32_t short_of(std::uint32_t stack, std::uint32_t count) const;
    std::uint32_t spare(std::uint32_t stack, std::uint32_t count) const;
    // The fewest moves that bring the blocks counted in `counts` (and the carried one, over
    // column `carried_x` when not -1) to meet `wanted`; never when there are too few.
    std::uint32_t moves_for(const need& wanted, const std::vector<std::uint32_t>& blocks,
                            int carried_x) const;
    // The second sum for `wanted`: the figure's walk from column `figure_x` (at least `walk`,
    // the door bound) past the crates it must lift, and the lifts and set-downs; never when too
    // few crates lie outside the need's stacks.
    std::uint32_t walk_for(const need& wanted, const std::vector<std::uint32_t>& blocks,
                           int figure_x, bool carrying, std::uint32_t walk) const;

    bool usable = false;
    // Whether a step under a wall can knock a carried crate off: then a crate may come down
    // without a move of its own.
    bool knocks_off = false;
    int door_column = 0;
    const search_places& places;
    std::vector<need> needs;               // of the second last steps: the least counts
    std::vector<std::uint32_t> last_step;  // place -> its last step's need, or none
    std::vector<bool> near_door;           // place -> the door is reached without crates
    std::vector<std::uint32_t> stack_of;   // place -> its stack, or no_stack
    std::vector<int> stack_x;              // stack -> its column
    std::vector<need> last_needs;          // the needs last_step names
    // The stacks whose first crate lies in the door's region, and the stacks a figure stands on
    // (and how high) to set the first of all those crates down from outside the region.
    std::vector<std::uint32_t> region_stacks;
    std::vector<need> into_region;
    mutable std::vector<std::uint32_t> counts;   // stack -> blocks in it, while bounding
    mutable std::vector<std::uint32_t> scratch;  // the crates that can help, two moves each
    mutable std::vector<std::uint32_t> filled;   // the fewest moves for each part of a need
    mutable std::vector<int> behind;             // columns the walk turns back for, each side
    mutable std::vector<int> beyond;
};
