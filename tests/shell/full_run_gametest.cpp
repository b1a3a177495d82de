// One whole game in one process, as a player goes through it: the menu, the help screen and
// back, level 1 won, level 2 left with Esc, and Esc again to quit. The sanitizer build runs this
// test to watch the game's memory all along that way.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/screen_picture.h"

namespace {

using lines = std::vector<std::string>;
using std::chrono::milliseconds;

// Long enough for an input tick (every 50 ms) to see the key, short of the auto-repeat.
constexpr milliseconds hold{100};

// Level 1 is won by one step to the left; level 2 is the shipped one.
const char* const one_step_level =
    "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
    "start_x=1\nstart_y=1\nwin_x=2\nwin_y=1\nwidth=4\nheight=3\ndata=111110011111\n";

int count(const lines& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

screen_picture shot(game_run& run) {
    const std::string path = run.dir() + "/screen.ppm";
    return screen_picture(run.screenshot(path) ? path : "");
}

// In the 640 x 480 window the overlay's rows are 24 pixels apart from y = 4, and only the help
// screen writes rows 3 to 6.
bool help_shown(game_run& run) {
    const screen_picture screen = shot(run);
    for (int row = 3; row <= 6; ++row) {
        if (screen.lit(0, 4 + 24 * row, 640, 28 + 24 * row) < 30) {
            return false;
        }
    }
    return true;
}

// The menu's words stand in the middle, 24 pixels apart from y = 204 (0 Play, 1 Help, 2 Quit);
// the selected one is drawn at least half as bright again as each of the others.
bool menu_selects(game_run& run, int item) {
    const screen_picture screen = shot(run);
    long brightness[3];
    for (int i = 0; i < 3; ++i) {
        brightness[i] = screen.brightness(290, 204 + 24 * i, 350, 228 + 24 * i);
    }
    for (int i = 0; i < 3; ++i) {
        if (i != item && 2 * brightness[item] < 3 * brightness[i]) {
            return false;
        }
    }
    return brightness[item] > 0;
}

// Press `keysym` until `effect` shows; a press can go unseen on a busy machine.
bool press_until(game_run& run, const std::string& keysym, const std::function<bool()>& effect) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!run.key(keysym, hold)) {
            return false;
        }
        if (run.wait_until(effect, milliseconds(3000))) {
            return true;
        }
    }
    return false;
}

TEST(full_run, menu_help_a_won_level_escape_and_quit) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", "[screen]\nwidth=640\nheight=480\nbpp=-1\nfullscreen=0\n");
    run.write_file("level1.map", one_step_level);
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_NE(run.window(), 0u);

    ASSERT_TRUE(press_until(run, "Down", [&] { return menu_selects(run, 1); })) << "no Help";
    ASSERT_TRUE(press_until(run, "Return", [&] { return help_shown(run); })) << "no help screen";
    ASSERT_TRUE(
        press_until(run, "Return", [&] { return count(run.log_lines(), "Starting game"); }));
    ASSERT_EQ(count(run.log_lines(), "Loading level1"), 0) << "Play was chosen instead of Help";

    ASSERT_TRUE(press_until(run, "Up", [&] { return menu_selects(run, 0); })) << "no Play";
    ASSERT_TRUE(press_until(run, "Return", [&] { return count(run.log_lines(), "Level Loaded"); }));
    ASSERT_TRUE(
        press_until(run, "Left", [&] { return count(run.log_lines(), "Loading level2") == 1; }));
    ASSERT_TRUE(run.wait_for_log_line("Level Loaded"));

    // Esc leaves the level for the menu, Esc in the menu quits.
    const auto end = run.escape_until_exit(hold, 6);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 0) << run.errors();
    EXPECT_EQ(run.messages(), lines{});
    const lines log = run.log_lines();
    EXPECT_EQ(count(log, "Starting game"), 3);
    EXPECT_EQ(count(log, "Player deconstuctor"), 2);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(lines(log.end() - 2, log.end()), (lines{"Font desconstuctor", "Font desconstuctor"}));
}

}  // namespace
