#pragma once
// The game's only clock: tick counters fed by Allegro's timer thread, and the frame count of play.

#include <atomic>

// Pending ticks; the timer thread adds, the main thread consumes or resets.
extern std::atomic<int> logic_timer_var;
extern std::atomic<int> input_timer_var;
// Play only: logic steps and frames since the last fps update, and the last figure.
extern int logic_loops;
extern int frames;
extern float fps;

// Timer callbacks: add one pending tick, nothing else.
void logic_timer_func();
void input_timer_func();
// Start the logic timer (60 a second), then the input timer (20 a second).
void install_tick_timers();
// After a play frame is shown: count it and, past 59 logic steps, turn the counts into fps: a
// whole multiple of 60, or with `exact` (under a frame limit, where at most one frame a step is
// drawn and the multiple of 60 would read 0 for 59 frames) the frames a second, rounded.
void count_frame(bool exact = false);
