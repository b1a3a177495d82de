// Benchmarks off the display, headless (no window, no texture uploaded): loading each shipped
// Benchmarks off the display, headless (no window, no texture uploaded): loading each shipped
// level and the largest level of the frame benchmarks' size sweep (1000 by 1000) from its file
// into the grid, one input step of each kind on a small level in memory, the solver on each
// shipped level, and the picture and font readers on the game's font and on the largest inputs
// their limits let through (and one past, which they refuse).

#include <benchmark/benchmark.h>
#include <allegro.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "level/level2.h"
#include "platform/datafile_limits.h"
#include "platform/picture_formats.h"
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

using bytes = std::string;

bytes big_endian(long long value, int count) {
    bytes out;
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
    return out;
}

// Bits of a JPEG's entropy-coded data, high bit first, a 0 stuffed after each 0xff byte.
struct bit_writer {
    bytes out;
    int held = 0;
    int count = 0;
    void put(unsigned value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            held = held << 1 | ((value >> bit) & 1);
            if (++count == 8) {
                out.push_back(static_cast<char>(held));
                if (held == 0xff) {
                    out.push_back('\0');
                }
                held = count = 0;
            }
        }
    }
    bytes done() {
        if (count > 0) {
            put((1u << (8 - count)) - 1, 8 - count);
        }
        return out;
    }
};

// A progressive JPEG of one grey channel, `side` x `side` pixels of one shade, that costs its
// reader the most for its bytes: its DC scan, then `ac_scans` scans of every AC band, each a few
// runs of empty blocks (up to 32,767 blocks a run).
bytes progressive_jpeg(int side, int ac_scans) {
    const long long blocks = static_cast<long long>((side + 7) / 8) * ((side + 7) / 8);
    bit_writer dc;
    for (long long block = 0; block < blocks; ++block) {
        dc.put(0, 1);
    }
    // The AC table's codes: 0 for a run of class 14, then 10, 110, ... for classes 0 to 13.
    bytes counts(16, '\1');
    counts[15] = 0;
    bytes symbols = "\xe0";
    for (int run_class = 0; run_class < 14; ++run_class) {
        symbols.push_back(static_cast<char>(run_class << 4));
    }
    bit_writer ac;
    for (long long left = blocks; left > 0;) {
        const long long run = std::min(left, 32767LL);
        int run_class = 0;
        while (run >> (run_class + 1)) {
            ++run_class;
        }
        const int length = run_class == 14 ? 1 : run_class + 2;
        ac.put(run_class == 14 ? 0u : (1u << length) - 2, length);
        ac.put(static_cast<unsigned>(run - (1LL << run_class)), run_class);
        left -= run;
    }
    const bytes one_code = "\1" + bytes(15, '\0');  // one code, of 1 bit
    bytes jpeg = "\xff\xd8\xff\xdb" + big_endian(67, 2) + '\0' + bytes(64, '\1') + "\xff\xc2" +
                 big_endian(11, 2) + '\x08' + big_endian(side, 2) + big_endian(side, 2) +
                 bytes("\x01\x01\x11\x00", 4) + "\xff\xc4" + big_endian(20, 2) + '\0' + one_code +
                 '\0' + "\xff\xc4" + big_endian(34, 2) + '\x10' + counts + symbols + "\xff\xda" +
                 big_endian(8, 2) + bytes("\x01\x01\x00\x00\x00\x00", 6) + dc.done();
    const bytes scan =
        "\xff\xda" + big_endian(8, 2) + bytes("\x01\x01\x00\x01\x3f\x00", 6) + ac.done();
    for (int made = 0; made < ac_scans; ++made) {
        jpeg += scan;
    }
    return jpeg + "\xff\xd9";
}

// A datafile of one font of one range of `glyphs` empty glyphs of 8 bits.
bytes empty_glyphs_font(long long glyphs) {
    bytes font = big_endian(0, 2) + big_endian(1, 2) + '\x08' + big_endian(32, 4) +
                 big_endian(32 + glyphs - 1, 4);
    font.reserve(font.size() + 4 * glyphs);
    for (long long glyph = 0; glyph < glyphs; ++glyph) {
        font += big_endian(0, 4);
    }
    const auto size = static_cast<long long>(font.size());
    return "slh.ALL." + big_endian(1, 4) + "FONT" + big_endian(size, 4) + big_endian(size, 4) +
           font;
}

std::string written(const std::string& path, const bytes& content) {
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// A picture read as the game reads a level's texture; `loads` says whether it should be.
void read_picture(benchmark::State& state, const std::string& path, bool loads) {
    for (auto _ : state) {
        BITMAP* bitmap = load_bitmap(path.c_str(), nullptr);
        if ((bitmap != nullptr) != loads) {
            state.SkipWithError(loads ? "refused" : "read");
        }
        if (bitmap) {
            destroy_bitmap(bitmap);
        }
    }
}

// A datafile read as the game reads its font: the limits first, then Allegro's reader.
void read_datafile(benchmark::State& state, const std::string& path, bool loads) {
    for (auto _ : state) {
        DATAFILE* data =
            datafile_limits::fits(path.c_str()) ? load_datafile(path.c_str()) : nullptr;
        if ((data != nullptr) != loads) {
            state.SkipWithError(loads ? "refused" : "read");
        }
        if (data) {
            unload_datafile(data);
        }
    }
}

// The inputs are written into `folder`, where the benchmark is run.
void register_readers(const std::filesystem::path& folder) {
    picture_formats::register_all();
    // 4096 x 4096 in 32 scans is the most a JPEG may ask; one scan more is refused.
    const std::string most_scans = written(folder / "most_scans.jpg", progressive_jpeg(4096, 31));
    const std::string past_scans = written(folder / "past_scans.jpg", progressive_jpeg(4096, 32));
    benchmark::RegisterBenchmark("read/jpeg_4096x4096_of_32_scans", read_picture, most_scans, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/jpeg_4096x4096_of_33_scans", read_picture, past_scans, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/font_courier", read_datafile,
                                 std::string(HEFTMAN_DATA_DIR "/courier.dat"), true)
        ->Unit(benchmark::kMillisecond);
    // Some 168 bytes of the reader's memory a glyph: as many as 64 MiB allow, and four times as
    // many.
    const std::string most_glyphs = written(folder / "most_glyphs.dat", empty_glyphs_font(390000));
    const std::string past_glyphs =
        written(folder / "past_glyphs.dat", empty_glyphs_font(4 * 390000));
    benchmark::RegisterBenchmark("read/font_of_390000_empty_glyphs", read_datafile, most_glyphs,
                                 true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/font_of_1560000_empty_glyphs", read_datafile, past_glyphs,
                                 false)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Written where the benchmark is run, not into the data directory.
    const std::filesystem::path run_folder = std::filesystem::current_path();
    const std::string largest = run_folder / "sweep1000x1000.map";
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
    register_readers(run_folder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
