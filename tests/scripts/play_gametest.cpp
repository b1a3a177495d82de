// The README's first command as a player runs it: `./play` in the source tree, which installs
// what is missing, builds into build/ and starts the game in its folder, or runs the demo when
// there is no display. These tests share the build that ./run-tests made, so they run only when
// that build is the source tree's own Release build/: anywhere else ./play would build a second
// copy of the game into the source tree.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "level_tool/own_set.h"
#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const fs::path source = HEFTMAN_SOURCE_DIR;
const std::string play = (source / "play").string();
// An install check, a configure and a build with nothing to do, then a start with software
// OpenGL on a busy machine.
constexpr game_run::duration start_timeout = seconds(180);

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool shares_the_play_build() {
    return fs::equivalent(HEFTMAN_BUILD_DIR, source / "build") &&
           std::string(HEFTMAN_BUILD_TYPE) == "Release";
}

#define SKIP_UNLESS_PLAY_BUILD()                                                   \
    if (!shares_the_play_build())                                                  \
    GTEST_SKIP() << "./play builds into " << (source / "build")                    \
                 << " (Release); this test build is " << HEFTMAN_BUILD_DIR << " (" \
                 << HEFTMAN_BUILD_TYPE << ")"

// A folder that goes with the test: a set under the source tree's sets/.
struct removed_after {
    fs::path path;
    ~removed_after() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void copy_data_into(const fs::path& folder) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "data")) {
        if (entry.path().filename() != "log.txt") {
            fs::copy(entry.path(), folder / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
}

// ./play, then Esc once the menu runs: the game ran in `game_dir` and quit with status 0.
void play_and_quit(game_run& run, const std::vector<std::string>& arguments,
                   const fs::path& game_dir) {
    fs::remove(game_dir / "log.txt");
    run.start_program(play, {}, arguments);
    const fs::path log = game_dir / "log.txt";
    ASSERT_TRUE(run.wait_until(
        [&] { return read(log).find("Running menu\n") != std::string::npos; }, start_timeout))
        << "no menu in " << log << "\noutput: " << run.output() << "\nerrors: " << run.errors();
    const std::optional<game_run::ending> end =
        run.escape_until_exit(std::chrono::milliseconds(50), 20);
    ASSERT_TRUE(end) << "the game did not quit";
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 0) << run.errors();
}

TEST(play_command, starts_the_shipped_levels_in_data) {
    SKIP_UNLESS_PLAY_BUILD();
    game_run run;
    play_and_quit(run, {}, source / "data");
}

// A folder of level files alone, without config.cfg, courier.dat or textures/, as the editor
// leaves one: played from copies under sets/, and nothing is written into the folder itself.
TEST(play_command, starts_a_folder_of_level_files_from_a_set_of_its_own) {
    SKIP_UNLESS_PLAY_BUILD();
    game_run scratch;
    const fs::path levels = fs::path(scratch.dir()) / "my levels";
    fs::create_directories(levels);
    for (const char* level : {"level1.map", "level2.map"}) {
        fs::copy_file(source / "data" / level, levels / level);
    }
    const fs::path real = fs::canonical(levels);
    const removed_after set{source / "sets" /
                            own_set::folder_name(real.filename().string(), real.string())};
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{levels.string()}, {"--levels", levels.string(), "--restart"}}) {
        game_run run;
        play_and_quit(run, arguments, set.path);
        EXPECT_NE(run.output().find("playing level1.map to level2.map of " + levels.string()),
                  std::string::npos)
            << run.output();
        EXPECT_NE(read(set.path / "config.cfg").find("\nlevels = 2\n"), std::string::npos);
        EXPECT_EQ(std::distance(fs::directory_iterator(levels), fs::directory_iterator()), 2)
            << "something was written into the folder of levels";
    }
}

TEST(play_command, starts_a_seed_set_from_its_folder) {
    SKIP_UNLESS_PLAY_BUILD();
    // A set that is there already, marker and all, so ./play plays it as it is; making one is
    // the level tool's own test.
    const std::string seed = std::to_string(900000000 + getpid());
    const removed_after set{source / "sets" / seed};
    copy_data_into(set.path);
    std::ofstream(set.path / "set-complete") << "test\n";
    game_run run;
    play_and_quit(run, {"--seed", seed}, set.path);
}

TEST(play_command, without_a_display_runs_the_demo_and_keeps_its_pictures) {
    SKIP_UNLESS_PLAY_BUILD();
    const fs::path demo = source / "demo";
    std::error_code ignored;
    fs::remove_all(demo, ignored);
    game_run run;
    run.start_program(play, {}, {}, false);
    // Three levels played key by key, with a pause after each move.
    const std::optional<game_run::ending> end = run.wait_for_exit(seconds(280));
    ASSERT_TRUE(end) << "the demo did not end\noutput: " << run.output();
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 0) << run.output() << run.errors();
    EXPECT_NE(run.output().find("running a demo"), std::string::npos) << run.output();
    for (const char* picture : {"demo.gif", "menu.png", "level1.png", "level1_midway.png"}) {
        EXPECT_GT(fs::exists(demo / picture) ? fs::file_size(demo / picture) : 0, 0u)
            << picture << "\n"
            << run.output();
    }
}

// What it cannot play: one line naming it and why, status 2, before any window; with a build
// that has nothing to do, nothing of the build is printed.
TEST(play_command, refuses_what_it_cannot_play_in_one_line) {
    SKIP_UNLESS_PLAY_BUILD();
    game_run scratch;
    const fs::path empty = fs::path(scratch.dir()) / "empty";
    fs::create_directories(empty);
    const std::string bad = (fs::path(scratch.dir()) / "bad.map").string();
    std::ofstream(bad) << "texture=textures/wall.bmp\ntexture2=textures/block.bmp\nwidth=2\n"
                          "height=1\ndata=0x\n";
    struct refusal {
        std::vector<std::string> arguments;
        std::string reason;
    };
    for (const refusal& row : std::vector<refusal>{
             {{"--fast"}, "play: unknown option --fast (./play --help lists them)\n"},
             {{"no/such/folder"}, "play: no/such/folder: No such file or directory\n"},
             {{"--seed"}, "play: --seed wants a value (./play --help says which)\n"},
             {{"--levels", empty.string()},
              "play: " + empty.string() +
                  ": no level1.map there; a set's levels are level1.map, level2.map, ...\n"},
             {{bad}, "play: " + bad + ": error 7: "}}) {
        game_run run;
        run.start_program(play, {}, row.arguments, true);
        const std::optional<game_run::ending> end = run.wait_for_exit(start_timeout);
        ASSERT_TRUE(end) << row.arguments[0];
        EXPECT_EQ(end->status, 2) << row.arguments[0];
        const std::string errors = run.errors();
        EXPECT_EQ(errors.substr(0, row.reason.size()), row.reason) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(run.output().find("Built target"), std::string::npos) << run.output();
    }
}

TEST(play_command, lists_its_options_with_status_0) {
    SKIP_UNLESS_PLAY_BUILD();
    for (const char* help : {"--help", "-h"}) {
        game_run run;
        // Without a display as well: the help is no demo.
        run.start_program(play, {}, {help}, false);
        const std::optional<game_run::ending> end = run.wait_for_exit(start_timeout);
        ASSERT_TRUE(end) << help;
        EXPECT_EQ(end->status, 0) << run.errors();
        for (const char* option : {"--seed N", "--levels DIR", "FILE.map", "--restart"}) {
            EXPECT_NE(run.output().find(option), std::string::npos) << run.output();
        }
    }
}

}  // namespace
