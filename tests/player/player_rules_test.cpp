// The figure's walk, climb, fall, lift, carry and drop rules, each case one or more input steps
// of play (the key's action, then gravity) on a small grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level2.h"
#include "level_format/level_picture.h"
#include "search/move_runner.h"
#include "player/player.h"
#include "support/move_letters.h"

namespace {

// Serves both as the starting position and as the expected result, so a case spells out all four
// values even where a key is meant to change nothing. Whole cells are enough because the figure is
// only looked at between steps.
struct figure_state {
    // Column, counted from 0 at the left of the row text. The Left key raises it:
    // walk_left_into_empty goes from 0 to 1.
    int x;
    // Row, counted from 0 at the top, so falling raises it and climbing lowers it:
    // fall_to_first_solid goes from 0 to 2, the last empty row above the wall in row 3.
    int y;
    // Changes even when the walk itself is refused: in wall_in_front_only_turns the figure stays
    // at 0,0 but ends up facing the wall.
    bool facing_left;
    // The carried block is also part of the picture, as a '2' at x, y - 1. A case that sets this
    // to true needs that '2' in the matching picture, or figure and grid contradict each other.
    bool carrying;
};

// A row of the table: a grid and a figure, the keys pressed, and the grid and figure that must
// result. Both pictures list their rows from the top down, with 0 for empty, 1 for wall and 2 for
// block.
struct rule_case {
    const char* name;
    std::vector<std::string> before;
    figure_state figure;
    // Every letter is a full step with its own gravity, so in a longer string the figure has
    // already landed before the next key acts.
    const char* keys;  // L R U D, or . for a step with no key
    // Compared as a whole, so a refused move has to repeat the picture from before unchanged.
    std::vector<std::string> after;
    figure_state expected;
};

// GoogleTest finds this through the type's namespace and prints the case by name; without it a
// failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const rule_case& c) {
    return out << c.name;
}

// Rows are written column 0 first: the x+1 side (Left key, facing_left) is to the right in
// the text.
// clang-format off
const rule_case rule_cases[] = {
    // Walking
    {"walk_left_into_empty", {"000", "111"}, {0, 0, false, false}, "L",
        {"000", "111"}, {1, 0, true, false}},
    {"walk_right_into_empty", {"000", "111"}, {2, 0, true, false}, "R",
        {"000", "111"}, {1, 0, false, false}},
    {"wall_in_front_only_turns", {"010", "111"}, {0, 0, false, false}, "L",
        {"010", "111"}, {0, 0, true, false}},
    {"block_in_front_refuses_like_wall", {"020", "111"}, {0, 0, false, false}, "L",
        {"020", "111"}, {0, 0, true, false}},
    {"walk_under_overhang_without_block", {"010", "000", "111"}, {0, 1, true, false}, "L",
        {"010", "000", "111"}, {1, 1, true, false}},
    {"walk_off_ledge_lands_on_first_solid_below", {"000", "100", "000", "011"}, {0, 0, true, false},
        "L", {"000", "100", "000", "011"}, {1, 2, true, false}},
    {"grid_edge_on_x_plus_side_refuses", {"000", "111"}, {2, 0, false, false}, "L",
        {"000", "111"}, {2, 0, true, false}},
    {"grid_edge_on_x_minus_side_refuses", {"000", "111"}, {0, 0, true, false}, "R",
        {"000", "111"}, {0, 0, false, false}},
    // Walking with a block
    {"carried_block_moves_along", {"200", "000", "111"}, {0, 1, true, true}, "L",
        {"020", "000", "111"}, {1, 1, true, true}},
    {"carried_block_knocked_off_behind_under_wall", {"210", "000", "111"}, {0, 1, true, true}, "L",
        {"010", "200", "111"}, {1, 1, true, false}},
    {"carried_block_knocked_off_under_block", {"220", "000", "111"}, {1, 1, false, true}, "R",
        {"200", "020", "111"}, {0, 1, false, false}},
    {"carried_block_refused_walk_keeps_block", {"200", "010", "111"}, {0, 1, false, true}, "L",
        {"200", "010", "111"}, {0, 1, true, true}},
    {"walk_off_ledge_carrying_takes_block_down", {"020", "000", "010", "000", "111"},
        {1, 1, true, true}, "L", {"000", "000", "012", "000", "111"}, {2, 3, true, true}},
    // Climbing
    {"climb_onto_step", {"000", "010", "111"}, {0, 1, true, false}, "U",
        {"000", "010", "111"}, {1, 0, true, false}},
    {"climb_towards_x_minus_side", {"000", "010", "111"}, {2, 1, false, false}, "U",
        {"000", "010", "111"}, {1, 0, false, false}},
    {"climb_onto_block", {"000", "020", "111"}, {0, 1, true, false}, "U",
        {"000", "020", "111"}, {1, 0, true, false}},
    {"climb_needs_solid_front", {"000", "000", "111"}, {0, 1, true, false}, "U",
        {"000", "000", "111"}, {0, 1, true, false}},
    {"climb_refused_by_solid_diagonal", {"010", "010", "111"}, {0, 1, true, false}, "U",
        {"010", "010", "111"}, {0, 1, true, false}},
    {"climb_past_solid_overhead", {"100", "010", "111"}, {0, 1, true, false}, "U",
        {"100", "010", "111"}, {1, 0, true, false}},
    {"climb_at_top_row_refused_by_border", {"010", "111"}, {0, 0, true, false}, "U",
        {"010", "111"}, {0, 0, true, false}},
    {"climb_carrying", {"000", "200", "010", "111"}, {0, 2, true, true}, "U",
        {"020", "000", "010", "111"}, {1, 1, true, true}},
    {"climb_carrying_refused_by_solid_two_up", {"010", "200", "010", "111"}, {0, 2, true, true},
        "U", {"010", "200", "010", "111"}, {0, 2, true, true}},
    {"climb_carrying_refused_by_top_border", {"200", "010", "111"}, {0, 1, true, true}, "U",
        {"200", "010", "111"}, {0, 1, true, true}},
    // Falling
    {"fall_to_first_solid", {"0", "0", "0", "1"}, {0, 0, true, false}, ".",
        {"0", "0", "0", "1"}, {0, 2, true, false}},
    {"block_below_ends_fall", {"0", "0", "2"}, {0, 0, true, false}, ".",
        {"0", "0", "2"}, {0, 1, true, false}},
    {"fall_ends_at_bottom_of_grid", {"0", "0", "0"}, {0, 0, true, false}, ".",
        {"0", "0", "0"}, {0, 2, true, false}},
    {"fall_carrying_takes_block_down", {"2", "0", "0", "0", "1"}, {0, 1, true, true}, ".",
        {"0", "0", "2", "0", "1"}, {0, 3, true, true}},
    // Lifting
    {"lift_block_in_front", {"000", "020", "111"}, {0, 1, true, false}, "D",
        {"200", "000", "111"}, {0, 1, true, true}},
    {"lift_refused_by_solid_overhead", {"100", "020", "111"}, {0, 1, true, false}, "D",
        {"100", "020", "111"}, {0, 1, true, false}},
    {"lift_refused_by_top_border", {"020", "111"}, {0, 0, true, false}, "D",
        {"020", "111"}, {0, 0, true, false}},
    {"wall_cannot_be_lifted", {"000", "010", "111"}, {0, 1, true, false}, "D",
        {"000", "010", "111"}, {0, 1, true, false}},
    {"nothing_to_lift", {"000", "000", "111"}, {0, 1, true, false}, "D",
        {"000", "000", "111"}, {0, 1, true, false}},
    {"block_under_block_cannot_be_lifted", {"020", "020", "111"}, {0, 1, true, false}, "D",
        {"020", "020", "111"}, {0, 1, true, false}},
    {"block_under_wall_is_lifted", {"010", "020", "111"}, {0, 1, true, false}, "D",
        {"210", "000", "111"}, {0, 1, true, true}},
    {"grid_edge_cannot_be_lifted", {"000", "111"}, {2, 0, true, false}, "D",
        {"000", "111"}, {2, 0, true, false}},
    {"facing_decides_side", {"000", "202", "111"}, {1, 1, true, false}, "RD",
        {"020", "002", "111"}, {1, 1, false, true}},
    // Setting down
    {"drop_on_level_ground", {"200", "000", "111"}, {0, 1, true, true}, "D",
        {"000", "020", "111"}, {0, 1, true, false}},
    {"drop_into_pit", {"200", "100", "100", "100", "111"}, {0, 1, true, true}, "D",
        {"000", "100", "100", "120", "111"}, {0, 1, true, false}},
    {"drop_goes_down_front_column_past_solid", {"210", "000", "111"}, {0, 1, true, true}, "D",
        {"010", "020", "111"}, {0, 1, true, false}},
    {"drop_onto_step", {"200", "010", "111"}, {0, 1, true, true}, "D",
        {"020", "010", "111"}, {0, 1, true, false}},
    {"drop_refused_by_solid_front_and_above", {"210", "010", "111"}, {0, 1, true, true}, "D",
        {"210", "010", "111"}, {0, 1, true, true}},
    {"drop_refused_by_block_above_solid_front", {"220", "010", "111"}, {0, 1, true, true}, "D",
        {"220", "010", "111"}, {0, 1, true, true}},
    {"drop_refused_by_grid_edge", {"002", "000"}, {2, 1, true, true}, "D",
        {"002", "000"}, {2, 1, true, true}},
    {"drop_into_bottomless_column_stops_at_grid", {"200", "000"}, {0, 1, true, true}, "D",
        {"000", "020"}, {0, 1, true, false}},
};
// clang-format on

class player_rules : public testing::TestWithParam<rule_case> {};

// Takes walk_off_ledge_lands_on_first_solid as an example: L moves the figure from 0,0 to 1,0,
// where rows 1 and 2 of the column are empty and row 3 is wall, so the same step ends at 1,2.
TEST_P(player_rules, keys_change_figure_and_grid) {
    const rule_case& c = GetParam();
    // The door at -1,-1 lies off the grid, where no case can reach it. The start cell 0,0 does not
    // matter either, since the figure is placed by hand below. A new level for each case keeps one
    // case's moved blocks out of the next.
    level2 level(c.before, 0, 0, -1, -1);
    player figure;
    figure.set_x(static_cast<float>(c.figure.x));
    figure.set_y(static_cast<float>(c.figure.y));
    figure.set_facing_left(c.figure.facing_left);
    // The block itself comes with the picture the level was built from; this makes the figure the
    // one holding it.
    figure.set_carrying(c.figure.carrying);
    // The runner's start() is left out on purpose of the table: the first key has to meet the
    // figure exactly where the case put it.
    move_runner runner(level, figure);
    // For "RD" in facing_decides_side, R is refused by the block at 0,1 but turns the figure that
    // way, and D then lifts that block rather than the one at 2,1.
    for (move next : moves_of(c.keys)) {
        runner.step(next);
    }
    // Catches a block that was lost, doubled or left in the wrong cell, which the figure's own
    // state would not show.
    EXPECT_EQ(level_picture::as_digits(level), c.after);
    // Exact comparison of floats works here because small whole numbers have an exact float value;
    // a figure left between two cells fails.
    EXPECT_EQ(figure.get_x(), static_cast<float>(c.expected.x));
    EXPECT_EQ(figure.get_y(), static_cast<float>(c.expected.y));
    EXPECT_EQ(figure.is_facing_left(), c.expected.facing_left);
    // Can turn false without a D key: in carried_block_knocked_off_behind_under_wall the wall at
    // 1,0 stops the block, which drops to 0,1 while the figure walks on to 1,1.
    EXPECT_EQ(figure.is_carrying(), c.expected.carrying);
}

// Makes a separate test of each table row, so a new rule needs only a new row, and one failing
// case does not hide the others.
INSTANTIATE_TEST_SUITE_P(cases, player_rules, testing::ValuesIn(rule_cases),
                         [](const testing::TestParamInfo<rule_case>& param) {
                             // The case name becomes the last part of the test's name, which can
                             // be used to run it alone. GoogleTest accepts only letters, digits
                             // and underscores here and wants no name twice.
                             return std::string(param.param.name);
                         });

}  // namespace
