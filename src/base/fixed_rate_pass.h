#pragma once
// One pass of a fixed-rate loop: poll, at most one input step and one logic step, and a frame
// only when no logic tick is waiting.

#include "base/tick_counters.h"

// `loop` supplies poll(), input_step(), logic_step(), frame() and yield(). The play loop counts
// its logic steps and frames inside logic_step() and frame().
template <typename Loop>
void run_pass(Loop& loop) {
    loop.poll();
    if (input_timer_var.load() > 0) {
        loop.input_step();
        input_timer_var.fetch_sub(1);
    }
    if (logic_timer_var.load() > 0) {
        loop.logic_step();
        logic_timer_var.fetch_sub(1);
        return;
    }
    loop.frame();
    loop.yield();
}
