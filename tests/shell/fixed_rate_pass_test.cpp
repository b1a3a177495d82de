/*
 * Runs a single pass with one input tick and one logic tick pending: the trace "pil" means poll,
 * input, logic, with no frame or yield, and both counters must end at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/fixed_rate_pass.h"

namespace {

// Records the order in which a pass runs its parts.
struct recording_loop {
    std::string trace;
    void poll() { trace += 'p'; }
    void input_step() { trace += 'i'; }
    void logic_step() { trace += 'l'; }
    void frame() { trace += 'f'; }
    void yield() { trace += 'y'; }
};

TEST(fixed_rate_pass, input_first_then_logic_and_no_frame) {
    logic_timer_var = 1;
    input_timer_var = 1;
    recording_loop loop;
    run_pass(loop);
    EXPECT_EQ(loop.trace, "pil");
    EXPECT_EQ(logic_timer_var.load(), 0);
    EXPECT_EQ(input_timer_var.load(), 0);
}

}  // namespace
