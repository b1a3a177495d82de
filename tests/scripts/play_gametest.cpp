// The README's first command as a player runs it: `./play` in the source tree, which installs
// what is missing, builds into build/ and starts the game in its folder, or runs the demo when
// there is no display. These tests share the build that ./run-tests made, so they run only when
// that build is the source tree's own Release build/: anywhere else ./play would build a second
// copy of the game into the source tree.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

TEST(play_command, starts_a_folder_given_by_name) {
    SKIP_UNLESS_PLAY_BUILD();
    game_run run;
    copy_data_into(run.dir());
    play_and_quit(run, {run.dir()}, run.dir());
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

// Refused before anything is installed or built.
TEST(play_command, refuses_what_it_cannot_play_with_its_usage) {
    struct refusal {
        std::vector<std::string> arguments;
        const char* reason;
    };
    for (const refusal& row : std::vector<refusal>{{{"--fast"}, "play: unknown option --fast"},
                                                   {{"no/such/folder"}, "play: no folder"},
                                                   {{"--seed"}, "play: --seed wants a number"}}) {
        game_run run;
        run.start_program(play, {}, row.arguments, false);
        const std::optional<game_run::ending> end = run.wait_for_exit(seconds(10));
        ASSERT_TRUE(end) << row.arguments[0];
        EXPECT_EQ(end->status, 2) << row.arguments[0];
        EXPECT_NE(run.errors().find(row.reason), std::string::npos) << run.errors();
        EXPECT_NE(run.errors().find("play: usage: ./play"), std::string::npos) << run.errors();
    }
}

}  // namespace
