// The level editor: how soon the verdict of a level like level 11, and of an open room with 7
// loose crates and the door on a ledge (bench/levels/ledge7.txt), follows an edit (off the
// display), and the editor's frame on a real OpenGL window opened by the game's own start-up,
// idle and while a search runs on the verdict's thread. Run under an X server of at least
// 800 x 600 (scripts/bench starts one), from the build's bench folder.

#include <benchmark/benchmark.h>
#include <allegro.h>
#include <alleggl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "bench_levels.h"
#include "base/tick_counters.h"
#include "frame_timer.h"
#include "level/level2.h"
#include "level_editor/editor_window.h"
#include "level_editor/live_verdict.h"
#include "level_format/level_file.h"
#include "settings/game_state.h"

namespace {

using clock_type = std::chrono::steady_clock;

level_plan level_11() {
    level_file file("level11.map");
    return level_plan::of(file.level());
}

// Level 11 with a wall cell deep in its rock turned to a block and back: an edit that leaves
// the level as hard as it was, so every search is the whole of level 11's.
level_plan edited(const level_plan& plan, bool changed) {
    level_plan next = plan;
    next.set(20, 15, changed ? block_cell : wall_cell);
    return next;
}

// The open room with 7 loose crates and the door on a ledge; its search stands for the rooms a
// designer sketches first.
level_plan ledge_room() {
    return bench_levels::read("ledge7", "heftman_editor_bench");
}

// The ledge room with a wall cell put in its top left corner, far from every way to the door, or
// taken away again.
level_plan edited_room(const level_plan& plan, bool changed) {
    level_plan next = plan;
    next.set(1, 1, changed ? wall_cell : empty_cell);
    return next;
}

// Open enough that the search runs for seconds before it gives up.
level_plan wide_open() {
    level_plan plan(40, 20);
    for (int x = 2; x < 38; x += 4) {
        plan.set(x, 18, block_cell);
    }
    plan.start = {1, 18};
    plan.door = {20, 1};
    plan.set(19, 1, wall_cell);
    plan.set(21, 1, wall_cell);
    plan.set(20, 2, wall_cell);
    return plan;
}

// The editor's aims: the verdict after an edit of a level of level 11's size within this, at the
// 95th percentile, and of the ledge room within the other.
constexpr double verdict_aim_ms = 250.0;
constexpr double room_verdict_aim_ms = 2000.0;

// The time that `share` of `times` (seconds) stay within, in milliseconds.
double percentile_ms(std::vector<double> times, double share) {
    if (times.empty()) {
        return 0.0;
    }
    std::sort(times.begin(), times.end());
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size())));
    return 1000.0 * times[std::min(times.size(), std::max<std::size_t>(at, 1)) - 1];
}

// From each edit of `plan` (`edit` with changed true and false in turn) to the verdict; with
// `mid_search`, the edit is made while the search of a wide-open level is under way, so that the
// stop of that search is inside the time. The counters give the 95th percentile and the slowest
// against `aim_ms`, and the fewest moves.
void time_verdicts(benchmark::State& state, const level_plan& plan,
                   level_plan (*edit)(const level_plan&, bool), bool mid_search, double aim_ms) {
    std::ostringstream lines;
    live_verdict verdict(lines);
    bool changed = false;
    std::vector<double> times;
    for (auto _ : state) {
        if (mid_search) {
            verdict.judge(wide_open());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        changed = !changed;
        const auto start = clock_type::now();
        verdict.judge(edit(plan, changed));
        if (!verdict.wait_settled(std::chrono::seconds(120))) {
            state.SkipWithError("no verdict in two minutes");
            break;
        }
        times.push_back(std::chrono::duration<double>(clock_type::now() - start).count());
        state.SetIterationTime(times.back());
    }
    const double p95 = percentile_ms(times, 0.95);
    state.counters["p95_ms"] = p95;
    state.counters["slowest_ms"] = percentile_ms(times, 1.0);
    state.counters["aim_ms"] = aim_ms;
    state.counters["aim_met"] = p95 <= aim_ms ? 1.0 : 0.0;
    if (!mid_search) {
        state.counters["moves"] = static_cast<double>(verdict.read().solution.size());
    }
}

void verdict_after_edit(benchmark::State& state) {
    time_verdicts(state, level_11(), edited, false, verdict_aim_ms);
}

void verdict_after_edit_mid_search(benchmark::State& state) {
    time_verdicts(state, level_11(), edited, true, verdict_aim_ms);
}

// Five edits: the 95th percentile is the slowest.
void verdict_after_room_edit(benchmark::State& state) {
    time_verdicts(state, ledge_room(), edited_room, false, room_verdict_aim_ms);
}

std::unique_ptr<editor_window> editor;

// The editor's frame with its verdict settled.
void editor_frame_idle(benchmark::State& state) {
    editor->edit_to(level_11());
    while (!editor->verdict_settled()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    time_frames(state, [] { editor->draw_frame(); });
}

// The same picture while the verdict's thread searches: level 11 edited again as soon as each
// search ends, so that one is under way all along.
void editor_frame_searching(benchmark::State& state) {
    bool changed = false;
    const level_plan plan = level_11();
    time_frames(state, [&] {
        if (editor->verdict_settled()) {
            changed = !changed;
            editor->edit_to(edited(plan, changed));
        }
        editor->draw_frame();
    });
    editor->edit_to(plan);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (FILE* f = std::fopen("editor_bench_window.cfg", "w")) {
        std::fprintf(f, "[screen]\nwidth=800\nheight=600\nbpp=-1\nfullscreen=0\n");
        std::fclose(f);
    }
    game_state settings("editor_bench_window.cfg");
    if (something_is_really_wrong) {
        std::fprintf(stderr, "heftman_editor_bench: no OpenGL window\n");
        return 1;
    }
    glAlphaFunc(GL_GREATER, 0.5f);
    if (chdir(HEFTMAN_DATA_DIR) != 0) {
        return 1;
    }
    install_tick_timers();
    benchmark::AddCustomContext("renderer",
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::ostringstream verdict_lines;
    editor = std::make_unique<editor_window>(
        level_11(), edited_file("level11.map", "level11.map", ".", {}, level_11()), verdict_lines);

    // Enough edits for a 95th percentile that is not just the slowest one.
    benchmark::RegisterBenchmark("verdict_after_edit/level11", verdict_after_edit)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
    benchmark::RegisterBenchmark("verdict_after_edit/ledge7", verdict_after_room_edit)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("verdict_after_edit_mid_search/level11",
                                 verdict_after_edit_mid_search)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("editor_frame/idle", editor_frame_idle)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor_frame/searching", editor_frame_searching)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    editor.reset();
    return 0;
}
