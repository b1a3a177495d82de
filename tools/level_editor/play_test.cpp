/*
 * Runs a play-test on a fresh copy of the plan, either steered by keys or playing a given solution
 * by itself. Key presses arrive through input and the clock through tick, and both advance the
 * figure with play_step. The moves so far are kept as letters, so going back means rebuilding the
 * level and replaying a shorter run of them.
 */
#include "level_editor/play_test.h"

#include "base/globals.h"
#include "level/level2.h"
#include "level_editor/board_view.h"
#include "player/play_step.h"
#include "player/player.h"

namespace {

// Ticks between two moves of a solution played out: five moves a second.
constexpr int solution_pace = 12;

// What a key index asks of the figure, as in the game: the arrows move it, any other key leaves
// it to gravity.
move move_for_key(int pressed) {
    // The key index picks the entry directly, so the arrow keys must count up from 0 in this
    // order.
    constexpr move arrow_moves[] = {move::climb, move::block, move::left, move::right};
    return pressed >= up_key && pressed <= right_key ? arrow_moves[pressed] : move::none;
}

}  // namespace

// An empty solution means the keys steer. The moves then start empty too, so either way the replay
// below only sets up the start.
play_test::play_test(board_view& maker, const level_plan& tested, player& steered,
                     std::string solution)
    : view(maker),
      plan(tested),
      figure(steered),
      showing(!solution.empty()),
      moves(std::move(solution)) {
    replay(showing ? 0 : moves.size());
}

// Leaves the level as it is after the first count moves, with shown equal to count and the wait
// for the next move started afresh.
void play_test::replay(std::size_t count) {
    played_level = view.fresh(plan);
    current_map = played_level.get();
    figure.set_facing_left(true);
    figure.set_carrying(false);
    figure.set_to_start();
    won = figure.check_win() != 0;
    ticks_to_next = solution_pace;
    for (shown = 0; shown < count; ++shown) {
        move next = move::none;
        move_of_letter(moves[shown], &next);
        won = play_step(figure, next);
    }
}

// Needs shown below moves.size(), which both callers check first.
play_test::outcome play_test::show_next() {
    current_map = played_level.get();
    move next = move::none;
    move_of_letter(moves[shown++], &next);
    won = play_step(figure, next);
    ticks_to_next = solution_pace;
    return won ? outcome::won : outcome::going;
}

play_test::outcome play_test::input(int pressed) {
    current_map = played_level.get();
    if (pressed == esc_key) {
        return outcome::ended;
    }
    if (pressed == restart_key) {
        if (!showing) {
            moves.clear();
        }
        paused = false;
        replay(0);
        return outcome::going;
    }
    if (showing) {
        if (pressed == pause_key) {
            paused = !paused;
        } else if (pressed == right_key && shown < moves.size()) {
            // Stepping by hand pauses, or tick would soon play on from here.
            paused = true;
            return show_next();
        } else if (pressed == left_key && shown > 0) {
            paused = true;
            // With 5 moves shown, this starts over and plays 4.
            replay(shown - 1);
        }
        return outcome::going;
    }
    if (pressed == backspace_key) {
        if (!moves.empty()) {
            moves.pop_back();
            replay(moves.size());
        }
        return outcome::going;
    }
    // A won level takes no more steps, but Backspace above can still take back the winning move.
    if (won) {
        return outcome::going;
    }
    // As in the game, the figure falls in every input step, a key pressed or not.
    const move next = move_for_key(pressed);
    const float x = figure.get_x();
    const float y = figure.get_y();
    const bool carrying = figure.is_carrying();
    const bool facing_left = figure.is_facing_left();
    std::vector<level2::write> writes;
    played_level->keep_journal(&writes);
    won = play_step(figure, next);
    // The journal is a local vector, so the level must let go of it before this returns.
    played_level->keep_journal(nullptr);
    // A press that changed nothing (a walk into a wall, a lift with nothing in front) is no move.
    const bool changed = !writes.empty() || figure.get_x() != x || figure.get_y() != y ||
                         figure.is_carrying() != carrying || figure.is_facing_left() != facing_left;
    if (next != move::none && changed) {
        moves += move_letter(next);
    }
    return won ? outcome::won : outcome::going;
}

play_test::outcome play_test::tick() {
    // The countdown runs only while a move is due: from 12, eleven ticks pass and the twelfth
    // plays it.
    if (!showing || paused || shown == moves.size() || --ticks_to_next > 0) {
        return outcome::going;
    }
    return show_next();
}

std::vector<std::string> play_test::status() const {
    if (showing) {
        return {"solution: move " + std::to_string(shown) + " of " + std::to_string(moves.size()) +
                    (paused ? ", paused" : ""),
                "Space pauses and goes on  Left, Right: a move back or on  R again  Esc edits"};
    }
    return {std::string(won ? "won in " : "play-test: ") + std::to_string(moves.size()) + " moves",
            "arrows move  Backspace takes back  R restarts  Esc edits"};
}
