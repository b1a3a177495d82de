// heftman-level edit's arguments and files, refused before any window opens: the program itself,
// with no display. Each refusal says what is missing or wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

struct refusal {
    const char* arguments;
    int status;
    const char* says;
};

std::ostream& operator<<(std::ostream& out, const refusal& r) {
    return out << r.arguments;
}

const refusal refusals[] = {
    {"edit", 2, "edit: which level file? Name one to edit, or a new one with its size\nusage:"},
    {"edit new.map --width 8", 2, "edit: a new level wants both sizes: --height H is missing"},
    {"edit new.map --height 8", 2, "edit: a new level wants both sizes: --width W is missing"},
    {"edit new.map --width", 2, "edit: --width wants its value (W) after it"},
    {"edit new.map --width 8 --depth 5", 2,
     "edit: no option --depth; it takes --width, --height and --memory"},
    {"edit new.map --width 8 --width 5", 2, "edit: --width is given twice"},
    {"edit a.map b.map", 2, "edit: one level at a time, not both a.map and b.map"},
    {"edit new.map --width 2 --height 5", 2, "--width must be a whole number from 3 to 1000"},
    {"edit new.map --width 8 --height 1001", 2, "--height must be a whole number from 3 to 1000"},
    {"edit new.map --width 8 --height 5x", 2, "--height must be a whole number from 3 to 1000"},
    {"edit '" HEFTMAN_SOURCE_DIR "/data/level1.map' --width 8 --height 5", 2,
     "exists; edit it without --width and --height"},
    {"edit /nonexistent/level.map", 2,
     "/nonexistent/level.map: No such file or directory\nheftman-level: a new level wants"},
    {"edit /dev/zero", 2, "/dev/zero: a device, not a regular file"},
    // A picture is made a level file first.
    {"edit '" HEFTMAN_SOURCE_DIR "/levels/level1.txt'", 2,
     "levels/level1.txt is a text picture, not a level file; make a level file of it with\n"
     "  heftman-level import " HEFTMAN_SOURCE_DIR "/levels/level1.txt -o " HEFTMAN_SOURCE_DIR
     "/levels/level1.map\nand edit that\n"},
    {"edit new.map --width 8 --height 5 --memory 0", 2,
     "heftman-level edit: --memory wants a whole number of megabytes from 1 to 1048576, not \"0\""},
    {"edit new.map --memory lots", 2, "--memory wants a whole number of megabytes"},
    {"edit new.map --width 8 --memory", 2, "edit: --memory wants its value (MB) after it"},
    {"edit new.map --memory 64 --memory 32", 2, "edit: --memory is given twice"},
};

class edit_refusals : public testing::TestWithParam<refusal> {};

TEST_P(edit_refusals, exit_with_the_status_and_say_why) {
    const refusal& r = GetParam();
    const tool_result result = run_tool_program(r.arguments);
    EXPECT_EQ(result.status, r.status) << result.out;
    EXPECT_NE(result.out.find(r.says), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(edit_command, edit_refusals, testing::ValuesIn(refusals));

// A copy of the program with no game installed beside it, on a level whose folder has no game
// data: one line, status 2, and no window tried (there is no display to try it on).
// Without the game's files beside the level, or with a font there that does not load, and
// no installed game either: one line and status 2, before any window (which would show a
// message box, then a window without words).
TEST(edit_command, without_usable_game_data_says_so_in_one_line) {
    for (const bool damaged_font : {false, true}) {
        SCOPED_TRACE(damaged_font ? "damaged font" : "no data");
        const test_folder folder;
        fs::create_directory(folder.path() / "bin");
        const fs::path program = folder.path() / "bin/heftman-level";
        fs::copy_file(HEFTMAN_LEVEL_TOOL, program);
        const std::string level = folder.file("level1.map");
        fs::copy_file(HEFTMAN_SOURCE_DIR "/data/level1.map", level);
        if (damaged_font) {
            fs::copy(HEFTMAN_SOURCE_DIR "/data/textures", folder.path() / "textures");
            std::ofstream(folder.file("courier.dat")) << "not a datafile";
        }
        for (const std::string& arguments :
             {"edit '" + level + "'",
              "edit '" + folder.file("new.map") + "' --width 8 --height 5"}) {
            const tool_result result =
                run_tool_program(arguments + " </dev/null", program.string());
            EXPECT_EQ(result.status, 2) << arguments;
            const std::string root = folder.path().string();
            EXPECT_EQ(result.out, "heftman-level edit: no game data for " +
                                      arguments.substr(6, arguments.find('\'', 6) - 6) +
                                      " (textures/wall.bmp, textures/block.bmp, textures/door.bmp, "
                                      "textures/guy.bmp and a courier.dat that loads) in " +
                                      root + ", " + root + "/share/heftman or " + root + "/data\n")
                << arguments;
        }
        EXPECT_FALSE(fs::exists(folder.file("new.map")));
    }
}

// Without a display the editor, not the game, says why it cannot open its window.
TEST(edit_command, without_a_display_names_itself) {
    const tool_result result =
        run_tool_program("edit '" HEFTMAN_SOURCE_DIR "/data/level1.map' </dev/null",
                         "env -u DISPLAY -u WAYLAND_DISPLAY " HEFTMAN_LEVEL_TOOL);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.rfind("heftman-level edit: no display (DISPLAY is not set)", 0), 0)
        << result.out;
}

}  // namespace
