#pragma once
// One pass of a fixed-rate loop: poll, at most one input step and one logic step, and a frame
// only when no logic tick is waiting and the frame limit allows one.

#include "base/frame_pacer.h"
#include "base/tick_counters.h"

// `loop` supplies poll(), input_step(), logic_step(), frame(), yield() and sleep(). The play
// loop counts its logic steps and frames inside logic_step() and frame(). Without a limit every
// pass that runs no logic step draws and yields; with one, a pass draws only when a frame is
// due and then sleeps until the next tick.
template <typename Loop>
void run_pass(Loop& loop, frame_pacer& pacer) {
    loop.poll();
    if (input_timer_var.load() > 0) {
        loop.input_step();
        input_timer_var.fetch_sub(1);
    }
    if (logic_timer_var.load() > 0) {
        loop.logic_step();
        logic_timer_var.fetch_sub(1);
        pacer.count_logic_tick();
        return;
    }
    if (pacer.frame_due()) {
        loop.frame();
        pacer.count_frame();
    }
    if (pacer.limited()) {
        loop.sleep();
    } else {
        loop.yield();
    }
}

// A pass without a frame limit.
template <typename Loop>
void run_pass(Loop& loop) {
    frame_pacer unlimited(0);
    run_pass(loop, unlimited);
}
