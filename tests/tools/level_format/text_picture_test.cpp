// heftman-level import and export: every shipped level and a generated set go to a picture and
// back unchanged, scripts/make-levels gives the shipped level files, and a bad picture is named
// with where and what.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "level_format/level_file.h"
#include "level_format/level_plan.h"
#include "support/test_folder.h"
#include "support/grid_level.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string source(const std::string& relative) {
    return std::string(HEFTMAN_SOURCE_DIR) + "/" + relative;
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The test's folder with the game's bitmaps beside what it holds, so that the level files
// written there load.
fs::path beside_textures(const test_folder& folder) {
    fs::create_directory_symlink(source("data/textures"), folder.path() / "textures");
    return folder.path();
}

// The cells, start and door of a level file that loads.
level_plan plan_of(const fs::path& file) {
    level_file level(file.string());
    EXPECT_EQ(level.code(), 0) << level.status_line();
    return level_plan::of(level.level());
}

// Export, import the picture, export again: the same cells, start and door, and the same
// picture with the same idea.
void expect_round_trip(const fs::path& level, const fs::path& dir) {
    const tool_result exported = run_tool({"export", level.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const fs::path picture = dir / (level.stem().string() + ".txt");
    write_text(picture, exported.out);
    const fs::path imported = dir / (level.stem().string() + ".map");
    const tool_result result = run_tool({"import", picture.string(), "-o", imported.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_TRUE(plan_of(imported) == plan_of(level)) << exported.out;
    EXPECT_EQ(run_tool({"export", imported.string()}).out, exported.out);
}

class shipped_level_picture : public testing::TestWithParam<int> {};

// The export of a shipped level is the very picture it was made from.
TEST_P(shipped_level_picture, is_its_source_and_round_trips) {
    const std::string name = "level" + std::to_string(GetParam());
    const tool_result exported = run_tool({"export", source("data/" + name + ".map")});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, text_of(source("levels/" + name + ".txt")));
    const test_folder folder;
    expect_round_trip(source("data/" + name + ".map"), beside_textures(folder));
}

INSTANTIATE_TEST_SUITE_P(levels, shipped_level_picture, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& param) {
                             return "level" + std::to_string(param.param);
                         });

// A generated set, whose levels are written as generate writes its one level; seed 8 is one of
// the quicker sets to make.
TEST(generated_set_picture, every_level_round_trips) {
    const test_folder folder;
    const fs::path back = beside_textures(folder);
    const fs::path dir = back / "set";
    const tool_result made =
        run_tool({"generate-set", "--seed", "8", "-o", dir.string(), "--data", source("data")});
    ASSERT_EQ(made.status, 0) << made.err;
    for (int n = 1; n <= 11; ++n) {
        const fs::path level = dir / ("level" + std::to_string(n) + ".map");
        SCOPED_TRACE(level.string());
        expect_round_trip(level, back);
    }
}

// A picture in another editor's clothes reads as the plain one.
TEST(text_picture_import, other_line_ends_and_blank_lines_read_as_the_plain_picture) {
    const test_folder folder;
    const fs::path dir = beside_textures(folder);
    write_text(dir / "plain.txt", "idea: a step\n#####\n#D..#\n##.@#\n#####\n");
    ASSERT_EQ(run_tool({"import", (dir / "plain.txt").string(), "-o", (dir / "plain.map").string()})
                  .status,
              0);
    const level_plan plain = plan_of(dir / "plain.map");
    EXPECT_EQ(plain.start.x, 1);
    EXPECT_EQ(plain.start.y, 2);
    EXPECT_EQ(plain.door.x, 3);
    EXPECT_EQ(plain.door.y, 1);
    const struct {
        std::string text;
        std::string first_line;
    } variants[] = {
        {"idea: a step\r\n#####\r\n#D..#\r\n##.@#\r\n#####\r\n", "# idea: a step"},
        {"idea: a step\n\n#####\n#D..#\n##.@#\n#####\n\n  \n", "# idea: a step"},
        {"idea: a step\n#####\n#D..#\n##.@#\n#####", "# idea: a step"},
        // A control character in the idea would end its comment line early in the game's reader.
        {"idea: a\x01step\r\r\n#####\n#D..#\n##.@#\n#####\n", "# idea: a?step"},
        // Some editors start a UTF-8 file with a byte-order mark.
        {"\xEF\xBB\xBFidea: a step\n#####\n#D..#\n##.@#\n#####\n", "# idea: a step"},
    };
    for (const auto& variant : variants) {
        write_text(dir / "other.txt", variant.text);
        const tool_result result =
            run_tool({"import", (dir / "other.txt").string(), "-o", (dir / "other.map").string()});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(plan_of(dir / "other.map") == plain) << variant.text;
        const std::string written = text_of(dir / "other.map");
        EXPECT_EQ(written.substr(0, written.find('\n')), variant.first_line);
    }
}

// The picture's name and the level's go into comment lines of the level file: a line break in
// either stays within its comment, and the level is the one drawn.
TEST(text_picture_import, names_with_line_breaks_stay_in_their_comment_lines) {
    const test_folder folder;
    const fs::path dir = beside_textures(folder);
    const std::string text = "idea: a step\n#####\n#D..#\n##.@#\n#####\n";
    write_text(dir / "plain.txt", text);
    write_text(dir / "p\ndata=1111.txt", text);
    ASSERT_EQ(run_tool({"import", (dir / "plain.txt").string(), "-o", (dir / "plain.map").string()})
                  .status,
              0);
    const fs::path odd = dir / "x\nwidth=3\n.map";
    const tool_result result =
        run_tool({"import", (dir / "p\ndata=1111.txt").string(), "-o", odd.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(plan_of(odd) == plan_of(dir / "plain.map")) << text_of(odd);
    // The picture's name goes into a comment line, its line break made harmless; the level's
    // own name goes nowhere, so no idea gathers names.
    EXPECT_NE(text_of(odd).find("p?data=1111.txt. As the player sees it:\n"), std::string::npos)
        << text_of(odd);
    EXPECT_NE(text_of(odd).find("# idea: a step\n"), std::string::npos) << text_of(odd);
}

// A level file saved with a byte-order mark at its start keeps its idea in its picture.
TEST(text_picture_export, a_level_file_with_a_byte_order_mark_keeps_its_idea) {
    const test_folder folder;
    const fs::path dir = beside_textures(folder);
    write_text(dir / "level1.map", "\xEF\xBB\xBF" + text_of(source("data/level1.map")));
    const tool_result exported = run_tool({"export", (dir / "level1.map").string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, text_of(source("levels/level1.txt")));
}

// A picture whose level file would hold more than the game and the tool read is refused before
// the work, which would take minutes and gigabytes: many narrow rows, and wide ones.
TEST(text_picture_import, a_picture_too_large_for_any_level_file_is_refused_before_the_work) {
    const test_folder folder;
    const fs::path picture = folder.path() / "picture.txt";
    const fs::path level = folder.path() / "level.map";
    const struct {
        int width;
        int height;
    } shapes[] = {{1, 17'000'000}, {4000, 10'000}};
    for (const auto& shape : shapes) {
        {
            std::ofstream out(picture, std::ios::binary);
            out << "idea: too large\n";
            const std::string row = std::string(shape.width, '#') + "\n";
            for (int y = 0; y < shape.height; ++y) {
                out << row;
            }
        }
        const tool_result result = run_tool({"import", picture.string(), "-o", level.string()});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err,
                  picture.string() + ": a picture of " +
                      std::to_string(static_cast<long long>(shape.width) * shape.height) +
                      " cells, more than a level file can hold (65 MiB)\n");
        EXPECT_FALSE(fs::exists(level));
    }
}

struct bad_picture {
    const char* name;
    std::string text;
    const char* fault;  // after "FILE: "
};

// A first row as wide as the rest of the file is long: a grid of its width and height would
// not fit in memory.
std::string wide_then_narrow() {
    std::string text = "idea: x\n" + std::string(100000, '#') + "\n";
    for (int y = 0; y < 100000; ++y) {
        text += "#\n";
    }
    return text;
}

const bad_picture bad_pictures[] = {
    {"no_idea", "#####\n#D.@#\n#####\n", "line 1: the first line must be \"idea: ...\""},
    {"empty_file", "", "line 1: the first line must be \"idea: ...\""},
    {"no_rows", "idea: nothing yet\n\n", "no rows below the idea line"},
    {"ragged", "idea: x\n#####\n#D.@#\n####\n", "row 2 (line 4): 4 wide, not 5 as the rows above"},
    {"longer_row", "idea: x\n#####\n#D.@##\n#####\n",
     "row 1 (line 3): 6 wide, not 5 as the rows above"},
    {"blank_inside", "idea: x\n#####\n#D.@#\n\n#####\n", "line 4: a blank line inside the picture"},
    {"foreign", "idea: x\n#####\n#D*@#\n#####\n",
     "row 1, column 2 (line 3, character 3): '*' is not one of # B . @ D"},
    {"lower_case_block", "idea: x\n#####\n#Db@#\n#####\n",
     "row 1, column 2 (line 3, character 3): 'b' is not one of # B . @ D"},
    {"tab", "idea: x\n#####\n#D.@\t\n#####\n",
     "row 1, column 4 (line 3, character 5): byte 0x09 is not one of # B . @ D"},
    {"no_start", "idea: x\n#####\n#D..#\n#####\n", "no @ (the figure's start)"},
    {"two_starts", "idea: x\n######\n#D@.@#\n######\n",
     "row 1, column 4 (line 3, character 5): a second @; the first is at row 1, column 2"},
    {"no_door", "idea: x\n#####\n#..@#\n#####\n", "no D (the door)"},
    {"two_doors", "idea: x\n######\n#D.@D#\n######\n",
     "row 1, column 4 (line 3, character 5): a second D; the first is at row 1, column 1"},
    {"wide_then_narrow", wide_then_narrow(),
     "row 1 (line 3): 1 wide, not 100000 as the rows above"},
};

class text_picture_fault : public testing::TestWithParam<bad_picture> {};

TEST_P(text_picture_fault, names_file_place_and_what_with_status_2) {
    const test_folder folder;
    const fs::path picture = folder.path() / "picture.txt";
    const fs::path level = folder.path() / "level.map";
    write_text(picture, GetParam().text);
    const tool_result result = run_tool({"import", picture.string(), "-o", level.string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, picture.string() + ": " + GetParam().fault + "\n");
    EXPECT_FALSE(fs::exists(level));
}

INSTANTIATE_TEST_SUITE_P(pictures, text_picture_fault, testing::ValuesIn(bad_pictures),
                         [](const testing::TestParamInfo<bad_picture>& param) {
                             return std::string(param.param.name);
                         });

// Levels that no picture shows, files that do not load or cannot be written, and wrong
// arguments.
TEST(text_picture_commands, refuse_with_a_reason) {
    const std::string misplaced = test_file("tools/fixtures/misplaced.map");
    const std::string on_door = test_file("tools/fixtures/on_door.map");
    const std::string no_data = test_file("level/fixtures/no_data.map");
    const std::string picture = source("levels/level1.txt");
    expect_refused({
        {{"export", misplaced},
         1,
         misplaced + ": no picture shows this level: the start 2147483650,0 is outside the grid\n"},
        // One of the two would be lost in a picture.
        {{"export", on_door},
         1,
         on_door + ": no picture shows this level: the start and the door are both 0,0\n"},
        {{"export", no_data}, 1, no_data + ": error 5: \"data\" is absent or empty\n"},
        {{"export", source("data/level1.map"), "-o", "/dev/full"},
         2,
         "heftman-level export: /dev/full: No space left on device\n"},
        {{"import", picture, "-o", "/dev/full"},
         2,
         "heftman-level import: /dev/full: No space left on device\n"},
        {{"import", picture, "-o", "/nonexistent/level1.map"},
         2,
         "heftman-level import: /nonexistent/level1.map: No such file or directory\n"},
        {{"import", picture}, 2, "heftman-level import: -o is missing\n"},
        {{"import", "-o", "level.map"}, 2, ""},
        {{"import", picture, picture, "-o", "level.map"}, 2, ""},
        {{"export"}, 2, ""},
        {{"export", source("data/level1.map"), "-o"},
         2,
         "heftman-level export: -o wants its value (PICTURE.txt) after it\n"},
    });
}

// The script that makes the shipped level files runs the built tool and gives them as they are.
TEST(make_levels, writes_the_shipped_level_files) {
    const test_folder folder;
    const fs::path& dir = folder.path();
    const std::string command = "cd '" + source("") + "' && HEFTMAN_LEVEL_TOOL='" +
                                HEFTMAN_LEVEL_TOOL + "' scripts/make-levels levels '" +
                                dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int n = 1; n <= 11; ++n) {
        const std::string name = "level" + std::to_string(n) + ".map";
        EXPECT_EQ(text_of(dir / name), text_of(source("data/" + name)))
            << name << " is out of date: run scripts/make-levels";
    }
}

}  // namespace
