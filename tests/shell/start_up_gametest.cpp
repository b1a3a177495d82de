#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

using lines = std::vector<std::string>;

const std::string window_config = "[screen]\nwidth=320\nheight=240\nbpp=-1\nfullscreen=0\n";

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
    run.write_file("config.cfg", window_config);
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Timers installed")) << run.errors();
    EXPECT_EQ(first_lines(run.log_lines(), started_log.size()), started_log);

    const auto end = quit_with_escape(run);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(run.messages(), lines{});
}

}  // namespace
