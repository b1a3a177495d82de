// The level generator, headless, with the machine's threads as heftman-level uses them: a level
// of at least 200 fewest moves over five seeds and a whole set of eleven over three, so that the
// median tells more than one lucky or unlucky seed. Every repetition takes the next seed. The
// set reports the fewest moves of its level 11.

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
#include <tuple>
#include <utility>
#include <vector>

#include "level_tool/generate_commands.h"
#include "generator/generator.h"
#include "platform/platform.h"

namespace {

unsigned machine_threads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// The seeds 1, 2, 3... of each benchmark.
std::uint64_t next_seed(const char* what) {
    static std::map<std::string, std::uint64_t> seeds;
    return ++seeds[what];
}

void generate_level(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    std::size_t moves = 0;
    for (auto _ : state) {
        generator::limits until;
        until.deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        until.threads = threads;
        const auto found = generator::make(generator::sized_for(200, next_seed("level")), until);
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
        std::string seed_text = std::to_string(next_seed("set"));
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
        // "level11.map: moves N ..." is the last line.
        const std::string lines = printed.str();
        const std::size_t at = lines.rfind("level11.map: moves ");
        if (at != std::string::npos) {
            state.counters["level11_moves"] = std::stod(lines.substr(at + 19));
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
    const auto least = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    const auto most = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    for (const auto& [name, run, seeds] :
         {std::tuple{"generate/level_200_moves", &generate_level, 5},
          std::tuple{"generate/set", &generate_set, 3}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Arg(machine_threads())
            ->ArgName("threads")
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(seeds)
            ->ComputeStatistics("min", least)
            ->ComputeStatistics("max", most)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
