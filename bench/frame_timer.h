#pragma once
// Times frames one by one for a benchmark: each frame's time is the benchmark's manual
// iteration time, and the median frame and the heap allocations per frame become counters.
// Every frame ends with allegro_gl_flip and glFinish, so the software renderer's work and the
// showing of the picture are inside its time.

#include <benchmark/benchmark.h>

#include <functional>

// One `frame` per iteration: counters median_ms and allocs_per_frame.
void time_frames(benchmark::State& state, const std::function<void()>& frame);

// A `played` frame, then a `floor` frame, per iteration, so that both meet the same load on
// the machine; the floor's time is the iteration time. Counters median_ms (the floor's),
// play_median_ms and ratio (play over floor median).
void time_frame_pairs(benchmark::State& state, const std::function<void()>& played,
                      const std::function<void()>& floor);
