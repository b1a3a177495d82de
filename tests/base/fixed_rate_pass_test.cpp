#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/fixed_rate_pass.h"

namespace {

// Records the order in which a pass runs its parts: poll, input, logic, frame, yield, sleep.
struct recording_loop {
    std::string trace;
    std::function<void()> during_logic = [] {};
    void poll() { trace += 'p'; }
    void input_step() { trace += 'i'; }
    void logic_step() {
        trace += 'l';
        during_logic();
    }
    void frame() { trace += 'f'; }
    void yield() { trace += 'y'; }
    void sleep() { trace += 's'; }
};

struct pass_case {
    const char* name;
    int input_pending, logic_pending;
    const char* trace;
    int input_after, logic_after;
};

void PrintTo(const pass_case& c, std::ostream* out) {
    *out << c.name;
}

class one_pass : public testing::TestWithParam<pass_case> {};

TEST_P(one_pass, runs_its_steps_in_order_and_consumes_one_tick_of_each) {
    input_timer_var = GetParam().input_pending;
    logic_timer_var = GetParam().logic_pending;
    recording_loop loop;
    run_pass(loop);
    EXPECT_EQ(loop.trace, GetParam().trace);
    EXPECT_EQ(input_timer_var.load(), GetParam().input_after);
    EXPECT_EQ(logic_timer_var.load(), GetParam().logic_after);
}

INSTANTIATE_TEST_SUITE_P(
    ticks, one_pass,
    testing::Values(pass_case{"nothing_pending_draws_and_yields", 0, 0, "pfy", 0, 0},
                    pass_case{"input_only_then_frame", 1, 0, "pify", 0, 0},
                    pass_case{"logic_pending_means_no_frame", 0, 1, "pl", 0, 0},
                    pass_case{"input_before_logic", 1, 1, "pil", 0, 0},
                    pass_case{"one_tick_of_each_per_pass", 3, 4, "pil", 2, 3}),
    [](const auto& test) { return std::string(test.param.name); });

// Ticks that piled up while a slow frame was drawn are worked off one per pass, with the keys
// polled in between, before the next frame.
TEST(fixed_rate_pass, works_off_a_backlog_one_tick_per_pass) {
    input_timer_var = 1;
    logic_timer_var = 3;
    recording_loop loop;
    for (int pass = 0; pass < 4; ++pass) {
        run_pass(loop);
        loop.trace += '|';
    }
    EXPECT_EQ(loop.trace, "pil|pl|pl|pfy|");
    EXPECT_EQ(input_timer_var.load(), 0);
    EXPECT_EQ(logic_timer_var.load(), 0);
}

// The timer thread may add a tick while a step runs; it must still be there afterwards.
TEST(fixed_rate_pass, keeps_a_tick_that_arrives_during_the_step) {
    input_timer_var = 0;
    logic_timer_var = 1;
    recording_loop loop;
    loop.during_logic = [] { logic_timer_func(); };
    run_pass(loop);
    EXPECT_EQ(logic_timer_var.load(), 1);
}

}  // namespace
