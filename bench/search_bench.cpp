// The solver against the breadth-first search it replaced (the reference, kept in the tests), in
// one run so that their ratios hold on a busy machine: level 11, two 40 x 20 rooms with 7 and 11
// loose crates, a hand-made level of about 200 fewest moves, a generated one of 219, and three
// open rooms with the door on a ledge, a stair of loose crates away (bench/levels/). Each search
// runs once per repetition, the two in turn; counters: the fewest moves (0 when there is no
// answer), the states stored, the bytes the search's tables took at most, the bytes of the stored
// states and their hash table per stored state, and the outcome (0 solved, 1 unsolvable, 2 gave
// up).

#include <benchmark/benchmark.h>
#include <allegro.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench_levels.h"
#include "level/level2.h"
#include "level_format/level_plan.h"
#include "search/solver.h"
#include "platform/platform.h"
#include "support/reference_solver.h"

namespace {

struct bench_level {
    std::string name;
    level_plan plan;
};

// The reference stops where it stopped in the level tool: at five million states.
constexpr std::size_t reference_limit = 5'000'000;

int code(solver::outcome result) {
    return static_cast<int>(result);
}

int code(reference_solver::outcome result) {
    return static_cast<int>(result);
}

template <typename search_type>
void solve(benchmark::State& state, const level_plan& plan) {
    using clock = std::chrono::steady_clock;
    constexpr bool reference = std::is_same_v<search_type, reference_solver>;
    std::size_t moves = 0, states = 0, bytes = 0, state_bytes = 0;
    int outcome = 0;
    for (auto _ : state) {
        made_level level = plan.make();
        const auto start = clock::now();
        search_type search(*level);
        int result = 0;
        if constexpr (reference) {
            result = code(search.run(reference_limit));
        } else {
            result = code(search.run());
        }
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
        outcome = result;
        moves = search.moves().size();
        states = search.states();
        bytes = search.memory_used();
        state_bytes = search.state_bytes();
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["states"] = static_cast<double>(states);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_state"] =
        states ? static_cast<double>(state_bytes) / static_cast<double>(states) : 0.0;
    state.counters["outcome"] = outcome;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Level files name their bitmaps from the game's data folder.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || chdir(HEFTMAN_DATA_DIR) != 0) {
        return 1;
    }
    platform::set_headless(true);
    platform::set_message_sink([](const char*) {});
    std::vector<bench_level> levels;
    {
        level2 shipped;
        if (shipped.load("level11.map") != 0) {
            std::fprintf(stderr, "heftman_search_bench: level11.map does not load\n");
            return 1;
        }
        levels.push_back({"level11", level_plan::of(shipped)});
    }
    for (const char* name :
         {"room7", "room11", "moves200", "generated219", "ledge7", "ledge9", "uneven8"}) {
        levels.push_back({name, bench_levels::read(name, "heftman_search_bench")});
    }
    for (const bench_level& level : levels) {
        // The reference first: the new search then meets a heap the reference has used, not a
        // fresh one, as it does in the level tool.
        benchmark::RegisterBenchmark(("search/reference/" + level.name).c_str(),
                                     solve<reference_solver>, level.plan)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("search/new/" + level.name).c_str(), solve<solver>,
                                     level.plan)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
