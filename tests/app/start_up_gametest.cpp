#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/window_config.h"

namespace {

using lines = std::vector<std::string>;

const std::string small_window = window_config(320, 240);

// The log of a start-up that opened its window, up to the hand-over to the game flow.
const lines started_log = {"Program Started",
                           "Allegro and AllegroGL installed!",
                           "Keyboard mouse and timers installed!",
                           "Read values from config!",
                           "AllegGL settings set",
                           "Window made, is something wrong?0",
                           "Open GL settings set!",
                           "Init ran",
                           "Something_is_really_wrong was false",
                           "Installing timers",
                           "Timers installed"};

lines split(const std::string& text) {
    lines result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

lines first_lines(const lines& all, size_t count) {
    return lines(all.begin(), all.begin() + std::min(count, all.size()));
}

// Ends a game that is still running the way a player would: Esc quits from the start menu.
// Esc is sent again until the game ends, as the menu may not be watching the keys yet.
std::optional<game_run::ending> quit_with_escape(game_run& run) {
    for (int attempt = 0; attempt < 40 && run.running(); ++attempt) {
        if (run.window(std::chrono::seconds(1))) {
            run.key("Escape");
        }
        if (auto end = run.wait_for_exit(std::chrono::milliseconds(500))) {
            return end;
        }
    }
    return run.wait_for_exit(std::chrono::milliseconds(0));
}

TEST(start_up, opens_the_window_and_hands_over_with_status_0) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", small_window);
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Timers installed")) << run.errors();

    const auto end = quit_with_escape(run);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(run.messages(), lines{});
    // The game flow's set-up, one menu choice and its teardown with the two fonts.
    lines quit_log = started_log;
    quit_log.insert(quit_log.end(), {"Making menu", "Making controller", "Running menu",
                                     "Starting game", "Closeing crap now!", "Deconstuction done",
                                     "Font desconstuctor", "Font desconstuctor"});
    EXPECT_EQ(run.log_lines(), quit_log);
}

// A start-up whose graphics mode cannot be set, with the fields its "GFX problem" box shows.
struct failed_start {
    const char* name;
    const char* config;  // null: no config.cfg at all
    lines box_fields;    // the lines of the box after its ERROR line
};

void PrintTo(const failed_start& start, std::ostream* out) {
    *out << start.name;
}

class start_up_failure : public testing::TestWithParam<failed_start> {};

TEST_P(start_up_failure, shows_both_boxes_and_ends_with_minus_1) {
    game_run run;
    run.copy_all_data();
    std::remove((run.dir() + "/config.cfg").c_str());
    if (GetParam().config) {
        run.write_file("config.cfg", GetParam().config);
    }
    run.start();
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 255);

    const lines boxes = run.messages();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    lines box = split(boxes[0]);
    ASSERT_EQ(box.size(), 6u) << boxes[0];
    EXPECT_EQ(box[0], "GFX problem ");
    EXPECT_EQ(box[1].rfind("ERROR:", 0), 0u) << box[1];
    EXPECT_GT(box[1].size(), std::string("ERROR:").size()) << "no reason given";
    EXPECT_EQ(lines(box.begin() + 2, box.end()), GetParam().box_fields);
    EXPECT_EQ(boxes[1], "Init error");

    lines failed_log = first_lines(started_log, 8);
    failed_log[5] = "Window made, is something wrong?1";
    EXPECT_EQ(run.log_lines(), failed_log);
}

INSTANTIATE_TEST_SUITE_P(
    cases, start_up_failure,
    testing::Values(
        // Without a file every default applies: 640 x 480 full screen at 16 bits.
        failed_start{"no_config", nullptr, {"Width:640", "Height:480", "BPP:16", "FULLSCREEN:1"}},
        // Any non-zero value means full screen, which Xvfb cannot give.
        failed_start{"fullscreen_2",
                     "[screen]\nwidth=320\nheight=240\nbpp=-1\nfullscreen=2\n",
                     {"Width:320", "Height:240", "BPP:32", "FULLSCREEN:2"}},
        // A window of no size would never appear; it must fail, not hang.
        failed_start{"zero_width",
                     "[screen]\nwidth=0\nheight=240\nbpp=-1\nfullscreen=0\n",
                     {"Width:0", "Height:240", "BPP:32", "FULLSCREEN:0"}},
        failed_start{"zero_height",
                     "[screen]\nwidth=320\nheight=0\nbpp=24\nfullscreen=0\n",
                     {"Width:320", "Height:0", "BPP:24", "FULLSCREEN:0"}},
        failed_start{"negative_width",
                     "[screen]\nwidth=-320\nheight=240\nbpp=24\nfullscreen=0\n",
                     {"Width:-320", "Height:240", "BPP:24", "FULLSCREEN:0"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Only debuglevel 1 shows the chosen mode. Its BPP field shows -1 turned into the desktop's
// depth as Allegro reports it: 32 for the test server's 24-bit screen, stored 32 bits a pixel.
struct debug_level {
    int level;
    lines boxes;
};

void PrintTo(const debug_level& debug, std::ostream* out) {
    *out << "debuglevel " << debug.level;
}

class start_up_debug_box : public testing::TestWithParam<debug_level> {};

TEST_P(start_up_debug_box, shows_the_mode_only_at_level_1) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg",
                   small_window + "[debug]\ndebuglevel=" + std::to_string(GetParam().level) + "\n");
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Timers installed")) << run.errors();
    EXPECT_EQ(run.messages(), GetParam().boxes);
    const auto end = quit_with_escape(run);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_EQ(end->status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    levels, start_up_debug_box,
    testing::Values(debug_level{1, {"Width:320\nHeight:240\nBPP:32\nFULLSCREEN:0"}},
                    debug_level{2, {}}),
    [](const auto& test) { return "level_" + std::to_string(test.param.level); });

TEST(start_up, without_a_display_says_so_on_stderr_and_ends_with_minus_1) {
    game_run run;
    run.copy_all_data();
    run.start(false);
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 255);

    const lines said = split(run.errors());
    ASSERT_EQ(said.size(), 1u) << run.errors();
    EXPECT_NE(said[0].find("no display"), std::string::npos) << said[0];
    EXPECT_EQ(run.output(), "");
    EXPECT_EQ(run.messages(), lines{});
    const lines log = run.log_lines();
    ASSERT_EQ(log.size(), 3u) << testing::PrintToString(log);
    EXPECT_EQ(log[0], "Program Started");
    EXPECT_EQ(log[1].rfind("Allegro could not start: no display", 0), 0u) << log[1];
    EXPECT_EQ(log[2], "Init ran");
}

}  // namespace
