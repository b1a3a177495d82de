// The play-test's replay of a solution: it plays on by the tick, pauses and goes on with Space,
// and steps a move on or back with the arrows, the figure where the moves so far put it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level2.h"
#include "level_editor/board_view.h"
#include "level_editor/play_test.h"
#include "player/player.h"

namespace {

// A corridor: the start at column 4, the door at column 1; three steps towards column 0.
level_plan corridor() {
    level_plan plan(6, 3);
    plan.start = {4, 1};
    plan.door = {1, 1};
    return plan;
}

// Ticks enough for the replay's next move to be due.
play_test::outcome run_ticks(play_test& trial, int ticks) {
    play_test::outcome last = play_test::outcome::going;
    for (int i = 0; i < ticks; ++i) {
        const play_test::outcome now = trial.tick();
        last = now == play_test::outcome::won ? now : last;
    }
    return last;
}

TEST(play_test, a_solution_played_out_pauses_and_steps_both_ways) {
    board_view view;
    player figure;
    play_test trial(view, corridor(), figure, "RRR");
    EXPECT_TRUE(trial.replaying());
    run_ticks(trial, 12);
    EXPECT_EQ(figure.get_x(), 3.0f);

    EXPECT_EQ(trial.input(play_test::pause_key), play_test::outcome::going);
    run_ticks(trial, 60);
    EXPECT_EQ(figure.get_x(), 3.0f) << "paused";
    EXPECT_EQ(trial.status().front(), "solution: move 1 of 3, paused");

    trial.input(right_key);
    EXPECT_EQ(figure.get_x(), 2.0f);
    trial.input(left_key);
    trial.input(left_key);
    EXPECT_EQ(figure.get_x(), 4.0f) << "back at the start";
    trial.input(left_key);
    EXPECT_EQ(trial.status().front(), "solution: move 0 of 3, paused");
    EXPECT_EQ(trial.input(right_key), play_test::outcome::going);
    EXPECT_EQ(trial.input(right_key), play_test::outcome::going);
    EXPECT_EQ(trial.input(right_key), play_test::outcome::won);
    EXPECT_EQ(figure.get_x(), 1.0f);

    // Space goes on from where it stands: back one, then on by the tick to the door.
    trial.input(left_key);
    trial.input(play_test::pause_key);
    EXPECT_EQ(run_ticks(trial, 12), play_test::outcome::won);
    EXPECT_EQ(trial.status().front(), "solution: move 3 of 3");
    EXPECT_EQ(trial.input(esc_key), play_test::outcome::ended);
}

// The player's own moves count only when they change something: a walk into the frame, a climb
// with no room and a lift with nothing in front are no moves.
TEST(play_test, counts_only_the_presses_that_change_something) {
    const struct {
        std::vector<int> presses;
        std::size_t moves;
        float x;
    } cases[] = {
        {{left_key}, 0, 4.0f},
        {{up_key, down_key}, 0, 4.0f},
        {{right_key}, 1, 3.0f},
        {{left_key, right_key, left_key, left_key}, 2, 4.0f},
        {{right_key, down_key, right_key}, 2, 2.0f},
    };
    for (const auto& c : cases) {
        board_view view;
        player figure;
        play_test trial(view, corridor(), figure, "");
        for (int pressed : c.presses) {
            trial.input(pressed);
        }
        EXPECT_EQ(trial.moves_made(), c.moves) << c.presses.size();
        EXPECT_EQ(figure.get_x(), c.x) << c.presses.size();
    }
}

}  // namespace
