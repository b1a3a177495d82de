// The editor's edits on a plan: kinds put on cells, the edits refused and why, lines added and
// taken at each edge as the player sees them (the screen's left is the last column), and undo
// and redo over them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_editor/board_edits.h"
#include "level_editor/edit_history.h"

namespace {

using edge = board_edits::edge;
using kind = board_edits::kind;

// A 5 x 4 level, rows column 0 first: a block at 1,2, the start at 3,2, the door at 2,1.
level_plan sample() {
    level_plan plan(5, 4);
    plan.set(1, 2, block_cell);
    plan.start = {3, 2};
    plan.door = {2, 1};
    return plan;
}

struct resize_case {
    const char* name;
    edge side;
    std::vector<std::string> grown_rows;
    level_plan::cell grown_start, grown_door;
};

std::ostream& operator<<(std::ostream& out, const resize_case& c) {
    return out << c.name;
}

const resize_case resize_cases[] = {
    {"left", edge::left, {"111111", "100001", "120001", "111111"}, {3, 2}, {2, 1}},
    {"right", edge::right, {"111111", "100001", "102001", "111111"}, {4, 2}, {3, 1}},
    {"top", edge::top, {"11111", "10001", "10001", "12001", "11111"}, {3, 3}, {2, 2}},
    {"bottom", edge::bottom, {"11111", "10001", "12001", "10001", "11111"}, {3, 2}, {2, 1}},
};

class resize_table : public testing::TestWithParam<resize_case> {};

TEST_P(resize_table, grows_inside_the_frame_and_shrinks_back) {
    const resize_case& c = GetParam();
    level_plan plan = board_edits::grown(sample(), c.side);
    EXPECT_EQ(plan.digit_rows(), c.grown_rows);
    EXPECT_EQ(plan.start, c.grown_start);
    EXPECT_EQ(plan.door, c.grown_door);
    std::string why;
    ASSERT_TRUE(board_edits::shrink(plan, c.side, why)) << why;
    EXPECT_TRUE(plan == sample());
}

INSTANTIATE_TEST_SUITE_P(board_edits, resize_table, testing::ValuesIn(resize_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(board_edits, shrink_keeps_the_start_the_door_and_the_smallest_level) {
    struct refusal {
        level_plan plan;
        edge side;
        std::string why;
    };
    const refusal refusals[] = {
        {sample(), edge::top, "the door is in that row"},
        {sample(), edge::bottom, "the start is in that row"},
        {level_plan(3, 5), edge::left, "the level has only one column inside its frame"},
    };
    for (const refusal& r : refusals) {
        level_plan plan = r.plan;
        std::string why;
        EXPECT_FALSE(board_edits::shrink(plan, r.side, why));
        EXPECT_EQ(why, r.why);
        EXPECT_TRUE(plan == r.plan);
    }
}

TEST(board_edits, refuses_to_bury_the_start_or_the_door_and_says_why) {
    struct refusal {
        int x, y;
        kind what;
        std::string why;
    };
    const std::string start = "the start is here; paint the start elsewhere first";
    const std::string door = "the door is here; paint the door elsewhere first";
    const refusal refusals[] = {
        {3, 2, kind::block, start},
        {3, 2, kind::wall, start},
        {3, 2, kind::door, start},
        {2, 1, kind::wall, door},
        {2, 1, kind::block, door},
        {2, 1, kind::start, door},
        {5, 1, kind::wall, "that cell is outside the level"},
    };
    for (const refusal& r : refusals) {
        level_plan plan = sample();
        std::string why;
        EXPECT_FALSE(board_edits::place(plan, r.x, r.y, r.what, &why)) << r.why;
        EXPECT_EQ(why, r.why);
        EXPECT_TRUE(plan == sample());
    }
    // Nothing to change is no refusal.
    level_plan plan = sample();
    std::string why;
    EXPECT_FALSE(board_edits::place(plan, 3, 2, kind::empty, &why));
    EXPECT_FALSE(board_edits::place(plan, 3, 2, kind::start, &why));
    EXPECT_EQ(why, "");
}

TEST(board_edits, places_kinds_and_moves_the_start_and_door_onto_empty_cells) {
    level_plan plan = sample();
    EXPECT_TRUE(board_edits::place(plan, 1, 1, kind::wall));
    EXPECT_EQ(plan.at(1, 1), wall_cell);
    EXPECT_FALSE(board_edits::place(plan, 1, 1, kind::wall)) << "nothing changed";
    EXPECT_TRUE(board_edits::place(plan, 1, 2, kind::start));
    EXPECT_EQ(plan.at(1, 2), empty_cell) << "the block under the start goes";
    EXPECT_EQ(plan.start, (level_plan::cell{1, 2}));
    EXPECT_TRUE(board_edits::place(plan, 1, 1, kind::door));
    EXPECT_EQ(plan.at(1, 1), empty_cell);
    EXPECT_EQ(plan.door, (level_plan::cell{1, 1}));
}

TEST(edit_history, undoes_every_edit_and_redoes_them_until_a_new_edit) {
    level_plan plan = sample();
    std::vector<level_plan> seen{plan};
    edit_history history;
    for (int x = 1; x <= 3; ++x) {
        history.record(plan);
        board_edits::place(plan, x, 1, kind::block);
        seen.push_back(plan);
    }
    for (int back = 2; back >= 0; --back) {
        ASSERT_TRUE(history.undo(plan));
        EXPECT_TRUE(plan == seen[back]);
    }
    EXPECT_FALSE(history.undo(plan));
    ASSERT_TRUE(history.redo(plan));
    ASSERT_TRUE(history.redo(plan));
    EXPECT_TRUE(plan == seen[2]);
    // What was redone is undone again, and redone again.
    ASSERT_TRUE(history.undo(plan));
    EXPECT_TRUE(plan == seen[1]);
    ASSERT_TRUE(history.redo(plan));
    EXPECT_TRUE(plan == seen[2]);
    // A new edit forgets what was undone.
    history.record(plan);
    board_edits::place(plan, 3, 1, kind::wall);
    EXPECT_FALSE(history.redo(plan));
    ASSERT_TRUE(history.undo(plan));
    EXPECT_TRUE(plan == seen[2]);
}

// The keys that choose what to paint: each kind's letters (C for a crate as well as B) and the
// numbers in the palette's order; other letters are the editor's commands and pick nothing.
TEST(board_edits, letters_and_numbers_pick_the_kinds_the_palette_shows) {
    struct key_case {
        char letter;
        int number;
        std::optional<kind> picked;
    };
    const key_case cases[] = {
        {'W', 1, kind::wall},   {'B', 2, kind::block},   {'C', 0, kind::block},
        {'E', 3, kind::empty},  {'S', 4, kind::start},   {'D', 5, kind::door},
        {'P', 6, std::nullopt}, {'A', 0, std::nullopt},  {'T', -1, std::nullopt},
        {'H', 9, std::nullopt}, {'\0', 0, std::nullopt},
    };
    for (const key_case& c : cases) {
        EXPECT_EQ(board_edits::picked_by_letter(c.letter), c.picked) << c.letter;
        if (c.number != 0) {
            EXPECT_EQ(board_edits::picked_by_number(c.number), c.picked) << c.number;
        }
    }
    std::string labels;
    for (const kind what : board_edits::kinds()) {
        labels += std::string(1, board_edits::key(what)) + " " + board_edits::name(what) + ", ";
    }
    EXPECT_EQ(labels, "W wall, B crate, E empty, S start, D door, ");
}

}  // namespace
