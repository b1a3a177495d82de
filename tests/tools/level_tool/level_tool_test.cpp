// heftman-level's commands, run in-process, and one run of the built program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generator/design_range.h"
#include "search/level_audit.h"
#include "level_format/level_comments.h"
#include "level_format/level_file.h"
#include "generator/level_traits.h"
#include "generator/set_lessons.h"
#include "search/solver.h"
#include "platform/plain_file.h"
#include "support/grid_level.h"
#include "support/test_folder.h"
#include "support/tool_run.h"

namespace {

std::string fixture(const std::string& name) {
    return test_file("tools/fixtures/" + name);
}

TEST(level_tool_check, ok_lines_and_warnings) {
    const tool_result result = run_tool({"check", fixture("play.map"), fixture("misplaced.map"),
                                         test_file("level/fixtures/nodoor/level.map")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              fixture("play.map") + ": ok 5x3 start 4,1 door 0,0\n" + fixture("misplaced.map") +
                  ": ok 3x2 start 2147483650,0 door 0,1\n" + fixture("misplaced.map") +
                  ": warning: start 2147483650,0 is outside the grid\n" + fixture("misplaced.map") +
                  ": warning: door 0,1 is not empty (crate)\n" +
                  test_file("level/fixtures/nodoor/level.map") + ": ok 1x1 start 0,0 door 0,0\n" +
                  test_file("level/fixtures/nodoor/level.map") +
                  ": warning: the door bitmap textures/door.bmp does not load: not found\n");
}

// A picture that does not load is named, with the reason and what to save it as instead; the
// first picture loads in each of these, so the second one is the one named.
struct picture_case {
    const char* level;
    const char* explanation;
};

void PrintTo(const picture_case& c, std::ostream* out) {
    *out << c.level;
}

class level_tool_picture : public testing::TestWithParam<picture_case> {};

TEST_P(level_tool_picture, error_2_names_the_picture_and_why) {
    const std::string level = fixture(std::string("pictures/") + GetParam().level);
    const tool_result result = run_tool({"check", level});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, level +
                              ": error 2: the bitmap named by \"texture\" or \"texture2\" cannot "
                              "be loaded, or no texture can be made from it (" +
                              GetParam().explanation + ")\n");
}

const picture_case picture_cases[] = {
    {"missing.map", "nowhere.png: not found"},
    {"gif.map", "wall.gif: .GIF pictures are not read; save it as PNG (.png)"},
    {"broken_png.map", ("broken.png: not readable as PNG (damaged, or a kind the reader does not "
                        "know); save it again as PNG (.png)")},
    {"broken_bmp.map", ("broken.bmp: not readable as BMP (damaged, or a kind the reader does not "
                        "know); save it again as PNG (.png)")},
    {"no_extension.map", "wall: no extension tells its format; save it as PNG (.png)"},
    // A chunk whose length runs 1 GiB past the end of its 281 bytes.
    {"long_chunk.map", ("long_chunk.png: not readable as PNG (damaged, or a kind the reader does "
                        "not know); save it again as PNG (.png)")},
};

INSTANTIATE_TEST_SUITE_P(reasons, level_tool_picture, testing::ValuesIn(picture_cases),
                         [](const testing::TestParamInfo<picture_case>& param) {
                             const std::string name = param.param.level;
                             return name.substr(0, name.find('.'));
                         });

TEST(level_tool_check, error_lines_name_the_code_and_fail) {
    const std::string bad_char = test_file("level/fixtures/bad_char.map");
    const std::string short_data = test_file("level/fixtures/short_data.map");
    const std::string short_bad_char = test_file("level/fixtures/short_bad_char.map");
    const std::string empty_data = test_file("level/fixtures/empty_data.map");
    const std::string bad_char_line =
        ": error 7: a character other than \"0\", \"1\" or \"2\" "
        "among the first width x height of \"data\" ";
    const tool_result result =
        run_tool({"check", fixture("play.map"), bad_char, short_data, short_bad_char, empty_data});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              fixture("play.map") + ": ok 5x3 start 4,1 door 0,0\n" + bad_char + bad_char_line +
                  "(row 1, column 2)\n" + short_data +
                  ": error 6: \"data\" has fewer than width x height characters (5 of 6)\n" +
                  short_bad_char + bad_char_line + "(row 0, column 1)\n" + empty_data +
                  ": error 5: \"data\" is absent or empty\n");
}

// Bitmap paths resolve from the level file's own directory, whatever the current one, and the
// current directory is the same afterwards.
TEST(level_tool_check, relative_paths_from_another_directory) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(test_file("tools"));
    const tool_result result =
        run_tool({"check", "fixtures/play.map", "../level/fixtures/good.map"});
    const std::filesystem::path after = std::filesystem::current_path();
    std::filesystem::current_path(home);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "fixtures/play.map: ok 5x3 start 4,1 door 0,0\n"
              "../level/fixtures/good.map: ok 3x3 start 1,1 door 2,1\n");
    EXPECT_EQ(after, std::filesystem::path(test_file("tools")));
}

TEST(level_tool_show, picture_with_column_0_at_the_right) {
    const tool_result result = run_tool({"show", fixture("play.map")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "D....\n#.B.@\n#####\n");
}

// rate names each file on each of its lines, goes on past a file that does not load, and ends
// with check's status for it.
TEST(level_tool_rate, one_line_per_trait_and_checks_refusals) {
    const std::string carry = fixture("solve_carry.map");
    const std::string bad = test_file("level/fixtures/no_data.map");
    const tool_result result = run_tool({"rate", carry, bad});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, bad + ": error 5: \"data\" is absent or empty\n");
    std::string expected;
    for (const char* line :
         {"size 7 x 5", "crates 1", "fewest moves 6", "lifts 1", "hanging wall pieces 0",
          "wall/open changes per 100 cells 20", "door on ground yes",
          // A door on a one-cell pillar against the wall.
          "door ledge 1", "door from the wall 0", "crates never lifted 0",
          "crates whose removal keeps it as short 0",
          // Five of the thirteen open cells: the start, two steps with the
          // crate, the crate and the door.
          "open cells passed 38%", "unused terrain cells 0",
          // The crate is the one way up the step to the door.
          "needs carry"}) {
        expected += carry + ": " + line + "\n";
    }
    EXPECT_EQ(result.out, expected);
}

struct play_case {
    const char* name;
    const char* file;
    const char* moves;
    const char* out;
};

void PrintTo(const play_case& c, std::ostream* out) {
    *out << c.name;
}

const play_case play_cases[] = {
    {"stops_at_the_door", "play.map", "LULLURRR",
     "won yes after 5 moves\nfigure 4 0 facing left carrying no\n00000\n00201\n11111\n"},
    {"carrying_block_not_won", "play.map", "LD",
     "won no after 2 moves\nfigure 1 1 facing left carrying yes\n02000\n00001\n11111\n"},
    {"no_moves", "play.map", "",
     "won no after 0 moves\nfigure 0 1 facing left carrying no\n00000\n00201\n11111\n"},
    {"turn_and_wait", "play.map", "R..",
     "won no after 3 moves\nfigure 0 1 facing right carrying no\n00000\n00201\n11111\n"},
    {"start_on_door", "on_door.map", "LL",
     "won yes after 0 moves\nfigure 1 0 facing left carrying no\n00\n11\n"},
};

class level_tool_play : public testing::TestWithParam<play_case> {};

TEST_P(level_tool_play, prints_outcome_figure_and_grid) {
    const tool_result result = run_tool({"play", fixture(GetParam().file), GetParam().moves});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(cases, level_tool_play, testing::ValuesIn(play_cases),
                         [](const testing::TestParamInfo<play_case>& param) {
                             return std::string(param.param.name);
                         });

TEST(level_tool_errors, statuses_and_messages) {
    const std::string bad = test_file("level/fixtures/no_data.map");
    expect_refused({
        {{"play", fixture("play.map"), "LUx"}, 2, "heftman-level: 'x' is not a move (L R U D .)\n"},
        {{"play", bad, "L"}, 1, bad + ": error 5: \"data\" is absent or empty\n"},
        {{"show", bad}, 1, bad + ": error 5: \"data\" is absent or empty\n"},
        {{"solve", bad}, 1, bad + ": error 5: \"data\" is absent or empty\n"},
        {{"rate", bad}, 1, bad + ": error 5: \"data\" is absent or empty\n"},
        {{}, 2, ""},
        {{"check"}, 2, ""},
        {{"rate"}, 2, ""},
        {{"play", fixture("play.map")}, 2, ""},
        {{"solve"}, 2, ""},
        {{"solve", fixture("play.map"), fixture("play.map")}, 2, ""},
        {{"solve-it", fixture("play.map")}, 2, ""},
    });
}

// --help and -h, alone or after any command, print the usage on standard output with status 0,
// each option with its value.
TEST(level_tool_program, help_lists_every_command_and_option_on_standard_output) {
    const struct {
        const char* arguments;
        std::vector<std::string> lists;
    } cases[] = {
        {"--help",
         {"usage:\n", "heftman-level check FILE...\n", "heftman-level show FILE\n",
          "heftman-level play FILE MOVES|-\n", "heftman-level solve FILE [--memory MB]\n",
          "heftman-level rate FILE...\n", "heftman-level generate --moves M -o FILE [--seed N]",
          "heftman-level generate-set -o DIR [--seed N]", "heftman-level import PICTURE.txt -o",
          "heftman-level export FILE.map [-o PICTURE.txt]\n",
          "heftman-level edit FILE [--width W]"}},
        {"-h", {"usage:\n", "heftman-level generate-set", "heftman-level edit"}},
        {"check --help", {"usage: heftman-level check FILE...\n"}},
        {"show -h", {"usage: heftman-level show FILE\n"}},
        {"play --help", {"usage: heftman-level play FILE MOVES|-\n"}},
        {"rate --help", {"usage: heftman-level rate FILE...\n"}},
        {"solve --help", {"usage: heftman-level solve FILE [--memory MB]\n", "  --memory MB  "}},
        {"generate --help",
         {"[--time-limit S] [--threads T]\n", "  --moves M", "  -o FILE", "  --seed N",
          "  --width W", "  --height H", "  --blocks B", "  --time-limit S", "  --threads T"}},
        {"generate-set --seed 7 -h",
         {"  -o DIR", "  --seed N", "  --data DIR", "  --time-limit S", "  --threads T"}},
        {"import --help", {"usage: heftman-level import PICTURE.txt -o FILE.map\n"}},
        {"export --help", {"  -o PICTURE.txt  "}},
        {"edit --help", {"  --width W", "  --height H", "  --memory MB"}},
    };
    for (const auto& c : cases) {
        const tool_result result = run_tool_program(std::string(c.arguments) + " 2>/dev/null");
        EXPECT_EQ(result.status, 0) << c.arguments;
        for (const std::string& text : c.lists) {
            EXPECT_NE(result.out.find(text), std::string::npos)
                << c.arguments << " lists no " << text << " in:\n"
                << result.out;
        }
    }
}

TEST(level_tool_program, plays_from_the_command_line) {
    const tool_result result = run_tool_program("play '" + fixture("play.map") + "' LULLU");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "won yes after 5 moves\nfigure 4 0 facing left carrying no\n00000\n00201\n11111\n");
}

// A move list longer than one argument may hold comes in on standard input.
TEST(level_tool_program, plays_a_million_moves_from_standard_input) {
    const test_folder dir;
    const std::string moves_file = dir.file("moves");
    {
        std::ofstream moves(moves_file);
        for (int i = 0; i < 500000; ++i) {
            moves << (i % 40 == 39 ? "RL\n" : "RL");
        }
    }
    const tool_result result =
        run_tool_program("play '" + fixture("play.map") + "' - < '" + moves_file + "'");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "won no after 1000000 moves");
}

// Standard input without end: reading stops at the first byte that is no move, or at the most
// that any file the tool reads may hold, and the play is refused with status 2.
TEST(level_tool_program, endless_standard_input_is_refused) {
    const std::string level = fixture("play.map");
    const tool_result zeros = run_tool_program("play '" + level + "' - < /dev/zero");
    EXPECT_EQ(zeros.status, 2);
    EXPECT_EQ(zeros.out, "heftman-level: byte 0x00 is not a move (L R U D .)\n");

    const test_folder dir;
    const std::string moves_file = dir.file("moves");
    {
        std::ofstream moves(moves_file, std::ios::binary);
        const std::string block(1 << 20, 'L');
        for (long long written = 0; written <= plain_file::size_limit; written += block.size()) {
            moves << block;
        }
    }
    const tool_result endless = run_tool_program("play '" + level + "' - < '" + moves_file + "'");
    EXPECT_EQ(endless.status, 2);
    EXPECT_EQ(endless.out, "heftman-level: standard input: more than " +
                               std::to_string(plain_file::size_limit) + " moves\n");
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The value after `key` on its own line of `text` ("moves 12" gives 12); -1 when absent.
long field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + " ", 0) == 0) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

// The commands that load a level, each with what it is given after the level's path; the first
// word of what each prints when the level loads.
struct loading_command {
    const char* name;
    const char* after;
    const char* first_word;
};

const loading_command loading_commands[] = {
    {"check", "", "LEVEL"},    {"show", "", "#"},     {"play", " R", "won"},
    {"solve", "", "solution"}, {"rate", "", "LEVEL"}, {"export", "", "idea:"},
};

// A level made by import in a folder of its own names the game's textures/ as every level does;
// the built tool takes them from the source tree's data/ beside it.
TEST(level_tool_game_data, a_level_in_a_folder_of_its_own_loads_with_the_games_pictures) {
    const test_folder folder;
    const std::string picture = folder.file("walk.txt");
    std::ofstream(picture) << "idea: a short walk\n#####\n#@.D#\n#####\n";
    const std::string level = folder.file("level1.map");
    ASSERT_EQ(run_tool({"import", picture, "-o", level}).status, 0);
    for (const loading_command& command : loading_commands) {
        const tool_result result =
            run_tool_program(std::string(command.name) + " '" + level + "'" + command.after);
        EXPECT_EQ(result.status, 0) << command.name << ": " << result.out;
        const std::string first =
            std::string(command.first_word) == "LEVEL" ? level : command.first_word;
        EXPECT_EQ(result.out.compare(0, first.size(), first), 0)
            << command.name << ": " << result.out;
    }
    EXPECT_EQ(field(run_tool_program("solve '" + level + "'").out, "moves"), 2);
}

// A level that names one of its two pictures, in a folder of its own: the game's pictures are
// still found for it, and what is said is the key it lacks.
TEST(level_tool_game_data, a_level_without_its_second_picture_is_said_to_lack_the_key) {
    const test_folder folder;
    const std::string level = folder.file("level1.map");
    std::ifstream shipped(std::string(HEFTMAN_SOURCE_DIR) + "/data/level1.map");
    std::ofstream out(level);
    for (std::string line; std::getline(shipped, line);) {
        if (line.rfind("texture2", 0) != 0) {
            out << line << '\n';
        }
    }
    out.close();
    const tool_result result = run_tool_program("check '" + level + "'");
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_EQ(result.out,
              level + ": error 1: the key \"texture\" or \"texture2\" is absent or empty\n");
}

// A copy of the tool with no game installed beside it and no source tree's data/: each command
// says in one line where it looked, with status 2.
TEST(level_tool_game_data, without_game_data_anywhere_one_line_names_the_folders) {
    const test_folder folder;
    std::filesystem::create_directory(folder.path() / "bin");
    const std::string program = folder.file("bin/heftman-level");
    std::filesystem::copy_file(HEFTMAN_LEVEL_TOOL, program);
    const std::string level = folder.file("level1.map");
    std::filesystem::copy_file(std::string(HEFTMAN_SOURCE_DIR) + "/data/level1.map", level);
    const std::string root = folder.path().string();
    for (const loading_command& command : loading_commands) {
        const tool_result result = run_tool_program(
            std::string(command.name) + " '" + level + "'" + command.after, program);
        EXPECT_EQ(result.status, 2) << command.name;
        EXPECT_EQ(result.out, "heftman-level: no game data for " + level +
                                  " (textures/wall.bmp, textures/block.bmp) in " + root + ", " +
                                  root + "/share/heftman or " + root + "/data\n")
            << command.name;
    }
    // A set copies the game's files beside its levels: without --data it looks where they are
    // installed, then in the source tree.
    const tool_result set =
        run_tool_program("generate-set -o '" + folder.file("set") + "'", program);
    EXPECT_EQ(set.status, 2);
    EXPECT_EQ(set.out,
              "heftman-level generate-set: no game data (config.cfg, courier.dat, "
              "textures/) in " +
                  root + "/share/heftman or " + root +
                  "/data; name the game's data folder with --data\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("set")));
}

// The same seed and options give the same file, whatever the threads; another seed another one.
// A level of 120 moves, so that the changes rated ahead on the other threads are many and some
// of them are dropped for a change kept before them.
TEST(level_tool_generate, the_same_seed_gives_the_same_file) {
    // Beside the game's bitmaps, as in its data folder, so that the files load.
    const test_folder folder;
    const std::string dir = folder.path().string() + "/";
    std::filesystem::create_directory_symlink(std::string(HEFTMAN_SOURCE_DIR) + "/data/textures",
                                              dir + "textures");
    const std::string one = dir + "generate_one.map";
    const std::string two = dir + "generate_two.map";
    const std::string other = dir + "generate_other.map";
    // Time enough for a build under the sanitizers, ten to twenty times slower: a level is
    // either made whole or not at all, and here it must be made.
    const std::string time_limit = "900";
    const tool_result first = run_tool({"generate", "--seed", "11", "--moves", "120", "-o", one,
                                        "--threads", "1", "--time-limit", time_limit});
    ASSERT_EQ(first.status, 0) << first.err;
    const tool_result second = run_tool({"generate", "--seed", "11", "--moves", "120", "-o", two,
                                         "--threads", "3", "--time-limit", time_limit});
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(run_tool({"generate", "--seed", "12", "--moves", "120", "-o", other, "--threads", "2",
                        "--time-limit", time_limit})
                  .status,
              0);

    EXPECT_EQ(file_text(one), file_text(two));
    EXPECT_NE(file_text(one), file_text(other));
    EXPECT_EQ(first.out, second.out);
    EXPECT_GE(field(first.out, "moves"), 120);
    EXPECT_GT(field(first.out, "states"), 0);
    // The picture comes first, then what solve would say of the file.
    const tool_result solved = run_tool({"solve", one});
    EXPECT_EQ(field(solved.out, "moves"), field(first.out, "moves"));
    EXPECT_EQ(first.out.substr(0, first.out.find("moves")), run_tool({"show", one}).out);
}

TEST(level_tool_generate, bad_options_and_limits_say_why) {
    const test_folder dir;
    const std::string out = dir.file("generate_bad.map");
    const std::string game_data = std::string(HEFTMAN_SOURCE_DIR) + "/data";
    // A set's folder that is a link to nothing or a loop of links, and game data with a broken
    // link among its textures: each refused before the search, with the true reason.
    const std::string dangling = dir.file("dangling");
    std::filesystem::create_symlink(dir.file("nowhere"), dangling);
    const std::string loop = dir.file("loop");
    std::filesystem::create_symlink(loop, loop);
    const std::string broken_data = dir.file("data");
    std::filesystem::create_directories(broken_data + "/textures");
    for (const char* name : {"config.cfg", "courier.dat", "textures/block.bmp"}) {
        std::filesystem::create_symlink(game_data + "/" + name, broken_data + "/" + name);
    }
    std::filesystem::create_symlink("missing.bmp", broken_data + "/textures/wall.bmp");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"generate", "--seed", "1", "--moves", "10", "--width", "2", "-o", out},
         2,
         "heftman-level generate: --width wants a whole number from 3 to 40, not \"2\"\n"},
        {{"generate", "--moves", "10", "--height", "41", "-o", out},
         2,
         "heftman-level generate: --height wants a whole number from 3 to 20, not \"41\"\n"},
        {{"generate", "--moves", "30", "--width", "3", "--height", "3", "-o", out},
         2,
         "heftman-level generate: no 3 x 3 level with 2 crates can need 30 moves\n"},
        {{"generate", "--moves", "200", "--width", "5", "--height", "4", "--blocks", "1", "-o",
          out},
         2,
         "heftman-level generate: no 5 x 4 level with 1 crate can need 200 moves\n"},
        {{"generate", "--moves", "ten", "-o", out},
         2,
         "heftman-level generate: --moves wants a whole number from 1 to 1000000, not \"ten\"\n"},
        {{"generate", "--seed", "1", "-o", out}, 2, "heftman-level generate: --moves is missing\n"},
        {{"generate", "--moves", "10"}, 2, "heftman-level generate: -o is missing\n"},
        {{"generate", "--moves", "10", "--colour", "red", "-o", out},
         2,
         "heftman-level generate: no option --colour; it takes --moves, -o, --seed, --width, "
         "--height, --blocks, --time-limit and --threads\n"},
        {{"generate", "--moves", "10", "-o", "/nonexistent/folder/level.map"},
         2,
         "heftman-level generate: /nonexistent/folder/level.map: No such file or directory\n"},
        {{"generate-set", "--seed", "1", "-o", "/proc/heftman-set", "--data",
          std::string(HEFTMAN_SOURCE_DIR) + "/data"},
         2,
         "heftman-level generate-set: /proc/heftman-set: No such file or directory\n"},
        {{"generate-set", "--seed", "1", "-o", dangling, "--data", game_data, "--time-limit", "1"},
         2,
         "heftman-level generate-set: " + dangling + ": a link to " + dir.file("nowhere") +
             ", which does not exist\n"},
        {{"generate-set", "--seed", "1", "-o", dangling + "/set", "--data", game_data,
          "--time-limit", "1"},
         2,
         "heftman-level generate-set: " + dangling + ": a link to " + dir.file("nowhere") +
             ", which does not exist\n"},
        {{"generate-set", "--seed", "1", "-o", loop, "--data", game_data, "--time-limit", "1"},
         2,
         "heftman-level generate-set: " + loop + ": Too many levels of symbolic links\n"},
        {{"generate-set", "--seed", "1", "-o", dir.file("set"), "--data", broken_data,
          "--time-limit", "1"},
         2,
         "heftman-level generate-set: " + broken_data +
             "/textures/wall.bmp: No such file or directory\n"},
        {{"generate-set", "--seed", "1", "-o", dir.path().string(), "--data", "/nonexistent"},
         2,
         "heftman-level generate-set: no game data (config.cfg, courier.dat, textures/) in "
         "/nonexistent; name the game's data folder with --data\n"},
        // Within the bound, but far beyond what the search finds in a second.
        {{"generate", "--moves", "5000", "--time-limit", "1", "-o", out},
         3,
         "heftman-level generate: no level of 5000 moves found within the time limit "
         "(--time-limit)\n"},
    };
    for (const auto& c : cases) {
        const tool_result result = run_tool(c.args);
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(result.status, c.status) << line;
        EXPECT_EQ(result.out, "") << line;
        EXPECT_EQ(result.err, c.err) << line;
        EXPECT_FALSE(std::filesystem::exists(out)) << line;
    }
}

// The rows of the generated set's table in docs/levels.md, by level number: idea, size, moves,
// states, lifts, carried steps.
std::map<int, std::string> documented_set() {
    std::map<int, std::string> rows;
    std::ifstream docs(std::string(HEFTMAN_SOURCE_DIR) + "/docs/levels.md");
    for (std::string line; std::getline(docs, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(cell);
        }
        if (cells.size() == 8 && cells[1].find_first_of("0123456789") != std::string::npos &&
            cells[1].find_first_not_of(" 0123456789") == std::string::npos) {
            rows[std::stoi(cells[1])] = line.substr(line.find('|', 1));
        }
    }
    return rows;
}

// A set: eleven levels on a curve that rises as the shipped one does, each passing the level
// checks, with its design traits in the shipped levels' range and an idea line in words, with
// the game's files beside them; docs/levels.md shows this very set.
TEST(level_tool_generate_set, eleven_levels_that_grow_harder) {
    const test_folder folder;
    const std::string dir = folder.file("generated_set");
    const tool_result made = run_tool({"generate-set", "--seed", "3", "-o", dir, "--data",
                                       std::string(HEFTMAN_SOURCE_DIR) + "/data"});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char* name : {"config.cfg", "courier.dat", "textures/guy.bmp", "textures/door.bmp",
                             "textures/wall.bmp", "textures/block.bmp", "set-complete"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    }
    long before = 0;
    std::size_t printed_at = 0;
    set_lessons lessons;
    for (int n = 1; n <= 11; ++n) {
        const std::string name = "level" + std::to_string(n) + ".map";
        level_file file(dir + "/" + name);
        ASSERT_EQ(file.code(), 0) << name;
        EXPECT_EQ(file.warnings(), std::vector<std::string>{});
        const level_plan plan = level_plan::of(file.level());
        level_audit::rating rating;
        EXPECT_EQ(level_audit::faults(plan, level_audit::demands{}, &rating),
                  std::vector<std::string>{})
            << name;
        // Designed as the shipped levels are.
        EXPECT_EQ(design_range::outside(level_traits::of(plan, solver::no_state_limit)),
                  std::vector<std::string>{})
            << name;
        const long moves = static_cast<long>(rating.moves());
        EXPECT_GT(moves, before) << name;
        const std::string printed = name + ": moves " + std::to_string(moves) + " states " +
                                    std::to_string(rating.states) + " lifts " +
                                    std::to_string(rating.lifts) + " carried " +
                                    std::to_string(rating.carried_steps) + " in ";
        // Said as it is made, in order, with the seconds it took.
        EXPECT_EQ(made.out.find(printed), printed_at) << made.out;
        printed_at = made.out.find('\n', printed_at) + 1;
        const level_comments head = level_comments::of_file(dir + "/" + name);
        // Teaching: one concept at a time that no level before needed.
        const set_lessons::needs needs =
            set_lessons::of(plan, rating.solution, solver::no_state_limit);
        EXPECT_TRUE(lessons.fits(needs, n == 11))
            << name << " needs " << needs.concepts.size() << " concepts, "
            << lessons.fresh(needs).size() << " of them new";
        lessons.add(needs);
        EXPECT_EQ(documented_set()[n],
                  "| " + head.idea + " | " + std::to_string(file.level().get_width()) + " x " +
                      std::to_string(file.level().get_height()) + " | " + std::to_string(moves) +
                      " | " + std::to_string(rating.states) + " | " + std::to_string(rating.lifts) +
                      " | " + std::to_string(rating.carried_steps) + " |")
            << "docs/levels.md is out of date: run scripts/make-level-docs";
        if (n > 1) {
            EXPECT_LE(moves, 1.6 * before) << name << " climbs too steeply";
        }
        before = moves;
        if (n == 1) {
            EXPECT_LE(moves, 25);
        }
        EXPECT_FALSE(head.idea.empty()) << name;
        EXPECT_EQ(head.idea.find("seed"), std::string::npos) << name << ": " << head.idea;
    }
    EXPECT_GE(before, 100);
    EXPECT_LE(before, 250);
    EXPECT_GE(lessons.taught().size(), 4u);
}

}  // namespace
