// One whole game in one process, as a player goes through it: the menu, the help screen and
// back, level 1 won, level 2 left with Esc, and Esc again to quit. The sanitizer build runs this
// test to watch the game's memory all along that way.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/game_screen.h"
#include "support/window_config.h"

namespace {

using lines = std::vector<std::string>;
using std::chrono::milliseconds;

// Long enough for an input tick (every 50 ms) to see the key, short of the auto-repeat.
constexpr milliseconds hold{100};

// Level 1 is won by one step to the left; level 2 is the shipped one.
const char* const one_step_level =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=1\nstart_y=1\nwin_x=2\nwin_y=1\nwidth=4\nheight=3\ndata=111110011111\n";

// Press `keysym` until `effect` shows; a press can go unseen on a busy machine.
bool press_until(game_run& run, const std::string& keysym, const std::function<bool()>& effect) {
    return run.press_until(keysym, hold, effect, 6, milliseconds(3000));
}

TEST(full_run, menu_help_a_won_level_escape_and_quit) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(640, 480));
    run.write_file("level1.map", one_step_level);
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_NE(run.window(), 0u);

    ASSERT_TRUE(press_until(run, "Down", [&] { return selected_item(run.picture()) == 1; }))
        << "no Help";
    ASSERT_TRUE(press_until(run, "Return", [&] { return help_shown(run.picture()); }))
        << "no help screen";
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Starting game"); }));
    ASSERT_EQ(run.log_count("Loading level1"), 0) << "Play was chosen instead of Help";

    ASSERT_TRUE(press_until(run, "Up", [&] { return selected_item(run.picture()) == 0; }))
        << "no Play";
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded"); }));
    ASSERT_TRUE(press_until(run, "Left", [&] { return run.log_count("Loading level2") == 1; }));
    ASSERT_TRUE(run.wait_for_log_line("Level Loaded"));

    // Esc leaves the level for the menu, Esc in the menu quits.
    const auto end = run.escape_until_exit(hold, 6);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 0) << run.errors();
    EXPECT_EQ(run.messages(), lines{});
    const lines log = run.log_lines();
    EXPECT_EQ(count_lines(log, "Starting game"), 3);
    EXPECT_EQ(count_lines(log, "Player deconstuctor"), 2);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(lines(log.end() - 2, log.end()), (lines{"Font desconstuctor", "Font desconstuctor"}));
}

}  // namespace
