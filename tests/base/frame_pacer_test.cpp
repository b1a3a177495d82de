#include <gtest/gtest.h>

#include <string>

#include "base/fixed_rate_pass.h"
#include "base/frame_pacer.h"

namespace {

// Frames drawn in one second of logic ticks by a loop that draws whenever a frame is due,
// at most `per_tick` times between two ticks (a fast machine draws many).
int frames_in_a_second(frame_pacer& pacer, int per_tick) {
    int drawn = 0;
    for (int tick = 0; tick < 60; ++tick) {
        pacer.count_logic_tick();
        for (int draw = 0; draw < per_tick && pacer.frame_due(); ++draw) {
            pacer.count_frame();
            ++drawn;
        }
    }
    return drawn;
}

struct limit_case {
    const char* name;
    int limit;
    int frames;  // in a second, on a machine that could draw 10 frames a tick
};

void PrintTo(const limit_case& c, std::ostream* out) {
    *out << c.name;
}

class frame_limit : public testing::TestWithParam<limit_case> {};

TEST_P(frame_limit, draws_at_most_the_limit_a_second) {
    frame_pacer pacer(GetParam().limit);
    // The frame due at the start is drawn before the first tick.
    ASSERT_TRUE(pacer.frame_due());
    pacer.count_frame();
    EXPECT_EQ(frames_in_a_second(pacer, 10), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    limits, frame_limit,
    testing::Values(limit_case{"none_draws_whenever_it_can", 0, 600},
                    limit_case{"negative_is_none", -5, 600},
                    limit_case{"sixty_is_one_frame_a_tick", 60, 60},
                    limit_case{"thirty_is_every_other_tick", 30, 30},
                    limit_case{"one_a_second", 1, 1},
                    limit_case{"forty_five_spreads_evenly", 45, 45},
                    limit_case{"above_the_tick_rate_draws_more_a_tick", 120, 120},
                    // Larger limits once overflowed the count of frames due and froze the
                    // picture after its first frame.
                    limit_case{"a_billion_is_the_highest_limit", 1000000000, 600},
                    limit_case{"the_largest_int_is_the_highest_limit", 2147483647, 600}),
    [](const auto& test) { return std::string(test.param.name); });

// A machine slower than the limit draws what it can; the limit never holds it back further.
TEST(frame_pacer, a_slow_machine_draws_every_frame_it_can) {
    frame_pacer pacer(60);
    EXPECT_EQ(frames_in_a_second(pacer, 1), 60);
}

// Ticks worked off after a stall bring one frame, not a burst of frames that show the same.
TEST(frame_pacer, ticks_after_a_stall_bring_one_frame) {
    frame_pacer pacer(60);
    pacer.count_frame();
    for (int tick = 0; tick < 10; ++tick) {
        pacer.count_logic_tick();
    }
    ASSERT_TRUE(pacer.frame_due());
    pacer.count_frame();
    EXPECT_FALSE(pacer.frame_due());
}

// Records a pass as the fixed-rate pass test does.
struct recording_loop {
    std::string trace;
    void poll() { trace += 'p'; }
    void input_step() { trace += 'i'; }
    void logic_step() { trace += 'l'; }
    void frame() { trace += 'f'; }
    void yield() { trace += 'y'; }
    void sleep() { trace += 's'; }
};

// With a limit a pass sleeps instead of yielding, and skips the frame until one is due.
TEST(frame_pacer, limited_passes_draw_when_due_and_sleep_between_ticks) {
    frame_pacer pacer(30);
    recording_loop loop;
    const auto pass = [&](int logic, int input) {
        logic_timer_var = logic;
        input_timer_var = input;
        run_pass(loop, pacer);
        loop.trace += '|';
    };
    pass(0, 0);  // the first frame is due at once
    pass(1, 0);  // half a frame due
    pass(0, 1);  // no frame
    pass(1, 0);  // a whole frame due
    pass(0, 0);
    EXPECT_EQ(loop.trace, "pfs|pl|pis|pl|pfs|");
}

}  // namespace
