#include <gtest/gtest.h>

#include <string>

#include "base/fixed_rate_pass.h"
#include "base/tick_counters.h"

namespace {

struct count_case {
    const char* name;
    int logic_loops_before, frames_before;
    float fps_before;
    float fps_after;
    int logic_loops_after, frames_after;
};

void PrintTo(const count_case& c, std::ostream* out) {
    *out << c.name;
}

class count_frame_case : public testing::TestWithParam<count_case> {};

TEST_P(count_frame_case, counts_the_frame_and_updates_fps_in_whole_60s) {
    logic_loops = GetParam().logic_loops_before;
    frames = GetParam().frames_before;
    fps = GetParam().fps_before;
    count_frame();
    EXPECT_EQ(fps, GetParam().fps_after);
    EXPECT_EQ(logic_loops, GetParam().logic_loops_after);
    EXPECT_EQ(frames, GetParam().frames_after);
}

// The frame counted by the call is included: frames_before + 1 frames in logic_loops steps.
INSTANTIATE_TEST_SUITE_P(
    counts, count_frame_case,
    testing::Values(count_case{"first_frame", 0, 0, 0.0f, 0.0f, 0, 1},
                    count_case{"before_60_steps_fps_is_kept", 59, 200, 120.0f, 120.0f, 59, 201},
                    count_case{"59_frames_in_60_steps_give_0", 60, 58, 60.0f, 0.0f, 0, 0},
                    count_case{"60_frames_in_60_steps_give_60", 60, 59, 0.0f, 60.0f, 0, 0},
                    count_case{"90_frames_in_60_steps_give_60", 60, 89, 0.0f, 60.0f, 0, 0},
                    count_case{"119_frames_in_60_steps_give_60", 60, 118, 0.0f, 60.0f, 0, 0},
                    count_case{"120_frames_in_60_steps_give_120", 60, 119, 0.0f, 120.0f, 0, 0},
                    count_case{"61_frames_in_61_steps_give_60", 61, 60, 0.0f, 60.0f, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Under a frame limit the figure is the frames a second, rounded, not a multiple of 60 that
// reads 0 for one frame short of a frame a step.
TEST(count_frame, exact_figure_under_a_frame_limit) {
    const struct {
        int logic_loops_before, frames_before;
        float fps_after;
    } cases[] = {
        {60, 59, 60.0f}, {60, 58, 59.0f}, {60, 29, 30.0f}, {61, 60, 60.0f}, {59, 10, 7.0f}};
    for (const auto& c : cases) {
        logic_loops = c.logic_loops_before;
        frames = c.frames_before;
        fps = 7.0f;
        count_frame(true);
        EXPECT_EQ(fps, c.fps_after) << c.frames_before + 1 << " frames in " << c.logic_loops_before;
    }
}

// A play-like loop on the pass: each logic step is counted and every frame goes to count_frame.
struct play_loop {
    void poll() {}
    void input_step() {}
    void logic_step() { ++logic_loops; }
    void frame() { count_frame(); }
    void yield() {}
    void sleep() {}
};

// Runs `steps` logic ticks, each followed by `frames_per_step` frames.
void play(int steps, int frames_per_step) {
    play_loop loop;
    for (int step = 0; step < steps; ++step) {
        logic_timer_var = 1;
        run_pass(loop);
        for (int frame = 0; frame < frames_per_step; ++frame) {
            run_pass(loop);
        }
    }
}

class frames_per_step : public testing::TestWithParam<int> {};

TEST_P(frames_per_step, fps_stays_0_until_60_steps_then_shows_the_rate) {
    logic_loops = frames = 0;
    fps = 0.0f;
    input_timer_var = 0;
    play(59, GetParam());
    EXPECT_EQ(fps, 0.0f);
    play(1, GetParam());
    EXPECT_GT(fps, 0.0f);
    // The first figure counts one frame short of the rate; from the next one it is exact.
    play(60, GetParam());
    EXPECT_EQ(fps, 60.0f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(rates, frames_per_step, testing::Values(1, 2));

TEST(tick_callbacks, each_adds_one_pending_tick) {
    logic_timer_var = 5;
    input_timer_var = 0;
    logic_timer_func();
    input_timer_func();
    input_timer_func();
    EXPECT_EQ(logic_timer_var.load(), 6);
    EXPECT_EQ(input_timer_var.load(), 2);
}

}  // namespace
