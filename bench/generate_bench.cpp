// The level generator, headless: a level of at least 60 fewest moves and a whole set of eleven,
// each repeated over seeds, so that the median tells more than one lucky or unlucky seed. Every
// repetition takes the next seed; the threads are the machine's, as heftman-level uses them,
// and once more on one thread, with the same seeds.

#include <benchmark/benchmark.h>
#include <allegro.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "level_tool/generate_commands.h"
#include "level_tool/generator.h"
#include "platform/platform.h"

namespace {

unsigned machine_threads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// The seeds 1, 2, 3... for each thread count, so that both counts make the same levels.
std::uint64_t next_seed(const char* what, benchmark::State& state) {
    static std::map<std::pair<std::string, long>, std::uint64_t> seeds;
    return ++seeds[{what, state.range(0)}];
}

void generate_level(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    std::size_t moves = 0;
    for (auto _ : state) {
        generator::limits until;
        until.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        until.threads = threads;
        const auto found =
            generator::make(generator::sized_for(60, next_seed("level", state)), until);
        if (!found) {
            state.SkipWithError("no level found");
            break;
        }
        moves = found->rating.moves();
    }
    state.counters["moves"] = static_cast<double>(moves);
}

void generate_set(benchmark::State& state) {
    const std::string dir = std::filesystem::temp_directory_path() /
                            ("heftman_generate_bench_" + std::to_string(getpid()));
    std::string threads = std::to_string(state.range(0));
    std::string data = HEFTMAN_DATA_DIR;
    for (auto _ : state) {
        std::string seed_text = std::to_string(next_seed("set", state));
        std::string out = dir;
        char* argv[] = {const_cast<char*>("--seed"),    seed_text.data(),
                        const_cast<char*>("-o"),        out.data(),
                        const_cast<char*>("--data"),    data.data(),
                        const_cast<char*>("--threads"), threads.data()};
        std::ostringstream printed, errors;
        if (generate_set_command(8, argv, printed, errors) != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        return 1;
    }
    platform::set_headless(true);
    for (const unsigned threads : {machine_threads(), 1u}) {
        benchmark::RegisterBenchmark("generate/level_60_moves", generate_level)
            ->Arg(threads)
            ->ArgName("threads")
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("generate/set", generate_set)
            ->Arg(threads)
            ->ArgName("threads")
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
