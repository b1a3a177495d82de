// Frame benchmarks on one OpenGL window opened by the game's own start-up, at the size given
// with --size=WIDTHxHEIGHT (default 800x600): the bare frame; the play frame of every shipped
// level, of a 64 by 32 stress level and of a sweep of levels made of level 11 repeated, from
// 36 by 17 to 1000 by 1000 cells, each next to its floor (the same picture sent the cheapest way);
// for the sweep also the level drawn whole, in turn with the play frame, and the largest level
// in turn with level 11 and with the 100 by 50 level; the menu frame, the
// overlay with twenty lines, and the heap allocations of a thousand play frames. Run under an X
// server of at least that size (scripts/bench starts one).

#include <benchmark/benchmark.h>
#include <allegro.h>
#include <alleggl.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "floor_frame.h"
#include "frame_timer.h"
#include "interface/menu.h"
#include "interface/text_system.h"
#include "play_scene.h"
#include "settings/game_state.h"
#include "app/game_frames.h"
#include "base/globals.h"
#include "stress_level.h"
#include "tiled_level.h"

namespace {

struct level_entry {
    std::string name;
    std::string file;
    int cells = 0;
};

// The levels of the size sweep, level 11 repeated, camera near the middle.
constexpr int sweep_sizes[][2] = {{36, 17}, {100, 50}, {200, 100}, {400, 200}, {1000, 1000}};

std::vector<unsigned char> read_back(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void bare_frame(benchmark::State& state) {
    time_frames(state, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
}

void play_frame(benchmark::State& state, const level_entry& entry) {
    play_scene scene(entry.file);
    time_frames(state, [&] { scene.draw(); });
    state.counters["cells"] = entry.cells;
    state.counters["cells_drawn"] = scene.cells_drawn();
}

// The level drawn whole, every cell, as before the cells out of view were skipped, in turn with
// the play frame: median_ms is the whole level's (the iteration time, so that the slow frame
// bounds the run), in_view_median_ms the play frame's.
void every_cell_frame(benchmark::State& state, const level_entry& entry) {
    play_scene scene(entry.file);
    scene.set_every_cell(true);
    state.counters["every_cell_cells_drawn"] = scene.cells_drawn();
    time_frame_pairs(
        state,
        [&] {
            scene.set_every_cell(false);
            scene.draw();
        },
        [&] {
            scene.set_every_cell(true);
            scene.draw();
        });
    state.counters["in_view_median_ms"] = state.counters["play_median_ms"];
    state.counters.erase("play_median_ms");
    state.counters.erase("ratio");
    state.counters["cells"] = entry.cells;
    scene.set_every_cell(false);
    state.counters["cells_drawn"] = scene.cells_drawn();
}

// The largest level's play frame in turn with a smaller one's: against level 11, as a player
// sees it, and against a level whose view is as full of cubes, so that what differs is the
// level's size alone. median_ms is the smaller level's, play_median_ms the largest's, ratio the
// largest's over the smaller's.
void against_frame(benchmark::State& state, const level_entry& entry, const level_entry& other) {
    play_scene reference(other.file);
    play_scene big(entry.file);
    time_frame_pairs(
        state, [&] { big.draw(); }, [&] { reference.draw(); });
    state.counters["cells"] = entry.cells;
    state.counters["cells_drawn"] = big.cells_drawn();
    state.counters["reference_cells_drawn"] = reference.cells_drawn();
}

// The floor next to the play frame, and whether it is the same picture, pixel for pixel.
void floor_frame_bench(benchmark::State& state, const level_entry& entry) {
    play_scene scene(entry.file);
    floor_frame floor(scene);
    scene.draw();
    const std::vector<unsigned char> played = read_back(SCREEN_W, SCREEN_H);
    floor.draw();
    const std::vector<unsigned char> floored = read_back(SCREEN_W, SCREEN_H);
    long differing = 0;
    for (std::size_t i = 0; i < played.size(); i += 3) {
        differing += std::memcmp(&played[i], &floored[i], 3) != 0;
    }
    time_frame_pairs(
        state, [&] { scene.draw(); }, [&] { floor.draw(); });
    state.counters["cells"] = entry.cells;
    state.counters["cells_drawn"] = scene.cells_drawn();
    state.counters["differing_pixels"] = static_cast<double>(differing);
}

// A thousand play frames, and the operator new calls made while drawing them.
void heap_allocations_bench(benchmark::State& state, const level_entry& entry) {
    play_scene scene(entry.file);
    const long before = heap_allocations();
    for (auto _ : state) {
        scene.draw();
        allegro_gl_flip();
    }
    glFinish();
    state.counters["allocs_per_frame"] =
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations());
}

void menu_frame(benchmark::State& state) {
    text_system overlay;
    overlay.add_text("Version 0.80 BETA");
    overlay.add_text("Heftman!");
    menu start_menu;
    for (const char* item : {"Play", "Help", "Quit"}) {
        start_menu.add_text(item);
    }
    // A second of logic ticks: the items not selected have dimmed, as a player sees them.
    for (int tick = 0; tick < 60; ++tick) {
        start_menu.update();
        overlay.update();
    }
    time_frames(state, [&] { draw_menu_frame(start_menu, overlay); });
}

void overlay_frame(benchmark::State& state) {
    text_system overlay;
    for (int line = 20; line >= 1; --line) {
        overlay.add_text("Line " + std::to_string(line) + " of twenty, all of them shown");
    }
    time_frames(state, [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay.draw();
    });
}

// level1.map to level11.map as far as they exist, in play order.
std::vector<level_entry> shipped_levels() {
    std::vector<level_entry> levels;
    for (int number = 1; number <= 11; ++number) {
        const std::string file = "level" + std::to_string(number) + ".map";
        if (std::filesystem::exists(file)) {
            levels.push_back({"level" + std::to_string(number), file});
        }
    }
    return levels;
}

int cell_count(const std::string& file) {
    push_config_state();
    set_config_file(file.c_str());
    const int cells = get_config_int(nullptr, "width", 0) * get_config_int(nullptr, "height", 0);
    pop_config_state();
    return cells;
}

bool take_size(int* argc, char** argv, int* width, int* height) {
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            if (std::sscanf(argv[i] + 7, "%dx%d", width, height) != 2) {
                return false;
            }
            std::copy(argv + i + 1, argv + *argc, argv + i);
            --*argc;
            break;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 800;
    int height = 600;
    if (!take_size(&argc, argv, &width, &height)) {
        std::fprintf(stderr, "heftman_frame_bench: --size wants WIDTHxHEIGHT\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    const std::string config = "bench_window.cfg";
    if (FILE* f = std::fopen(config.c_str(), "w")) {
        std::fprintf(f, "[screen]\nwidth=%d\nheight=%d\nbpp=-1\nfullscreen=0\n", width, height);
        std::fclose(f);
    }
    const std::string stress_file = std::filesystem::absolute("stress64x32.map");
    std::string why;
    if (!write_stress_level(stress_file, why)) {
        std::fprintf(stderr, "heftman_frame_bench: %s\n", why.c_str());
        return 1;
    }
    // The sweep's levels are written here too, from level 11 once in the data directory.
    std::vector<level_entry> sweep;
    for (const auto& size : sweep_sizes) {
        const std::string name = "sweep" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
        sweep.push_back({name, std::filesystem::absolute(name + ".map"), size[0] * size[1]});
    }
    game_state settings(config.c_str());
    if (something_is_really_wrong) {
        std::fprintf(stderr, "heftman_frame_bench: no OpenGL window of %dx%d\n", width, height);
        return 1;
    }
    glAlphaFunc(GL_GREATER, 0.5f);
    if (chdir(HEFTMAN_DATA_DIR) != 0) {
        return 1;
    }
    benchmark::AddCustomContext("window", std::to_string(width) + "x" + std::to_string(height));
    benchmark::AddCustomContext("renderer",
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    std::vector<level_entry> levels = shipped_levels();
    for (level_entry& entry : levels) {
        entry.cells = cell_count(entry.file);
    }
    const auto largest = std::max_element(
        levels.begin(), levels.end(),
        [](const level_entry& a, const level_entry& b) { return a.cells < b.cells; });
    const std::string largest_name = largest == levels.end() ? "" : largest->name;
    levels.push_back({"stress64x32", stress_file, 64 * 32});
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        if (!write_tiled_level(sweep[i].file, "level11.map", sweep_sizes[i][0], sweep_sizes[i][1],
                               why)) {
            std::fprintf(stderr, "heftman_frame_bench: %s\n", why.c_str());
            return 1;
        }
    }
    levels.insert(levels.end(), sweep.begin(), sweep.end());

    benchmark::RegisterBenchmark("bare_frame", bare_frame)->UseManualTime();
    for (const level_entry& entry : levels) {
        benchmark::RegisterBenchmark(("play_frame/" + entry.name).c_str(), play_frame, entry)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("floor_frame/" + entry.name).c_str(), floor_frame_bench,
                                     entry)
            ->UseManualTime();
    }
    for (const level_entry& entry : sweep) {
        benchmark::RegisterBenchmark(("every_cell_frame/" + entry.name).c_str(), every_cell_frame,
                                     entry)
            ->UseManualTime();
    }
    const level_entry level11{"level11", "level11.map", cell_count("level11.map")};
    for (const level_entry& other : {level11, sweep[1]}) {
        benchmark::RegisterBenchmark(
            ("against_frame/" + sweep.back().name + "/" + other.name).c_str(), against_frame,
            sweep.back(), other)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("menu_frame", menu_frame)->UseManualTime();
    benchmark::RegisterBenchmark("overlay_frame/20_lines", overlay_frame)->UseManualTime();
    for (const level_entry& entry : levels) {
        if (entry.name == largest_name || entry.name == sweep.back().name) {
            benchmark::RegisterBenchmark(("heap_allocations/" + entry.name).c_str(),
                                         heap_allocations_bench, entry)
                ->Iterations(1000);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
