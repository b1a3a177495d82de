#pragma once
// One attempt of the generator: terrain drawn as a designer would, the start, the door and the
// crates placed on it, then changes to the placing (and to the runs of ground) kept while they
// do not make the level worse; at the end the crates the puzzle does not need go. The changes
// after the one being weighed are rated on helper threads meanwhile; the level made is the one
// a single thread makes.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "generator/generator.h"
#include "generator/level_traits.h"
#include "level_format/level_plan.h"
#include "generator/random_source.h"
#include "generator/terrain_sketch.h"

class generator_attempt {
  public:
    // Attempt number `attempt` at `request`, its changes rated ahead on `threads` threads;
    // `give_up` is asked now and then whether to stop. Both must outlast the attempt.
    generator_attempt(const generator::request& request, std::uint64_t attempt, unsigned threads,
                      const std::function<bool()>& give_up);

    // A level that passes every check with at least the wanted fewest moves; empty when the
    // attempt ends without one or is stopped.
    std::optional<generator::found> run();

  private:
    using cell = level_plan::cell;
    // A level's score, a change drawn with what it scored, and the scores of the changes
    // weighed on the level as it stands.
    struct score;
    struct candidate;
    class weighed_changes;

    // An open cell on a wall (or, with `on_crates`, on a crate too); y 0 when column x has none
    // or the one chosen is taken.
    cell ground_cell(int x, bool on_crates);
    cell random_ground(bool on_crates) {
        return ground_cell(rng.between(1, plan.width() - 2), on_crates);
    }
    bool taken(cell c) const { return c == plan.start || c == plan.door; }
    // Whether the door would stand at `c` as the shipped doors stand: on a ledge, clear of the
    // wall.
    bool door_stands(cell c) const;
    // Open ground where the door stands so, when one of a few tries finds it; y 0 when none.
    cell door_ground();
    std::vector<cell> crates() const;
    void fresh();
    void put_crate(const std::vector<char>& reach);
    void change();
    bool settle();
    // The next change to the level, from the attempt's random numbers on; `now` is the level's
    // score, and `stalled` the changes tried since its last longer level.
    candidate propose(const score& now, int stalled);
    // The candidate's score, its search ended at `states` states or when `dropped` is set, and
    // likely to store about `expected` (a change's search stores about as many as its level's).
    score rate(const level_plan& changed, std::size_t states,
               const std::atomic<bool>* dropped = nullptr, std::size_t expected = 0) const;
    std::optional<generator::found> finish(const score& reached) const;
    static void let_fall(level_plan& changed);
    // `level` with `rows` more rows of open sky on top, start and door moved down with it.
    static level_plan with_sky(const level_plan& level, int rows);
    // `polished` under as much of the sky the attempt picked as keeps it the level it is: as
    // short, needing what it needs, and in the shipped range; `traits` are then its own.
    level_plan under_sky(const level_plan& polished, level_traits& traits) const;
    bool idea_unused(const level_audit::rating& solved) const;
    level_plan without_unused_terrain(const level_plan& start, const level_traits& traits) const;

    const generator::request& wanted;
    // The idea as this attempt lays it: eased, piece by piece, for late attempts.
    const level_idea idea;
    const std::size_t limit;
    random_source rng;
    const unsigned threads;
    const std::function<bool()>& stop;
    level_plan plan;
    // What the idea's laying left to the placing: the door's ledge, the cells to keep.
    terrain_sketch::laid pieces;
    // Where on the idea's ledge the door stands: the ledge's cells from the wall.
    int door_in = 1;
};
