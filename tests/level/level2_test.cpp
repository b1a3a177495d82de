// Loading level files: the error codes in their order, the state each one leaves, the grid's
// cells and border, and the order of the destructor's log lines.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_format/level_picture.h"
#include "level_format/working_dir.h"
#include "support/grid_level.h"
#include "support/log_capture.h"
#include "support/message_capture.h"

namespace {

// Load a fixture the way the game does, from the fixture's own directory.
int load_fixture(level2& level, const std::string& name) {
    // The string from file_name() lives until the end of the full expression, so the pointer is
    // good for the whole of load. The directory object stays in scope until load has returned.
    working_dir dir(test_file("level/fixtures/" + name));
    return level.load(dir.file_name().c_str());
}

// `file` is a path below level/fixtures and may hold a subfolder, as "nodoor/level.map" does; it
// is also the source of the test's name.
struct load_case {
    const char* file;
    int code;
};

// GoogleTest finds this operator through the argument's namespace and prints a failing case by its
// file; without it the parameter would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const load_case& c) {
    return out << c.file;
}

// A file with two defects pins down which check comes first, so its code must not be taken for the
// only thing wrong in it. File names must stay distinct once their punctuation has become
// underscores, since the tests are named after them.
const load_case load_cases[] = {
    {"good.map", 0},  // with surplus data
    {"defaults.map", 0},
    {"nodoor/level.map", 0},
    {"does_not_exist.map", 1},
    {"no_texture.map", 1},
    {"no_texture2.map", 1},  // width 0 too: textures are read first
    {"empty_texture.map", 1},
    {"empty_texture2.map", 1},
    {"missing_bitmap.map", 2},
    {"missing_bitmap2.map", 2},
    {"no_width.map", 3},
    {"zero_width.map", 3},
    {"negative_width.map", 3},
    {"zero_height.map", 4},
    {"negative_height.map", 4},
    {"no_data.map", 5},
    {"empty_data.map", 5},
    {"short_data.map", 6},
    {"huge_size.map", 6},  // 65536 x 65536 overflows 32 bits
    {"bad_char.map", 7},
    {"space_char.map", 7},
    {"short_bad_char.map", 7},  // the bad character comes before the end of the data
};

// The parameterized tests register as "fixtures/level_load", so the plain TESTs below can use the
// name level_load without a clash.
class level_load : public testing::TestWithParam<load_case> {};

TEST_P(level_load, gives_code) {
    message_capture messages;
    level2 level;
    EXPECT_EQ(load_fixture(level, GetParam().file), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(fixtures, level_load, testing::ValuesIn(load_cases),
                         [](const testing::TestParamInfo<load_case>& param) {
                             std::string name = param.param.file;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores:
                                 // "nodoor/level.map" becomes "nodoor_level_map". The cast matters
                                 // because isalnum is undefined for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(level_load, good_file_fills_every_field) {
    message_capture messages;
    level2 level;
    ASSERT_EQ(load_fixture(level, "good.map"), 0);
    EXPECT_EQ(level.get_width(), 3);
    EXPECT_EQ(level.get_height(), 3);
    EXPECT_EQ(level.getstart_x(), 1);
    EXPECT_EQ(level.getstart_y(), 1);
    EXPECT_EQ(level.get_win_x(), 0);
    EXPECT_EQ(level.get_win_y(), 1);
    EXPECT_NE(level.get_texture(), 0u);
    EXPECT_NE(level.get_texture2(), 0u);
    EXPECT_NE(level.get_door_texture(), 0u);
    // Each string is one row and each character one column, so the '2' here is the block at cell
    // 2, 1.
    EXPECT_EQ(level_picture::as_digits(level), (std::vector<std::string>{"111", "002", "111"}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST(level_load, absent_start_and_door_are_cell_0_0) {
    level2 level;
    ASSERT_EQ(load_fixture(level, "defaults.map"), 0);
    EXPECT_EQ(level.getstart_x(), 0);
    EXPECT_EQ(level.getstart_y(), 0);
    EXPECT_EQ(level.check_win(0, 0), 1);
}

// Such a level is still played, with or without a grid; standing on its door must not win it.
TEST(level_load, a_level_that_failed_is_never_won) {
    // In turn these give codes 1, 2, 3, 5, 6 and 7; the last two leave a grid behind.
    for (const char* file : {"does_not_exist.map", "missing_bitmap.map", "zero_width.map",
                             "no_data.map", "short_data.map", "bad_char.map"}) {
        message_capture messages;
        level2 level;
        EXPECT_NE(load_fixture(level, file), 0) << file;
        // Asking at the level's own door cell makes the coordinates match, so only the failed load
        // can keep the answer at 0.
        EXPECT_EQ(level.check_win(level.get_win_x(), level.get_win_y()), 0) << file;
    }
}

TEST(level_load, missing_door_bitmap_is_a_message_not_a_code) {
    message_capture messages;
    level2 level;
    EXPECT_EQ(load_fixture(level, "nodoor/level.map"), 0);
    EXPECT_EQ(level.get_door_texture(), 0u);
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    EXPECT_EQ(messages.shown(), std::vector<std::string>{"texture error"});
}

// The first picture loads and the second does not, which shows that load stops at the failure: the
// first texture is kept, and the door and size are never reached.
TEST(level_load, failed_texture_leaves_later_fields_zero_and_all_wall) {
    level2 level;
    ASSERT_EQ(load_fixture(level, "missing_bitmap2.map"), 2);
    EXPECT_NE(level.get_texture(), 0u);
    EXPECT_EQ(level.get_texture2(), 0u);
    EXPECT_EQ(level.get_door_texture(), 0u);
    EXPECT_EQ(level.get_width(), 0);
    EXPECT_EQ(level.get_height(), 0);
    EXPECT_FALSE(level.has_grid());
    EXPECT_EQ(level.check_cord(0, 0), wall_cell);
}

TEST(level_load, negative_width_allocates_nothing) {
    level2 level;
    ASSERT_EQ(load_fixture(level, "negative_width.map"), 3);
    EXPECT_FALSE(level.has_grid());
    // Height comes after width, so a rejected width leaves it at its initial 0.
    EXPECT_EQ(level.get_height(), 0);
    EXPECT_EQ(level.check_cord(0, 0), wall_cell);
}

// After code 6 or 7 the grid holds the cells before the failing character, the rest empty, and
// the fields read before the data keep their values; the level keeps where the data stopped, for
// the level tool to say.
struct partial_grid_case {
    const char* file;
    int code;
    std::vector<std::string> rows;
    // The zero-based place in the data where reading ended: the index of the bad character, or the
    // data's length when it ran out.
    std::int64_t stop;
};

std::ostream& operator<<(std::ostream& out, const partial_grid_case& c) {
    return out << c.file;
}

class partial_grid : public testing::TestWithParam<partial_grid_case> {};

TEST_P(partial_grid, keeps_the_cells_before_the_failing_character) {
    level2 level;
    ASSERT_EQ(load_fixture(level, GetParam().file), GetParam().code);
    // The checks below need a grid, so the test ends here without one.
    ASSERT_TRUE(level.has_grid());
    EXPECT_EQ(level_picture::as_digits(level), GetParam().rows);
    EXPECT_EQ(level.get_data_stop(), GetParam().stop);
    // Cell 2, 1 is the last of the 3 x 2 grid, at index 1 * 3 + 2 = 5. No case read that far, so a
    // write that holds shows the grid has its full size.
    level.set_cord(2, 1, block_cell);
    EXPECT_EQ(level.check_cord(2, 1), block_cell);
}

// For "space_char.map" the stop is 2: cells 0 and 1 were read as '1', and the cell at index 2
// stays empty, giving "110".
INSTANTIATE_TEST_SUITE_P(fixtures, partial_grid,
                         testing::Values(partial_grid_case{"short_data.map", 6, {"111", "000"}, 5},
                                         partial_grid_case{"bad_char.map", 7, {"112", "000"}, 3},
                                         partial_grid_case{"space_char.map", 7, {"110", "000"}, 2},
                                         partial_grid_case{
                                             "short_bad_char.map", 7, {"100", "000"}, 1}),
                         [](const testing::TestParamInfo<partial_grid_case>& param) {
                             std::string name = param.param.file;
                             // Cutting at the dot is enough while these names have no folder or
                             // other punctuation; "short_data.map" becomes "short_data".
                             return name.substr(0, name.find('.'));
                         });

TEST(level_load, data_too_short_keeps_the_fields_read_before_it) {
    level2 level;
    ASSERT_EQ(load_fixture(level, "short_data.map"), 6);
    EXPECT_EQ(level.get_width(), 3);
    EXPECT_EQ(level.get_height(), 2);
    // Start and door values of 1 differ from the default 0, so they prove the fields were really
    // read.
    EXPECT_EQ(level.getstart_x(), 1);
    EXPECT_EQ(level.get_win_y(), 1);
}

// A few characters of data cannot make the loader allocate a grid of billions of cells.
TEST(level_load, overflowing_size_with_short_data_leaves_no_grid) {
    level2 level;
    ASSERT_EQ(load_fixture(level, "huge_size.map"), 6);
    // Code 6 alone does not tell whether a grid exists: short_data.map gives the same code and
    // keeps one.
    EXPECT_FALSE(level.has_grid());
    EXPECT_EQ(level.check_cord(0, 0), wall_cell);
}

// A constructor has no return value, so load's code reaches the player in the message, and the
// level remains usable without a grid.
TEST(level_constructor, failed_load_shows_its_code) {
    message_capture messages;
    level2 level("does_not_exist.map");
    EXPECT_EQ(messages.shown(),
              std::vector<std::string>{"Uh Oh! the map file was no good, Error:1"});
    EXPECT_FALSE(level.has_grid());
}

TEST(level_destructor, logs_level_line_before_both_cube_lines) {
    log_capture log;
    { level2 level; }
    // The inner braces end the level's life before the lines are read. The text is compared letter
    // for letter.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Level2 deconstuctor", "Cube deconstuctor",
                                                     "Cube deconstuctor"}));
}

TEST(level_grid, set_then_check_cell) {
    level2 level({"000", "000"}, 0, 0, 0, 0);
    level.set_cord(2, 1, block_cell);
    EXPECT_EQ(level.check_cord(2, 1), block_cell);
    EXPECT_EQ(level_picture::as_digits(level), (std::vector<std::string>{"000", "002"}));
}

TEST(level_grid, border_reads_as_wall_and_ignores_writes) {
    level2 level({"000", "000"}, 0, 0, 0, 0);
    // The grid is 3 wide and 2 high. Cell 3, 0 matters most: counted row by row its index is 3,
    // the same as cell 0, 1, so a check of the index alone would let it through.
    const int outside[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-1, -1}, {3, 2}, {0, -2}};
    for (const auto& cell : outside) {
        EXPECT_EQ(level.check_cord(cell[0], cell[1]), wall_cell) << cell[0] << "," << cell[1];
        level.set_cord(cell[0], cell[1], block_cell);
    }
    // Read after all the writes, so one that landed in a neighbouring row would show.
    EXPECT_EQ(level_picture::as_digits(level), (std::vector<std::string>{"000", "000"}));
}

// A level in memory holds its rows as a file's data would, and its start and door cells; rows
// that are no grid give a level without one.
TEST(level_in_memory, rows_start_and_door) {
    // After the rows come start x, start y, door x and door y.
    level2 level({"012", "200"}, 2, 1, 1, 0);
    EXPECT_EQ(level.get_width(), 3);
    EXPECT_EQ(level.get_height(), 2);
    EXPECT_EQ(level.check_cord(1, 0), wall_cell);
    EXPECT_EQ(level.check_cord(0, 1), block_cell);
    EXPECT_EQ(level.getstart_x(), 2);
    EXPECT_EQ(level.getstart_y(), 1);
    EXPECT_EQ(level.check_win(1, 0), 1);
    EXPECT_EQ(level.get_texture(), 0u);
}

TEST(level_in_memory, rows_that_are_no_grid_give_no_grid) {
    // No rows, one empty row, rows of unequal length, a digit above 2, and a space.
    const std::vector<std::string> bad[] = {{}, {""}, {"00", "0"}, {"03"}, {"0 "}};
    for (const std::vector<std::string>& rows : bad) {
        level2 level(rows, 0, 0, 0, 0);
        EXPECT_FALSE(level.has_grid()) << testing::PrintToString(rows);
        EXPECT_EQ(level.check_cord(0, 0), wall_cell);
        // The door is at 0, 0 too, so it is the lack of a grid that denies the win.
        EXPECT_EQ(level.check_win(0, 0), 0);
    }
}

TEST(level_grid, level_that_loaded_nothing_is_all_wall) {
    level2 level;
    EXPECT_EQ(level.check_cord(0, 0), wall_cell);
    // Writing without a grid must be harmless and must not create a cell.
    level.set_cord(0, 0, empty_cell);
    EXPECT_EQ(level.check_cord(0, 0), wall_cell);
}

TEST(level_grid, door_cell_only_wins) {
    level2 level({"000", "000"}, 0, 0, 1, 1);
    EXPECT_EQ(level.check_win(1, 1), 1);
    // Each of these cells shares one coordinate with the door, so a test of x or y alone would
    // wrongly win.
    EXPECT_EQ(level.check_win(0, 1), 0);
    EXPECT_EQ(level.check_win(2, 1), 0);
    EXPECT_EQ(level.check_win(1, 0), 0);
}

// A cell is two world units wide, and the conversion needs no loaded grid. Doubling these floats
// is exact, so plain equality holds.
TEST(level_grid, map_to_real_doubles) {
    level2 level;
    float rx = 0.0f;
    float ry = 0.0f;
    level.map_to_real(3.0f, 5.0f, &rx, &ry);
    EXPECT_EQ(rx, 6.0f);
    EXPECT_EQ(ry, 10.0f);
}

}  // namespace
