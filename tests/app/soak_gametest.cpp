// A long run of the real game under random keys from all seven, moving between the menu, the help
// screen and play: the game must not crash, and its resident memory must settle. The run lasts
// HEFTMAN_SOAK_SECONDS (60 by default); HEFTMAN_SOAK_SEED repeats a run. Two keys would end the
// game rather than move it on, and are left out where they would: Esc in the menu, and Enter on
// "Quit".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/game_screen.h"
#include "support/window_config.h"

namespace {

using std::chrono::milliseconds;
using clock_type = std::chrono::steady_clock;

constexpr milliseconds hold{100};

unsigned long env_number(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

// Resident memory of the process in KiB, from /proc; 0 if it cannot be read.
long resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// Press `keysym` until `effect` shows; a press can go unseen on a busy machine.
bool press_until(game_run& run, const std::string& keysym, const std::function<bool()>& effect) {
    return run.press_until(keysym, hold, effect, 6, milliseconds(3000));
}

TEST(soak, random_keys_move_between_menu_help_and_play_and_memory_settles) {
    const unsigned long seed = env_number("HEFTMAN_SOAK_SEED", std::random_device{}());
    const auto length = std::chrono::seconds(env_number("HEFTMAN_SOAK_SECONDS", 60));
    // Memory at the end is compared with the most the game held in the first minute of random
    // keys (the first third of a shorter run), after it has been everywhere once.
    const auto settled = std::min<clock_type::duration>(std::chrono::seconds(60), length / 3);
    std::cout << "seed " << seed << ", " << length.count() << " s" << std::endl;
    std::mt19937 random(seed);

    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(640, 480));
    run.start();
    ASSERT_TRUE(run.wait_for_log_line("Running menu")) << run.errors();
    ASSERT_NE(run.window(), 0u);
    ASSERT_TRUE(run.wait_until([&] { return selected_item(run.picture()) == 0; })) << "no menu";
    // Every place once before the random keys, so the first minute holds what each one needs.
    const auto in_menu = [&] { return selected_item(run.picture()) >= 0; };
    ASSERT_TRUE(press_until(run, "Return", [&] { return run.log_count("Level Loaded"); }));
    ASSERT_TRUE(press_until(run, "Escape", in_menu));
    ASSERT_TRUE(press_until(run, "Down", [&] { return selected_item(run.picture()) == 1; }));
    ASSERT_TRUE(press_until(run, "Return", [&] { return help_shown(run.picture()); }));
    ASSERT_TRUE(press_until(run, "Return", in_menu));

    const char* const keys[] = {"Up", "Down", "Left", "Right", "Return", "Escape", "f"};
    const auto start = clock_type::now();
    long settled_kib = 0;
    long peak_kib = 0;
    int presses = 0;
    int help_visits = 1;
    while (clock_type::now() - start < length) {
        ASSERT_TRUE(run.running()) << "the game ended after " << presses << " keys\n"
                                   << run.errors();
        const long kib = resident_kib(run.process_id());
        peak_kib = std::max(peak_kib, kib);
        if (clock_type::now() - start < settled) {
            settled_kib = std::max(settled_kib, kib);
        }
        const std::string key = keys[std::uniform_int_distribution<int>(0, 6)(random)];
        // Where Enter and Esc lead depends on what is shown; the screen tells, and a key is
        // left out while it cannot.
        int item = -1;
        bool help = false;
        if (key == "Return" || key == "Escape") {
            const screen_picture screen = run.picture();
            item = selected_item(screen);
            help = item < 0 && help_shown(screen);
            const bool play = item < 0 && !help && level_shown(screen);
            if (!help && !play && !(key == "Return" && (item == 0 || item == 1))) {
                continue;
            }
        }
        const int loaded = run.log_count("Level Loaded");
        ASSERT_TRUE(run.key(key, hold));
        ++presses;
        // Wait for where the key leads before the next; a missed press leads nowhere.
        if (item == 0) {
            run.wait_until([&] { return run.log_count("Level Loaded") > loaded; },
                           milliseconds(5000));
        } else if (item == 1) {
            help_visits +=
                run.wait_until([&] { return help_shown(run.picture()); }, milliseconds(3000));
        } else if (key == "Escape" || (help && key == "Return")) {
            run.wait_until(in_menu, milliseconds(3000));
        }
    }
    const int levels_started = run.log_count("Level Loaded");
    const long end_kib = resident_kib(run.process_id());
    std::cout << presses << " keys, " << levels_started << " levels started, " << help_visits
              << " help screens; resident memory at most " << settled_kib << " KiB in the first "
              << std::chrono::duration_cast<std::chrono::seconds>(settled).count() << " s, "
              << end_kib << " KiB at the end, peak " << peak_kib << " KiB" << std::endl;
    EXPECT_GT(settled_kib, 0);
    EXPECT_LT(end_kib, settled_kib + settled_kib / 20) << "resident memory grew by 5% or more";

    // Back to the menu and out, as a player leaves.
    const auto end = run.escape_until_exit(hold, 8);
    ASSERT_TRUE(end) << "the game did not end";
    EXPECT_FALSE(end->signalled) << "signal " << end->status;
    EXPECT_EQ(end->status, 0) << run.errors();
}

}  // namespace
