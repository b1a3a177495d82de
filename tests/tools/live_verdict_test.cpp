// The editor's live verdict: its four texts, the faults it lists, and a new plan stopping the
// search of the one before without waiting for it.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_editor/live_verdict.h"
#include "level_tool/level_file.h"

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
    plan.door = {20, 1};
    plan.set(19, 1, wall_cell);
    plan.set(21, 1, wall_cell);
    plan.set(20, 2, wall_cell);
    return plan;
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
     {"won with every block turned into a wall"}},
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
     {"won with every block turned into a wall",
      "1 of 1 blocks never lifted by the shortest solution, the first at 5,2"}},
    {"start_in_mid_air",
     {"111111", "100001", "100001", "100001", "111111"},
     1,
     1,
     4,
     3,
     1000,
     "won in 3 moves (1 states)",
     {"the start 1,1 is not on solid ground"}},
    {"past_the_limit",
     {"111111111111", "100000000101", "100000000111", "122000000001", "111111111111"},
     5,
     3,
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
    EXPECT_EQ(out.str(), "verdict: " + c.text + "\n");
    EXPECT_EQ(now.solution.empty(), c.text.rfind("won in", 0) != 0);
}

INSTANTIATE_TEST_SUITE_P(live_verdict, verdict_table, testing::ValuesIn(verdict_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(live_verdict, shows_the_search_under_way_and_a_new_plan_stops_it) {
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(wide_open());
    EXPECT_FALSE(verdict.wait_settled(milliseconds(300)));
    const live_verdict::reading first = verdict.read();
    EXPECT_FALSE(first.settled);
    EXPECT_EQ(first.text.rfind("searching... (", 0), 0u) << first.text;
    EXPECT_NE(first.text, "searching... (0 states)");

    verdict.judge(plan_of({"111111", "100001", "100001", "111111"}, 1, 2, 4, 2));
    // A search of the open level that ran on to its limit would take some six seconds.
    ASSERT_TRUE(verdict.wait_settled(milliseconds(3000)));
    EXPECT_EQ(verdict.read().text, "won in 3 moves (1 states)");
    // Only the plan that was still wanted gets a line.
    EXPECT_EQ(out.str(), "verdict: won in 3 moves (1 states)\n");
}

// After an edit the window must not go on showing the verdict of the level as it was, nor A play
// its solution. The open level searches for seconds, so the old verdict would still stand.
TEST(live_verdict, a_new_plan_clears_the_settled_verdict_and_its_solution) {
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(plan_of({"111111", "100001", "100001", "111111"}, 1, 2, 4, 2));
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    const live_verdict::reading first = verdict.read();
    ASSERT_FALSE(first.solution.empty());

    verdict.judge(wide_open());  // its door is walled in: no solution, however it settles
    const live_verdict::reading edited = verdict.read();
    EXPECT_NE(edited.text, first.text);
    EXPECT_TRUE(edited.solution.empty()) << edited.solution;
    EXPECT_NE(edited.faults, first.faults);
}

TEST(live_verdict, solves_level_11_with_its_solution) {
    std::ostringstream out;
    live_verdict verdict(out);
    verdict.judge(level_11());
    ASSERT_TRUE(verdict.wait_settled(settle_time));
    EXPECT_EQ(verdict.read().text, "won in 105 moves (43866 states)");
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
