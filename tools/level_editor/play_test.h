#pragma once
// A play-test in the editor: the level as it stands, played from its start with the game's own
// input step (play_step) on a level of its own, so the plan is never touched. Unlike the game it
// takes moves back and starts again; or it plays a solution out, a move at a time, paused and
// stepped to and fro at will.

#include <string>
#include <vector>

#include "interface/key_index.h"
#include "level_format/level_plan.h"

class board_view;
class level2;
class player;

class play_test {
  public:
    // The play-test's keys after the game's seven (key_index.h), in the editor's watch list.
    enum extra_key : int { backspace_key = f_key + 1, restart_key, pause_key };
    // What a key did: the test goes on, the level has just been won, or Esc ended the test.
    enum class outcome { going, won, ended };

    // Play `plan` (a level made by `view`) with `figure`, which the test steers and draws; with
    // a `solution`, that is played out: Space pauses it and goes on, Right and Left step a move
    // forward or back (and pause), R plays it again, Esc ends it.
    play_test(board_view& view, const level_plan& plan, player& figure, std::string solution);

    // One of the game's input steps with the key index `pressed` (-1 for none).
    outcome input(int pressed);
    // One logic tick: the solution's next move when it is due; won when that move wins.
    outcome tick();

    level2& level() { return *played_level; }
    // Whether a solution is played out, rather than the designer's keys.
    bool replaying() const { return showing; }
    std::size_t moves_made() const { return moves.size(); }
    // The lines the editor shows over the test.
    std::vector<std::string> status() const;

  private:
    // A fresh level and figure, then the first `count` moves.
    void replay(std::size_t count);
    // The solution's next move.
    outcome show_next();

    board_view& view;
    const level_plan plan;
    player& figure;
    const bool showing;  // a solution played out
    std::string moves;   // the moves made, or the solution
    std::size_t shown = 0;
    int ticks_to_next = 0;
    bool won = false;
    bool paused = false;
    made_level played_level;
};
