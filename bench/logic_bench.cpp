// Benchmarks off the display, headless (no window, no texture uploaded): loading each shipped
// Benchmarks off the display, headless (no window, no texture uploaded): loading each shipped
// level and the largest level of the frame benchmarks' size sweep (1000 by 1000) from its file
// into the grid, one input step of each kind on a small level in memory, and the solver on each
// shipped level.

#include <benchmark/benchmark.h>
#include <allegro.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level/level2.h"
#include "search/solver.h"
#include "platform/platform.h"
#include "player/play_step.h"
#include "player/player.h"
#include "base/globals.h"
#include "tiled_level.h"

namespace {

void load_level(benchmark::State& state, const std::string& file) {
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        level2 level;
        const auto start = clock::now();
        benchmark::DoNotOptimize(level.load(file.c_str()));
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
    }
}

// One input step on a small level, as the game runs it: rows of cell digits (column 0 first),
// the figure's cell and state, and the move.
struct move_case {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    bool facing_left, carrying;
    move step;
};

const std::vector<move_case>& move_cases() {
    static const std::vector<move_case> cases = {
        {"walk", {"11111", "10001", "10001", "11111"}, 2, 2, true, false, move::left},
        {"turn_at_wall", {"11111", "10001", "11001", "11111"}, 2, 2, true, false, move::right},
        {"climb", {"11111", "10001", "10011", "11111"}, 2, 2, true, false, move::climb},
        {"lift", {"11111", "10001", "10021", "11111"}, 2, 2, true, false, move::block},
        {"walk_carrying", {"11111", "10201", "10001", "11111"}, 2, 2, true, true, move::left},
        {"set_down", {"11111", "10201", "10011", "11111"}, 2, 2, true, true, move::block},
        {"drop_down_column",
         {"11111", "10201", "10001", "11101", "11101", "11111"},
         2,
         2,
         true,
         true,
         move::block},
        {"fall_three_rows",
         {"11111", "10001", "10001", "10001", "10001", "11111"},
         2,
         1,
         true,
         false,
         move::none},
    };
    return cases;
}

// Each iteration puts the figure and the cells the move changes back first; that costs a
// few stores next to the move itself.
void one_move(benchmark::State& state, const move_case& c) {
    auto level = std::make_unique<level2>(c.rows, c.x, c.y, -1, -1);
    current_map = level.get();
    player figure;
    auto place = [&] {
        figure.set_x(static_cast<float>(c.x));
        figure.set_y(static_cast<float>(c.y));
        figure.set_facing_left(c.facing_left);
        figure.set_carrying(c.carrying);
    };
    struct cell {
        int x, y, code;
    };
    std::vector<cell> before;
    for (int y = 0; y < level->get_height(); ++y) {
        for (int x = 0; x < level->get_width(); ++x) {
            before.push_back({x, y, level->check_cord(x, y)});
        }
    }
    place();
    play_step(figure, c.step);
    std::vector<cell> changed;
    for (const cell& k : before) {
        if (level->check_cord(k.x, k.y) != k.code) {
            changed.push_back(k);
        }
    }
    if (changed.empty() && figure.get_x() == c.x && figure.get_y() == c.y &&
        figure.is_facing_left() == c.facing_left) {
        state.SkipWithError("the move does nothing on its level");
    }
    for (auto _ : state) {
        for (const cell& k : changed) {
            level->set_cord(k.x, k.y, k.code);
        }
        place();
        play_step(figure, c.step);
        benchmark::ClobberMemory();
    }
    current_map = nullptr;
}

// A whole search for the fewest moves, from the level as loaded, with the level tool's own
// memory limit; counters: the states it stored and states per second.
void solve_level(benchmark::State& state, const std::string& file) {
    level2 level;
    level.load(file.c_str());
    std::size_t states = 0;
    for (auto _ : state) {
        solver search(level);
        if (search.run() != solver::outcome::solved) {
            state.SkipWithError("the solver found no solution");
            break;
        }
        states = search.states();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Written where the benchmark is run, not into the data directory.
    const std::string largest = std::filesystem::absolute("sweep1000x1000.map");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || chdir(HEFTMAN_DATA_DIR) != 0) {
        return 1;
    }
    platform::set_headless(true);
    platform::set_message_sink([](const char*) {});
    std::vector<std::string> levels;
    for (int number = 1; number <= 11; ++number) {
        const std::string name = "level" + std::to_string(number);
        if (std::filesystem::exists(name + ".map")) {
            levels.push_back(name);
        }
    }
    for (const std::string& name : levels) {
        benchmark::RegisterBenchmark(("load_level/" + name).c_str(), load_level, name + ".map")
            ->UseManualTime();
    }
    std::string why;
    if (!write_tiled_level(largest, "level11.map", 1000, 1000, why)) {
        std::fprintf(stderr, "heftman_logic_bench: %s\n", why.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("load_level/sweep1000x1000", load_level, largest)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const move_case& c : move_cases()) {
        benchmark::RegisterBenchmark((std::string("move/") + c.name).c_str(), one_move, c);
    }
    for (const std::string& name : levels) {
        benchmark::RegisterBenchmark(("solve/" + name).c_str(), solve_level, name + ".map")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
