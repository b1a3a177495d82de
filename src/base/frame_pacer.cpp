#include "base/frame_pacer.h"

#include <allegro.h>

#include <algorithm>

#include "base/tick_counters.h"

namespace {
// Logic ticks a second: the budget's unit of one frame.
constexpr int ticks_per_second = 60;
}  // namespace

// The first frame is due at once, so a loop never starts on a blank window.
frame_pacer::frame_pacer(int limit_per_second)
    : limit(std::clamp(limit_per_second, 0, most)), budget(ticks_per_second) {}

void frame_pacer::count_logic_tick() {
    if (limited()) {
        // Capped just below one frame more than a tick brings: the remainder carries over (45
        // a second is three frames in four ticks) and ticks worked off after a stall bring no
        // burst of frames.
        budget = std::min(budget + limit, std::max(limit, ticks_per_second) + ticks_per_second - 1);
    }
}

bool frame_pacer::frame_due() const {
    return !limited() || budget >= ticks_per_second;
}

void frame_pacer::count_frame() {
    if (limited()) {
        budget -= ticks_per_second;
    }
}

namespace {
// The timer callbacks only count, so there is nothing to wake on: a millisecond's sleep per look
// costs next to nothing and keeps a tick's step within a millisecond of its due time.
void sleep_while_none(bool count_input) {
    while (logic_timer_var.load() == 0 && (!count_input || input_timer_var.load() == 0)) {
        rest(1);
    }
}
}  // namespace

void sleep_until_tick() {
    sleep_while_none(true);
}

void sleep_until_logic_tick() {
    sleep_while_none(false);
}
