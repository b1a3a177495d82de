#pragma once
// One input step of play as the game runs it, for the level tool and the solver: the key's
// action, then gravity, then the win test. Moves are written L (move_left), R (move_right),
// U (move_up), D (do_block) and . (no key).

class level2;
class player;

class move_runner {
  public:
    // Runs `figure` on `level`; current_map points at `level` only while a call runs.
    move_runner(level2& level, player& figure);

    // True for the five move characters.
    static bool is_move(char move);
    // Place the figure on the level's start cell.
    void start();
    // Run one move (a character for which is_move holds); true when the figure then stands
    // on the door.
    bool step(char move);
    // True when the figure stands on the door.
    bool on_door() const;

  private:
    level2& level;
    player& figure;
};
