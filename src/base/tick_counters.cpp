#include "base/tick_counters.h"

#include <allegro.h>

#include <cmath>

std::atomic<int> logic_timer_var{0};
std::atomic<int> input_timer_var{0};
int logic_loops = 0;
int frames = 0;
float fps = 0.0f;

void logic_timer_func() {
    logic_timer_var.fetch_add(1);
}

void input_timer_func() {
    input_timer_var.fetch_add(1);
}

void install_tick_timers() {
    install_int_ex(logic_timer_func, BPS_TO_TIMER(60));
    install_int_ex(input_timer_func, BPS_TO_TIMER(20));
}

void count_frame(bool exact) {
    ++frames;
    if (logic_loops > 59) {
        // Without `exact` the quotient is cut to a whole number first: fps moves in steps of 60.
        fps = exact
                  ? std::round(60.0f * static_cast<float>(frames) / static_cast<float>(logic_loops))
                  : static_cast<float>(60 * (frames / logic_loops));
        logic_loops = 0;
        frames = 0;
    }
}
