// What the editor shows of the shortest solution after each edit: the change in the move count,
// in words, and, when the level got shorter, the path from before against the new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_editor/solution_overlay.h"
#include "search/level_audit.h"
#include "support/drawn_plan.h"

namespace {

// The settled verdict of `plan`, as live_verdict gives it.
live_verdict::reading verdict_of(const level_plan& plan) {
    const level_audit::rating rated = level_audit::rate(plan, 100000);
    live_verdict::reading reading;
    reading.settled = true;
    reading.solution = rated.solution;
    reading.idle_crates = rated.idle_blocks;
    reading.text =
        rated.solved ? "won in " + std::to_string(rated.moves()) + " moves" : "cannot be won";
    return reading;
}

// A wall two high between the start and the door: the crate makes the step.
const level_plan stair = drawn_plan({"########", "#......#", "#...#..#", "#B@.#.D#", "########"});
// The wall one high: climbed at once, a shortcut.
const level_plan low_wall =
    drawn_plan({"########", "#......#", "#......#", "#B@.#.D#", "########"});
// No crate: the high wall cannot be climbed.
const level_plan no_crate =
    drawn_plan({"########", "#......#", "#...#..#", "#.@.#.D#", "########"});

bool has(const std::vector<level_plan::cell>& cells, level_plan::cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

TEST(solution_overlay, words_each_edit_and_shows_the_shortcut_against_the_old_path) {
    solution_overlay overlay;
    const std::size_t long_way = verdict_of(stair).solution.size();
    const std::size_t short_way = verdict_of(low_wall).solution.size();
    ASSERT_LT(short_way, long_way);

    // The verdict the editor opens with changes nothing.
    overlay.follow(stair, verdict_of(stair));
    EXPECT_EQ(overlay.change(), "");
    EXPECT_TRUE(has(overlay.path_cells(), stair.start));
    EXPECT_TRUE(has(overlay.path_cells(), stair.door));
    const std::vector<level_plan::cell> long_path = overlay.path_cells();

    // Until the edit's verdict settles, no words.
    overlay.edited();
    live_verdict::reading searching;
    overlay.follow(low_wall, searching);
    EXPECT_EQ(overlay.change(), "");
    overlay.follow(low_wall, verdict_of(low_wall));
    EXPECT_EQ(overlay.change(),
              std::to_string(long_way) + " -> " + std::to_string(short_way) + " moves");
    EXPECT_TRUE(overlay.shortened());
    EXPECT_EQ(overlay.old_path_cells(), long_path);
    // The short way falls from the wall's top past the cell below to the door's row.
    EXPECT_TRUE(has(overlay.path_cells(), {2, 2}));
    EXPECT_TRUE(has(overlay.path_cells(), {2, 3}));

    overlay.edited();
    overlay.follow(no_crate, verdict_of(no_crate));
    EXPECT_EQ(overlay.change(), std::to_string(short_way) + " moves -> cannot be won");
    EXPECT_FALSE(overlay.shortened());
    EXPECT_TRUE(overlay.path_cells().empty());

    overlay.edited();
    overlay.follow(no_crate, verdict_of(no_crate));
    EXPECT_EQ(overlay.change(), "cannot be won, as before");

    overlay.edited();
    overlay.follow(stair, verdict_of(stair));
    EXPECT_EQ(overlay.change(), "cannot be won -> " + std::to_string(long_way) + " moves");
    overlay.edited();
    overlay.follow(stair, verdict_of(stair));
    EXPECT_EQ(overlay.change(), std::to_string(long_way) + " moves, as before");
    EXPECT_FALSE(overlay.shortened());
}

TEST(solution_overlay, the_old_path_is_kept_only_for_a_level_of_the_same_size) {
    solution_overlay overlay;
    overlay.follow(stair, verdict_of(stair));
    overlay.edited();
    // The low wall with a column more at the left.
    const level_plan wider =
        drawn_plan({"#########", "#.......#", "#.......#", "#.B@.#.D#", "#########"});
    overlay.follow(wider, verdict_of(wider));
    EXPECT_EQ(overlay.change(), std::to_string(verdict_of(stair).solution.size()) + " -> " +
                                    std::to_string(verdict_of(wider).solution.size()) + " moves");
    EXPECT_FALSE(overlay.shortened());
}

}  // namespace

namespace {

// The spare crates come after the verdict: the overlay marks them once they are known, and
// keeps the path and the words it had.
TEST(solution_overlay, marks_the_spare_crates_once_they_come) {
    const level_plan spare_crate =
        drawn_plan({"########", "#......#", "#......#", "#B@.#.D#", "########"});
    solution_overlay overlay;
    live_verdict::reading reading = verdict_of(spare_crate);
    overlay.follow(spare_crate, reading);
    EXPECT_TRUE(overlay.spare_cells().empty());
    const std::vector<level_plan::cell> path = overlay.path_cells();

    reading.spare_crates = {{6, 3}};
    reading.spares_known = true;
    EXPECT_FALSE(overlay.follow(spare_crate, reading)) << "no new words";
    EXPECT_EQ(overlay.spare_cells(), reading.spare_crates);
    EXPECT_EQ(overlay.path_cells(), path);
    EXPECT_NE(overlay.legend().find("spare"), std::string::npos) << overlay.legend();
}

}  // namespace
