// The whole game played through: the real program on its own X server, "Play" chosen in the
// menu, and every level won by its fewest-move solution from heftman-level solve, sent as key
// presses: the shipped set, and a set made by heftman-level generate-set and played from the
// folder it wrote, both with the shipped config.cfg and so with its frame limit (in a small window,
// as before, so that drawing costs no more than it did): the key timing that wins without a limit
// wins with it. Pictures of a few levels are kept in play_through/TEST/ beside the test programs,
// and a replay that stops short leaves a picture of where it stopped there too.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/screen_picture.h"
#include "support/test_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using lines = std::vector<std::string>;

// The game reads a press in an input step (20 a second) from the key states that its logic
// steps (60 a second) update, and repeats a key still held ten logic steps after its first
// report. A press held 80 ms is seen by a logic step and then by an input step (at most
// 17 + 50 ms later) and let go well before a repeat (167 ms); 70 ms up lets a logic step see
// the release, so the next press of the same key counts again.
constexpr milliseconds hold{80};
constexpr milliseconds gap{70};
constexpr int last_level = 11;
// A machine busy enough to hold the game back for a few logic steps can still lose or double a
// press; the level is then started afresh from the menu and played again, this many times.
constexpr int attempts = 3;
// Levels whose first picture is kept.
const std::vector<int> pictured = {1, 4, 8, 11};

// The fewest-move solution of level `level` in `folder`, as the level tool prints it; empty if
// none.
std::string solution_of(const std::string& folder, int level) {
    const std::string output =
        run_tool_program("solve '" + folder + "/level" + std::to_string(level) + ".map'").out;
    const std::string key = "solution ";
    if (output.rfind(key, 0) != 0) {
        return "";
    }
    return output.substr(key.size(), output.find('\n') - key.size());
}

lines key_names(const std::string& moves) {
    lines keys;
    for (char move : moves) {
        keys.push_back(move == 'L' ? "Left" : move == 'R' ? "Right" : move == 'U' ? "Up" : "Down");
    }
    return keys;
}

std::string loading(int level) {
    return "Loading level" + std::to_string(level);
}

class play_through : public testing::Test {
  protected:
    // Only the test's own pictures go: the other test may be writing its own at the same time.
    void SetUp() override {
        fs::remove_all(pictures);
        fs::create_directories(pictures);
    }

    // Save the game's window as play_through/TEST/NAME.png; the path, for a failure message.
    std::string picture(const std::string& name) {
        const std::string path = (pictures / (name + ".png")).string();
        // The window sits at the top left of a larger screen with no window manager.
        if (!run.screenshot(path) ||
            std::system(
                ("convert '" + path + "' -crop 320x240+0+0 +repage '" + path + "'").c_str()) != 0) {
            return "(no picture could be taken)";
        }
        return path;
    }

    // Press Enter until `done` holds: Enter is lost now and then, and does nothing in play.
    bool enter_until(const std::function<bool()>& done) {
        for (int press = 0; press < 4; ++press) {
            if (!run.key("Return", hold) || run.wait_until(done, milliseconds(2000))) {
                return done();
            }
        }
        return false;
    }

    // Level `level` has been loaded.
    bool level_loaded(int level) const {
        const lines log = run.log_lines();
        return count_lines(log, loading(level)) > 0 && log.back() == "Level Loaded";
    }

    // Level `level` is loaded and the game has caught up with it: ticks pile up while a level
    // loads, and a key pressed while the game works them off in a burst of logic steps would
    // repeat at once. A frame is drawn only once no logic step is due, so the first change of
    // the picture after the load shows that the burst is over.
    bool level_ready(int level, milliseconds timeout = milliseconds(5000)) {
        if (!run.wait_until([&] { return level_loaded(level); }, timeout)) {
            return false;
        }
        const std::string first = run.dir() + "/first.ppm";
        const std::string next = run.dir() + "/next.ppm";
        if (!run.screenshot(first)) {
            return false;
        }
        const screen_picture loaded(first);
        return run.wait_until([&] {
            return run.screenshot(next) && !screen_picture(next).same(loaded, 0, 0, 320, 240);
        });
    }

    // Level `level` won: the next one loaded, or after the last the menu, where "Play" only
    // starts the menu over.
    bool won(int level) {
        if (level < last_level) {
            return level_ready(level + 1);
        }
        const int started = run.log_count("Starting game");
        return enter_until([&] { return run.log_count("Starting game") > started; });
    }

    // Leave the level with Esc and choose "Play", which starts it afresh from its file.
    bool restart(int level) {
        const int loads = run.log_count(loading(level));
        for (int escape = 0; escape < 2; ++escape) {
            if (!run.key("Escape", hold)) {
                return false;
            }
            if (enter_until([&] { return run.log_count(loading(level)) > loads; })) {
                return level_ready(level);
            }
        }
        return false;
    }

    // Win every level of the set in the game's working directory (whose solutions the level
    // tool finds in `folder`), in order, and see the menu follow.
    void play_set(const std::string& folder) {
        std::vector<std::string> solutions(last_level + 1);
        for (int level = 1; level <= last_level; ++level) {
            solutions[level] = solution_of(folder, level);
            ASSERT_FALSE(solutions[level].empty()) << "no solution for level " << level;
        }

        // The config.cfg in place is the game's own (copied with the data, or by generate-set):
        // its frame limit stays, only the window is the test's.
        std::ifstream shipped(run.dir() + "/config.cfg");
        const std::string config((std::istreambuf_iterator<char>(shipped)),
                                 std::istreambuf_iterator<char>());
        ASSERT_NE(config.find("\nframe_limit = 60\n"), std::string::npos) << config;
        run.write_file("config.cfg",
                       std::regex_replace(std::regex_replace(config, std::regex("\nwidth = \\d+"),
                                                             "\nwidth = 320"),
                                          std::regex("\nheight = \\d+"), "\nheight = 240"));
        run.start();
        ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
        ASSERT_TRUE(enter_until([&] { return level_loaded(1); }) && level_ready(1))
            << picture("menu_not_left");

        std::vector<std::string> stops;
        for (int level = 1; level <= last_level; ++level) {
            if (std::find(pictured.begin(), pictured.end(), level) != pictured.end()) {
                picture("level" + std::to_string(level));
            }
            bool done = false;
            for (int attempt = 1; attempt <= attempts && !done; ++attempt) {
                ASSERT_TRUE(run.key_sequence(key_names(solutions[level]), hold, gap));
                done = won(level);
                if (!done) {
                    stops.push_back(picture("stopped_in_level" + std::to_string(level) + "_try" +
                                            std::to_string(attempt)));
                    ASSERT_TRUE(attempt == attempts || restart(level))
                        << "level " << level << " could not be started again";
                }
            }
            ASSERT_TRUE(done) << "level " << level << " was not won by " << solutions[level]
                              << " in " << attempts
                              << " tries; where it stopped: " << testing::PrintToString(stops);
        }
        picture("menu_after_the_last_level");
        if (!stops.empty()) {
            std::printf("replays started again after a lost or doubled press: %s\n",
                        testing::PrintToString(stops).c_str());
        }

        // Levels 1 to 11 in order (a level started again shows twice), nothing after the last.
        lines loads;
        for (const std::string& line : run.log_lines()) {
            if (line.rfind("Loading level", 0) == 0 && (loads.empty() || loads.back() != line)) {
                loads.push_back(line);
            }
        }
        lines expected;
        for (int level = 1; level <= last_level; ++level) {
            expected.push_back(loading(level));
        }
        EXPECT_EQ(loads, expected);
        EXPECT_EQ(run.messages(), lines{});

        ASSERT_TRUE(run.key("Escape", hold));
        const auto end = run.wait_for_exit();
        ASSERT_TRUE(end) << "the game did not quit from the menu";
        EXPECT_FALSE(end->signalled);
        EXPECT_EQ(end->status, 0);
    }

    const fs::path pictures = fs::absolute("play_through") / test_folder_name();
    game_run run;
};

TEST_F(play_through, every_shipped_level_falls_to_its_solution_in_order_and_the_menu_follows) {
    run.copy_all_data();
    play_set(std::string(HEFTMAN_SOURCE_DIR) + "/data");
}

// The folder that generate-set writes is the game's working directory as it stands, with the
// game's own files copied from the data folder, named since a build folder may lie anywhere.
TEST_F(play_through, a_generated_set_is_played_from_its_folder) {
    const tool_result made = run_tool_program("generate-set --seed 6 -o '" + run.dir() +
                                              "' --data '" + HEFTMAN_SOURCE_DIR + "/data'");
    ASSERT_EQ(made.status, 0) << made.out;
    play_set(run.dir());
}

}  // namespace
