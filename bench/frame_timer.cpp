/*
 * Runs frames under the benchmark loop, collects their times and turns them into counters once the
 * loop is over. Both entry points draw untimed warm-up frames first, then pass each measured time
 * to the benchmark and to a sample store whose memory is reserved up front. The benchmarks must be
 * registered with UseManualTime for the reported iteration time to count.
 */
#include "frame_timer.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"

namespace {

double timed_frame(const std::function<void()>& frame) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    frame();
    allegro_gl_flip();
    glFinish();
    return std::chrono::duration<double>(clock::now() - start).count();
}

// The frame times of one run, kept without allocating while the frames are drawn.
class frame_times {
  public:
    explicit frame_times(const benchmark::State& state) {
        seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    void add(double elapsed) {
        // A push beyond the reserved capacity would reallocate and be counted as the frame's own
        // allocation, so extra samples are dropped.
        if (seconds.size() < seconds.capacity()) {
            seconds.push_back(elapsed);
        }
    }
    double median_ms() {
        if (seconds.empty()) {
            return 0.0;
        }
        // Only the middle element has to be in place, so no full sort is needed. With an even
        // count this is the upper of the two middle values: of 4 samples, the third smallest.
        std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
        return seconds[seconds.size() / 2] * 1e3;
    }

  private:
    std::vector<double> seconds;
};

}  // namespace

void time_frames(benchmark::State& state, const std::function<void()>& frame) {
    frame_times times(state);
    // One frame before the clock starts: the renderer builds its code for this state once.
    timed_frame(frame);
    // Read after the reserve and the warm-up frame, so that neither is counted.
    const long allocations_before = heap_allocations();
    for (auto _ : state) {
        const double elapsed = timed_frame(frame);
        state.SetIterationTime(elapsed);
        times.add(elapsed);
    }
    // Taken before the counters are filled in, since adding them may allocate too.
    const long allocations = heap_allocations() - allocations_before;
    state.counters["median_ms"] = times.median_ms();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void time_frame_pairs(benchmark::State& state, const std::function<void()>& played,
                      const std::function<void()>& floor) {
    frame_times play_times(state);
    frame_times floor_times(state);
    timed_frame(played);
    timed_frame(floor);
    for (auto _ : state) {
        play_times.add(timed_frame(played));
        const double elapsed = timed_frame(floor);
        state.SetIterationTime(elapsed);
        floor_times.add(elapsed);
    }
    const double play_ms = play_times.median_ms();
    const double floor_ms = floor_times.median_ms();
    state.counters["median_ms"] = floor_ms;
    state.counters["play_median_ms"] = play_ms;
    // An empty run gives a floor median of 0, and the ratio is then reported as 0 instead of
    // dividing by it.
    state.counters["ratio"] = floor_ms > 0.0 ? play_ms / floor_ms : 0.0;
}
