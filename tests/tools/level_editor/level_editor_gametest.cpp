// heftman-level edit, the real program on its own X server, driven by keys and clicks: a level
// built from an empty one, its verdicts, undo and redo, saved and then checked, solved and won in
// the real game; leaving with unsaved edits; a save that fails and Save As; the idea line and
// what an edit did to the moves; the play-test. The editor writes its verdicts, changes and
// saves on standard output, which the tests wait on.

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_run.h"
#include "support/read_only_folder.h"
#include "support/tool_run.h"
#include "support/window_config.h"

namespace {

using std::chrono::milliseconds;
using lines = std::vector<std::string>;

// The editor reads typed keys from Allegro's key buffer, so no press is lost: short presses do.
constexpr milliseconds tap{40};
constexpr milliseconds tap_gap{60};
// The game itself polls its keys (see play_through_gametest.cpp).
constexpr milliseconds hold{80};
constexpr milliseconds gap{70};

lines output_lines(const game_run& run) {
    lines found;
    std::istringstream in(run.output());
    for (std::string line; std::getline(in, line);) {
        found.push_back(line);
    }
    return found;
}

// The verdicts printed so far, without "verdict: ".
lines verdicts(const game_run& run) {
    lines found;
    for (const std::string& line : output_lines(run)) {
        if (line.rfind("verdict: ", 0) == 0) {
            found.push_back(line.substr(9));
        }
    }
    return found;
}

// Wait for the `count`th verdict and return it; empty if it does not come.
std::string verdict_number(game_run& run, std::size_t count) {
    if (!run.wait_until([&] { return verdicts(run).size() >= count; })) {
        return "";
    }
    return verdicts(run)[count - 1];
}

bool printed(game_run& run, const std::string& line) {
    return run.wait_until([&] { return count_lines(output_lines(run), line) > 0; });
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

lines key_names(const std::string& moves) {
    lines keys;
    for (char step : moves) {
        keys.push_back(step == 'L' ? "Left" : step == 'R' ? "Right" : step == 'U' ? "Up" : "Down");
    }
    return keys;
}

void start_editor(game_run& run, const lines& arguments) {
    lines all{"edit"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    run.start_program(HEFTMAN_LEVEL_TOOL, {}, all);
    ASSERT_NE(run.window(), 0u) << run.errors();
}

// The camera glides to where it is sent.
constexpr milliseconds camera_rest{1500};

// The middle of the cursor's cell on the screen, found by the cursor's colour; false when the
// cursor does not show.
bool cursor_middle(game_run& run, int& x, int& y) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!run.picture().box_of(255, 217, 0, 2, x0, y0, x1, y1)) {
        return false;
    }
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
    return true;
}

TEST(level_editor, builds_a_level_that_saves_checks_solves_and_wins_in_the_game) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    start_editor(run, {"mine.map", "--width", "7", "--height", "6"});
    // The new level: the start at the bottom left, the door at the bottom right, open between.
    EXPECT_EQ(verdict_number(run, 1).rfind("won in 4 moves", 0), 0u) << run.output();

    // A wall two cells high between them, built with the keys, one cell at a time.
    ASSERT_TRUE(run.key_sequence({"w", "Right", "Right", "space"}, tap, tap_gap));
    EXPECT_EQ(verdict_number(run, 2).rfind("won in", 0), 0u) << "one cell can be climbed";
    ASSERT_TRUE(run.key_sequence({"Up", "space"}, tap, tap_gap));
    EXPECT_EQ(verdict_number(run, 3), "cannot be won");
    // The step in front of it, with the mouse: the last cell the level needs.
    ASSERT_TRUE(run.key_sequence({"Left", "Down"}, tap, tap_gap));
    std::this_thread::sleep_for(camera_rest);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(cursor_middle(run, x, y));
    ASSERT_TRUE(run.click(x, y, 1));
    const std::string won = verdict_number(run, 4);
    EXPECT_EQ(won.rfind("won in", 0), 0u) << won;
    // The right button clears it again, and undo puts it back.
    ASSERT_TRUE(run.click(x, y, 3));
    EXPECT_EQ(verdict_number(run, 5), "cannot be won");
    ASSERT_TRUE(run.key_sequence({"ctrl+z"}, tap, tap_gap));
    EXPECT_EQ(verdict_number(run, 6), won);
    // The README's picture, with the way the solution goes.
    ASSERT_TRUE(run.key_sequence({"o"}, tap, tap_gap));
    std::this_thread::sleep_for(milliseconds(500));
    run.screenshot(run.dir() + "/editor.png");
    std::system(("mkdir -p level_editor && convert '" + run.dir() +
                 "/editor.png' -crop 800x600+0+0 +repage level_editor/editor.png")
                    .c_str());

    ASSERT_TRUE(run.key_sequence({"ctrl+s"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "saved mine.map")) << run.output();
    const std::string file = run.dir() + "/mine.map";
    const tool_result check = run_tool_program("check '" + file + "'");
    EXPECT_EQ(check.status, 0) << check.out;
    const tool_result solve = run_tool_program("solve '" + file + "'");
    ASSERT_EQ(solve.status, 0) << solve.out;
    const std::string solution = solve.out.substr(9, solve.out.find('\n') - 9);
    EXPECT_EQ(won.rfind("won in " + std::to_string(solution.size()) + " moves", 0), 0u) << won;
    // The picture goes into the file as a comment, as the player sees it.
    EXPECT_NE(read_file(file).find("#   #######\n#   #.....#\n#   #.....#\n#   #..#..#\n"
                                   "#   #@##.D#\n#   #######\n"),
              std::string::npos)
        << read_file(file);

    // Undo back to the start, then redo every edit, each verdict waited for: a plan replaced
    // before its verdict settles gets no line.
    for (std::size_t n = 7; n <= 12; ++n) {
        ASSERT_TRUE(run.key_sequence({n <= 9 ? "ctrl+z" : "ctrl+y"}, tap, tap_gap));
        ASSERT_FALSE(verdict_number(run, n).empty()) << run.output();
    }
    EXPECT_EQ(verdict_number(run, 9), verdict_number(run, 1));
    EXPECT_EQ(verdict_number(run, 12), won);
    // Back where it was saved: Esc leaves at once.
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);

    // The real game plays the saved level as its first level and wins it.
    game_run game;
    game.copy_all_data();
    game.write_file("config.cfg", window_config(640, 480));
    game.write_file("level1.map", read_file(file));
    game.start();
    ASSERT_TRUE(game.press_until(
        "Return", hold, [&] { return game.log_count("Level Loaded"); }, 6, milliseconds(3000)));
    bool level_won = false;
    for (int attempt = 0; attempt < 3 && !level_won; ++attempt) {
        // Ticks that piled up while the level loaded are worked off first.
        std::this_thread::sleep_for(milliseconds(1000));
        ASSERT_TRUE(game.key_sequence(key_names(solution), hold, gap));
        level_won = game.wait_for_log_line("Loading level2", milliseconds(3000));
        if (!level_won) {
            // A press went unseen: start the level afresh from the menu.
            const int loads = game.log_count("Level Loaded");
            game.key("Escape", hold);
            game.press_until(
                "Return", hold, [&] { return game.log_count("Level Loaded") > loads; }, 6,
                milliseconds(3000));
        }
    }
    EXPECT_TRUE(level_won) << solution;
}

TEST(level_editor, asks_before_leaving_with_unsaved_edits_and_leaves_on_the_second_request) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    const std::string before = read_file(run.dir() + "/level1.map");
    start_editor(run, {"level1.map"});
    ASSERT_FALSE(verdict_number(run, 1).empty());
    ASSERT_TRUE(run.key_sequence({"b", "Up", "space"}, tap, tap_gap));
    ASSERT_FALSE(verdict_number(run, 2).empty());

    ASSERT_TRUE(run.close_window());
    ASSERT_TRUE(printed(run, "unsaved edits: asked before leaving"));
    EXPECT_FALSE(run.wait_for_exit(milliseconds(1000)).has_value()) << "left without asking";
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(read_file(run.dir() + "/level1.map"), before);
}

TEST(level_editor, a_failed_save_keeps_the_old_file_says_why_and_offers_save_as) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    // The level with what it needs in a folder of its own, which is then made read-only.
    const std::filesystem::path folder = run.dir() + "/locked";
    std::filesystem::create_directories(folder);
    for (const char* name : {"level1.map", "textures", "courier.dat"}) {
        std::filesystem::copy(run.dir() + "/" + name, folder / name,
                              std::filesystem::copy_options::recursive);
    }
    const std::string before = read_file(run.dir() + "/level1.map");
    const read_only_folder locked(folder.string());
    if (!locked.ready()) {
        GTEST_SKIP() << "no read-only bind mount here";
    }
    start_editor(run, {"locked/level1.map"});
    ASSERT_FALSE(verdict_number(run, 1).empty()) << run.errors();
    ASSERT_TRUE(run.key_sequence({"b", "Up", "space", "ctrl+s"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "not saved: locked/level1.map: Read-only file system"))
        << run.output();
    EXPECT_EQ(read_file((folder / "level1.map").string()), before);

    // Save As is open with the name: a name that cannot be written keeps the edits, and one
    // that can takes them.
    const lines clear(std::string("locked/level1.map").size(), "BackSpace");
    ASSERT_TRUE(run.key_sequence(clear, tap, tap_gap));
    ASSERT_TRUE(run.key_sequence({"n", "o", "slash", "x", "Return"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "not saved: no/x: No such file or directory")) << run.output();
    ASSERT_TRUE(run.key_sequence({"BackSpace", "BackSpace", "BackSpace", "BackSpace", "m", "i", "n",
                                  "e", "period", "m", "a", "p", "Return"},
                                 tap, tap_gap));
    ASSERT_TRUE(printed(run, "saved mine.map")) << run.output();
    const std::string saved = read_file(run.dir() + "/mine.map");
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "# idea: Walking and climbing");
    EXPECT_NE(saved, "");
    // Saved: Esc leaves at once, and the window's title names the new file.
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(count_lines(output_lines(run), "unsaved edits: asked before leaving"), 0);
    const tool_result check = run_tool_program("check '" + run.dir() + "/mine.map'");
    EXPECT_EQ(check.status, 0) << check.out;
}

// A button held still over a cell paints that cell alone, while the verdict and the last edit
// come into the band above the board: the board does not move under the pointer. The wall then
// painted with the keys on the cursor's cell takes the crate's place, so no crate is left.
TEST(level_editor, a_held_button_paints_the_cell_under_it_while_the_band_changes) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    start_editor(run, {"mine.map", "--width", "9", "--height", "7"});
    ASSERT_FALSE(verdict_number(run, 1).empty()) << run.output();
    ASSERT_TRUE(run.key_sequence({"b", "Right", "Right", "Up", "Up"}, tap, tap_gap));
    std::this_thread::sleep_for(camera_rest);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(cursor_middle(run, x, y));
    ASSERT_TRUE(run.press(x, y, 1));
    // The edit's verdict and its change line come while the button is still down.
    ASSERT_TRUE(run.wait_until([&] {
        for (const std::string& line : output_lines(run)) {
            if (line.rfind("change: ", 0) == 0) {
                return true;
            }
        }
        return false;
    })) << run.output();
    std::this_thread::sleep_for(milliseconds(400));
    ASSERT_TRUE(run.release(1));
    ASSERT_TRUE(run.key_sequence({"w", "space", "ctrl+s"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "saved mine.map")) << run.output();
    const std::string saved = read_file(run.dir() + "/mine.map");
    const std::size_t data = saved.find("\ndata");
    ASSERT_NE(data, std::string::npos) << saved;
    const std::string cells = saved.substr(data, saved.find('\n', data + 1) - data);
    EXPECT_EQ(cells.find('2'), std::string::npos) << "a crate off the cursor's cell: " << cells;
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    ASSERT_TRUE(run.wait_for_exit().has_value());
}

// Save As to a file that exists asks before replacing it, and asks again after the replace was
// declined with Esc.
TEST(level_editor, save_as_asks_again_after_a_replace_was_declined) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    const std::string other = read_file(run.dir() + "/level2.map");
    start_editor(run, {"level1.map"});
    ASSERT_FALSE(verdict_number(run, 1).empty()) << run.output();
    const lines clear(std::string("level1.map").size(), "BackSpace");
    const lines other_name{"l", "e", "v", "e", "l", "2", "period", "m", "a", "p", "Return"};
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(run.key_sequence({"ctrl+shift+s"}, tap, tap_gap));
        ASSERT_TRUE(run.key_sequence(clear, tap, tap_gap));
        ASSERT_TRUE(run.key_sequence(other_name, tap, tap_gap));
        // Asked: Esc declines.
        ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    }
    // Something the editor prints after both Save As, to know they have been handled.
    ASSERT_TRUE(run.key_sequence({"b", "Up", "space", "ctrl+s"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "saved level1.map")) << run.output();
    EXPECT_EQ(count_lines(output_lines(run), "saved level2.map"), 0) << run.output();
    EXPECT_EQ(read_file(run.dir() + "/level2.map"), other);
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    ASSERT_TRUE(run.wait_for_exit().has_value());
}

// A level in a folder without the game's data is drawn with the installed data (here the
// build's); the idea is set in the window and saved; each edit's verdict is set against the
// last one.
TEST(level_editor, gives_the_idea_and_what_each_edit_did_to_the_moves) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    std::filesystem::create_directories(run.dir() + "/own");
    start_editor(run, {"own/mine.map", "--width", "7", "--height", "6"});
    const std::string first = verdict_number(run, 1);
    ASSERT_EQ(first.rfind("won in", 0), 0u) << run.output();
    // A wall one cell high between the start and the door.
    ASSERT_TRUE(run.key_sequence({"w", "Right", "Right", "space"}, tap, tap_gap));
    const std::string second = verdict_number(run, 2);
    const auto moves = [](const std::string& verdict) {
        return verdict.substr(7, verdict.find(" moves") - 7);
    };
    ASSERT_TRUE(printed(run, "change: " + (moves(first) == moves(second)
                                               ? moves(first) + " moves, as before"
                                               : moves(first) + " -> " + moves(second) + " moves")))
        << run.output();
    // Two high: no way over.
    ASSERT_TRUE(run.key_sequence({"Up", "space"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "change: " + moves(second) + " moves -> cannot be won"))
        << run.output();

    ASSERT_TRUE(run.key_sequence({"t", "a", "space", "w", "a", "l", "l", "Return", "ctrl+s"}, tap,
                                 tap_gap));
    ASSERT_TRUE(printed(run, "saved own/mine.map")) << run.output();
    const std::string saved = read_file(run.dir() + "/own/mine.map");
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "# idea: a wall");
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);
}

TEST(level_editor, play_test_wins_takes_back_and_returns_to_the_level_as_it_was) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    const tool_result solve = run_tool_program("solve '" + run.dir() + "/level1.map'");
    ASSERT_EQ(solve.status, 0);
    const std::string solution = solve.out.substr(9, solve.out.find('\n') - 9);
    start_editor(run, {"level1.map"});
    ASSERT_EQ(verdict_number(run, 1),
              "won in " + std::to_string(solution.size()) + " moves (" +
                  solve.out.substr(solve.out.find("states ") + 7,
                                   solve.out.rfind('\n') - solve.out.find("states ") - 7) +
                  " states)");

    const auto count = [&](const std::string& line) {
        return count_lines(output_lines(run), line);
    };
    // Back to editing with Esc, which the play-test polls as the game does.
    const auto back_to_editing = [&] {
        const int edits = count("editing");
        return run.press_until(
            "Escape", hold, [&] { return count("editing") > edits; }, 3, milliseconds(2000));
    };
    // A play-test from the start: P, after Esc when one runs.
    const auto play_afresh = [&] {
        if (count("play-test") > count("editing") && !back_to_editing()) {
            return false;
        }
        const int plays = count("play-test");
        return run.key_sequence({"p"}, tap, tap_gap) &&
               run.wait_until([&] { return count("play-test") > plays; });
    };
    const std::string won = "play-test: won in " + std::to_string(solution.size()) + " moves";
    bool level_won = false;
    for (int attempt = 0; attempt < 3 && !level_won; ++attempt) {
        // A press unseen or counted twice on a busy machine spoils an attempt.
        ASSERT_TRUE(play_afresh());
        ASSERT_TRUE(run.key_sequence(key_names(solution), hold, gap));
        level_won = run.wait_until([&] { return count(won) > 0; }, milliseconds(3000));
    }
    ASSERT_TRUE(level_won) << run.output();
    // Backspace takes the last move back, and the same move wins again.
    const std::string last = key_names(solution.substr(solution.size() - 1)).front();
    bool won_again = false;
    for (int attempt = 0; attempt < 3 && !won_again; ++attempt) {
        ASSERT_TRUE(run.key("BackSpace", hold));
        std::this_thread::sleep_for(milliseconds(300));
        ASSERT_TRUE(run.key(last, hold));
        won_again = run.wait_until([&] { return count(won) > 1; }, milliseconds(2000));
    }
    EXPECT_TRUE(won_again) << run.output();

    // The shortest solution, shown: the figure plays it out.
    ASSERT_TRUE(back_to_editing());
    ASSERT_TRUE(run.key_sequence({"a"}, tap, tap_gap));
    ASSERT_TRUE(printed(run, "solution shown"));
    EXPECT_TRUE(
        printed(run, "solution played: won in " + std::to_string(solution.size()) + " moves"));
    ASSERT_TRUE(back_to_editing());
    // Nothing was edited: Esc leaves at once.
    ASSERT_TRUE(run.key_sequence({"Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(count_lines(output_lines(run), "unsaved edits: asked before leaving"), 0);
}

TEST(level_editor, saving_a_shipped_level_keeps_its_title_and_changes_only_the_edited_cell) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    const std::string before = read_file(run.dir() + "/level1.map");
    start_editor(run, {"level1.map"});
    ASSERT_FALSE(verdict_number(run, 1).empty());
    // A crate on the cell above the start.
    ASSERT_TRUE(run.key_sequence({"b", "Up", "space", "ctrl+s", "Escape"}, tap, tap_gap));
    ASSERT_TRUE(run.wait_for_exit().has_value());
    ASSERT_EQ(count_lines(output_lines(run), "saved level1.map"), 1) << run.output();

    const std::string after = read_file(run.dir() + "/level1.map");
    EXPECT_EQ(after.substr(0, after.find('\n')), before.substr(0, before.find('\n')))
        << "the title comment";
    EXPECT_NE(after.find("# Made with heftman-level edit. As the player sees it:\n"),
              std::string::npos);
    const tool_result check = run_tool_program("check '" + run.dir() + "/level1.map'");
    EXPECT_EQ(check.status, 0) << check.out;
    // Every key the same but the one cell of "data".
    const auto keys_of = [](const std::string& text) {
        lines keys;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') {
                keys.push_back(line);
            }
        }
        return keys;
    };
    const lines old_keys = keys_of(before);
    const lines new_keys = keys_of(after);
    ASSERT_EQ(old_keys.size(), new_keys.size());
    int differing = 0;
    for (std::size_t i = 0; i < old_keys.size(); ++i) {
        if (old_keys[i] != new_keys[i]) {
            ASSERT_EQ(old_keys[i].rfind("data=", 0), 0u) << old_keys[i];
            for (std::size_t c = 0; c < old_keys[i].size(); ++c) {
                differing += old_keys[i][c] != new_keys[i][c];
            }
        }
    }
    EXPECT_EQ(differing, 1);
}

TEST(level_editor, grows_and_shrinks_the_level_at_its_edges_with_the_keys) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    start_editor(run, {"grown.map", "--width", "6", "--height", "5"});
    ASSERT_FALSE(verdict_number(run, 1).empty());
    // Two columns at the left, one row at the top, then one column less at the left, each
    // verdict waited for.
    std::size_t n = 1;
    for (const char* edit : {"ctrl+Left", "ctrl+Left", "ctrl+Up", "ctrl+shift+Left"}) {
        ASSERT_TRUE(run.key_sequence({edit}, tap, tap_gap));
        ASSERT_FALSE(verdict_number(run, ++n).empty()) << run.output();
    }
    ASSERT_TRUE(run.key_sequence({"ctrl+s", "Escape"}, tap, tap_gap));
    ASSERT_TRUE(run.wait_for_exit().has_value());
    const tool_result check = run_tool_program("check '" + run.dir() + "/grown.map'");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find(": ok 7x6 start 2,4 door 5,4"), std::string::npos) << check.out;
}

TEST(level_editor, sigterm_asks_first_with_unsaved_edits_and_leaves_at_once_without) {
    game_run run;
    run.copy_all_data();
    run.write_file("config.cfg", window_config(800, 600));
    start_editor(run, {"level1.map"});
    ASSERT_FALSE(verdict_number(run, 1).empty());
    ASSERT_TRUE(run.key_sequence({"b", "Up", "space"}, tap, tap_gap));
    ASSERT_FALSE(verdict_number(run, 2).empty());
    ASSERT_TRUE(run.send_signal(SIGTERM));
    ASSERT_TRUE(printed(run, "unsaved edits: asked before leaving"));
    // Saved, a request leaves at once: here the Esc after the save.
    ASSERT_TRUE(run.key_sequence({"ctrl+s", "Escape"}, tap, tap_gap));
    const auto end = run.wait_for_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->status, 0);

    game_run untouched;
    untouched.copy_all_data();
    untouched.write_file("config.cfg", window_config(800, 600));
    start_editor(untouched, {"level1.map"});
    ASSERT_FALSE(verdict_number(untouched, 1).empty());
    ASSERT_TRUE(untouched.send_signal(SIGTERM));
    const auto left = untouched.wait_for_exit();
    ASSERT_TRUE(left.has_value()) << "hangs on SIGTERM";
    EXPECT_FALSE(left->signalled);
    EXPECT_EQ(left->status, 0);
}

}  // namespace
