#pragma once
// The game's input step (play_step) on a level of the tool's own: current_map points at that
// level only while a call runs, so the tool and the solver can hold levels of their own.

#include "player/play_step.h"

class level2;
class player;

class move_runner {
  public:
    // Runs `figure` on `level`.
    move_runner(level2& level, player& figure);

    // Place the figure on the level's start cell.
    void start();
    // Run one input step; true when the figure then stands on the door.
    bool step(move next);
    // True when the figure stands on the door.
    bool on_door() const;

  private:
    level2& level;
    player& figure;
};
