// The editor's live verdict: its four texts, the faults it lists, and a new plan stopping the
// search of the one before without waiting for it.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level/level2.h"
#include "level_editor/live_verdict.h"
#include "level_format/level_file.h"

namespace {

using std::chrono::milliseconds;
constexpr milliseconds settle_time{20000};

// Rows column 0 first, top row first, as level2 takes them.
level_plan plan_of(const std::vector<std::string>& rows, int start_x, int start_y, int door_x,
                   int door_y) {
    const level2 level(rows, start_x, start_y, door_x, door_y);
    return level_plan::of(level);
}

// Open enough that the search would store millions of states before it gave up.
level_plan wide_open() {
    level_plan plan(40, 20);
    for (int x = 2; x < 38; x += 4) {
        plan.set(x, 18, block_cell);
    }
    plan.start = {1, 18};
    // On a pillar five rows high: a stair of ten crates would reach it, and the room has nine,
    // which no count of crates shows (two columns at a time take seven); only a search can.
    plan.door = {20, 13};
    for (int y = 14; y < 19; ++y) {
        plan.set(20, y, wall_cell);
    }
    return plan;
}

// The lines of `out` that begin with `head`.
std::string lines_of(const std::ostringstream& out, const std::string& head) {
    std::istringstream in(out.str());
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) == 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

// Waits until `verdict` has found what the level needs, or `settle_time` passes.
live_verdict::reading with_needs(const live_verdict& verdict) {
    const auto deadline = std::chrono::steady_clock::now() + settle_time;
    while (verdict.read().needs.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    return verdict.read();
}

level_plan level_11() {
    level_file file(HEFTMAN_SOURCE_DIR "/data/level11.map");
    EXPECT_EQ(file.code(), 0);
    return level_plan::of(file.level());
}

struct verdict_case {
    const char* name;
    std::vector<std::string> rows;  // column 0 first, top row first
    int start_x, start_y, door_x, door_y;
    std::size_t state_limit;
    std::string text;
    std::vector<std::string> faults;
};

std::ostream& operator<<(std::ostream& out, const verdict_case& c) {
    return out << c.name;
}

const verdict_case verdict_cases[] = {
    {"walk_to_the_door",
     {"111111", "100001", "100001", "111111"},
     1,
     2,
     4,
     2,
     1000,
     "won in 3 moves (1 states)",
     // Without crates there are none to need.
     {}},
    {"wall_between",
     {"111111", "100101", "100101", "111111"},
     1,
     2,
     4,
     2,
     1000,
     "cannot be won",
     {}},
    {"block_never_lifted",
     {"1111111", "1000001", "1000021", "1111111"},
     1,
     2,
     4,
     2,
     1000,
     "won in 3 moves (1 states)",
     {"won with every crate turned into a wall",
      "1 of 1 crates never lifted by the shortest solution, the first at 1,2"}},
    {"start_in_mid_air",
     {"111111", "100001", "100001", "100001", "111111"},
     1,
     1,
     4,
     3,
     1000,
     "won in 3 moves (1 states)",
     {"the start 4,1 is not on solid ground"}},
    // More crates than a count of their sets fits in 63 bits once crashed every search.
    {"a_row_of_33_crates",
     {std::string(39, '1'), "1" + std::string(33, '2') + "00001", std::string(39, '1')},
     36,
     1,
     37,
     1,
     1000,
     "won in 1 moves (1 states)",
     {"won with every crate turned into a wall",
      "33 of 33 crates never lifted by the shortest solution, the first at 37,1"}},
    // A start far outside the grid once overflowed the search's sums of columns.
    {"start_far_outside",
     {"111111", "100001", "100001", "111111"},
     2147483647,
     2,
     4,
     2,
     1000,
     "cannot be won",
     {"start -2147483642,2 is not an empty cell"}},
    // The ledge takes a stair of three crates, and the third is stuck in the floor: no quick
    // proof, and a search of more than a hundred states.
    {"past_the_limit",
     {"111111111111", "100000000001", "100000000011", "100000000011", "122000000011",
      "111112111111", "111111111111"},
     5,
     4,
     10,
     1,
     100,
     "too large to search (limit 100 states)",
     {}},
};

class verdict_table : public testing::TestWithParam<verdict_case> {};

TEST_P(verdict_table, settles_on_the_text_and_faults_and_prints_one_line) {
    const verdict_case& c = GetParam();
    std::ostringstream out;
    live_verdict verdict(out, c.state_limit);
    verdict.judge(plan_of(c.rows, c.start_x, c.start_y, c.door_x, c.door_y));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    const live_verdict::reading now = verdict.read();
    EXPECT_TRUE(now.settled);
    EXPECT_EQ(now.text, c.text);
    EXPECT_EQ(now.faults, c.faults);
    EXPECT_EQ(lines_of(out, "verdict: "), "verdict: " + c.text + "\n");
    EXPECT_EQ(now.solution.empty(), c.text.rfind("won in", 0) != 0);
}

INSTANTIATE_TEST_SUITE_P(live_verdict, verdict_table, testing::ValuesIn(verdict_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A level larger than the shipped ones is played all the same: its size is a note, which
// hides none of its faults.
TEST(live_verdict, a_size_past_the_shipped_levels_is_a_note_beside_the_faults) {
    std::ostringstream out;
    live_verdict verdict(out);
    level_plan plan(41, 5);
    plan.start = {39, 1};
    plan.door = {1, 3};
    verdict.judge(plan);
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    const live_verdict::reading now = verdict.read();
    EXPECT_EQ(now.text.rfind("won in", 0), 0u) << now.text;
    EXPECT_EQ(now.notes, std::vector<std::string>{
                             "41 x 5 is larger than the shipped levels (at most 40 x 20)"});
    EXPECT_EQ(now.faults, std::vector<std::string>{"the start 1,1 is not on solid ground"});
}

TEST(live_verdict, shows_the_search_under_way_and_a_new_plan_stops_it) {
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(wide_open());
    // The count of the states stored so far shows while the search runs.
    live_verdict::reading first = verdict.read();
    const auto deadline = std::chrono::steady_clock::now() + settle_time;
    while (!first.settled && first.text == "searching... (0 states)" &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(1));
        first = verdict.read();
    }
    ASSERT_FALSE(first.settled) << "settled before the search was seen: " << first.text;
    EXPECT_EQ(first.text.rfind("searching... (", 0), 0u) << first.text;
    EXPECT_NE(first.text, "searching... (0 states)");

    verdict.judge(plan_of({"111111", "100001", "100001", "111111"}, 1, 2, 4, 2));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    EXPECT_EQ(verdict.read().text, "won in 3 moves (1 states)");
    // Only the plan that was still wanted gets a line.
    EXPECT_EQ(lines_of(out, "verdict: "), "verdict: won in 3 moves (1 states)\n");
}

// After an edit the window must not go on showing the verdict of the level as it was, nor A play
// its solution. The open level searches for seconds, so the old verdict would still stand.
TEST(live_verdict, a_new_plan_clears_the_settled_verdict_and_its_solution) {
    std::ostringstream out;
    live_verdict verdict(out);
    // Won, with faults: a crate that the solution never lifts.
    verdict.judge(plan_of({"1111111", "1000001", "1000021", "1111111"}, 1, 2, 4, 2));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    const live_verdict::reading first = verdict.read();
    ASSERT_FALSE(first.solution.empty());
    ASSERT_FALSE(first.faults.empty());

    verdict.judge(wide_open());  // searched for seconds: no solution yet
    const live_verdict::reading edited = verdict.read();
    EXPECT_NE(edited.text, first.text);
    EXPECT_TRUE(edited.solution.empty()) << edited.solution;
    EXPECT_NE(edited.faults, first.faults);
}

// After a win the verdict goes on to the crates the level can spare: the one crate, beside the
// start, that the walk to the door never needs, and none on level 11, whose every crate counts.
TEST(live_verdict, finds_the_spare_crates_after_the_verdict) {
    struct spares_case {
        level_plan plan;
        std::vector<level_plan::cell> spare;
    };
    for (const spares_case& c :
         {spares_case{plan_of({"1111111", "1000001", "1000021", "1111111"}, 1, 2, 4, 2), {{5, 2}}},
          spares_case{level_11(), {}}}) {
        std::ostringstream out;
        live_verdict verdict(out);
        verdict.judge(c.plan);
        ASSERT_TRUE(verdict.wait_settled(settle_time));
        const auto deadline = std::chrono::steady_clock::now() + settle_time;
        while (!verdict.read().spares_known && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        const live_verdict::reading now = verdict.read();
        ASSERT_TRUE(now.spares_known);
        EXPECT_EQ(now.spare_crates, c.spare);
    }
}

// What every solution needs comes after the verdict, on the reading and as a line of its own;
// a level that cannot be won has none.
TEST(live_verdict, finds_what_every_solution_needs_after_the_verdict) {
    struct needs_case {
        level_plan plan;
        std::string needs;
    };
    for (const needs_case& c : {
             // The door on a step two high: the crate, carried in front of it, is the way up.
             needs_case{plan_of({"111111", "100001", "100011", "120011", "111111"}, 1, 3, 4, 1),
                        "carry"},
             needs_case{plan_of({"111111", "100001", "100001", "111111"}, 1, 2, 4, 2), "none"},
             needs_case{level_11(), "carry"},
         }) {
        std::ostringstream out;
        live_verdict verdict(out);
        verdict.judge(c.plan);
        ASSERT_TRUE(verdict.wait_settled(settle_time));
        EXPECT_EQ(with_needs(verdict).needs, c.needs);
        EXPECT_EQ(lines_of(out, "needs: "), "needs: " + c.needs + "\n");
    }
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(plan_of({"111111", "100001", "100011", "100011", "111111"}, 1, 3, 4, 1));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    EXPECT_EQ(verdict.read().text, "cannot be won");
    EXPECT_EQ(verdict.read().needs, "");
    EXPECT_EQ(lines_of(out, "needs: "), "");
}

// An edit stops the proofs of what the level as it was needs. The open room with seventeen
// crates and its door on a pillar three high is won at once on a stair of two, but that no stair
// lower will do takes a search of every way to move them that stacks none, some three seconds
// on a busy machine: stopped, it gives way to the small level at once, whose needs are the only
// ones printed.
TEST(live_verdict, a_new_plan_stops_the_proof_of_the_needs) {
    std::ostringstream out;
    live_verdict verdict(out);
    level_plan room(40, 20);
    for (int x = 2; x < 38; x += 2) {
        room.set(x, 18, x == 20 ? wall_cell : block_cell);
    }
    for (int y = 16; y < 18; ++y) {
        room.set(20, y, wall_cell);
    }
    room.start = {1, 18};
    room.door = {20, 15};
    verdict.judge(room);
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    ASSERT_EQ(verdict.read().text.rfind("won in", 0), 0u);
    ASSERT_EQ(verdict.read().needs, "") << "the open room's needs were proved too soon";
    verdict.judge(plan_of({"111111", "100001", "100001", "111111"}, 1, 2, 4, 2));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    const auto deadline = std::chrono::steady_clock::now() + settle_time;
    while (verdict.read().needs.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_EQ(verdict.read().needs, "none");
    EXPECT_EQ(lines_of(out, "needs: "), "needs: none\n");
}

TEST(live_verdict, solves_level_11_with_its_solution) {
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(level_11());
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    EXPECT_EQ(verdict.read().text, "won in 105 moves (24348 states)");
    EXPECT_EQ(verdict.read().solution.size(), 105u);
}

TEST(live_verdict, stops_a_search_when_destroyed) {
    std::ostringstream out;
    {
        live_verdict verdict(out);
        verdict.judge(level_11());
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
