#pragma once
// The idea a level is built round, as a designer starts one: a piece of terrain laid first, that
// the rest of the level is joined round and the puzzle grows from. The door's ledge standing a
// given height over the ground before it (a stair to build), and a pit across the way (a crate
// dropped in it, or none to climb out).

#include <string>

class level_idea {
  public:
    // Rows the door's ledge stands over the ground before it; 0 when no ledge is laid.
    int ledge = 0;
    // Rows deep a pit across the way is; 0 when there is none.
    int pit = 0;

    bool any() const { return ledge > 0 || pit > 0; }
    // The crates a level built round it wants at least: a stair up the ledge (a ledge of two
    // wants one crate to step on, of three one and two stacked), and one to drop in the pit;
    // four at most, as in the shipped levels.
    int crates() const;
    // The rows a level needs to hold it: the pit dug in ground, the ledge on that, and room over
    // the ledge to climb onto it with a crate over the figure's head.
    int height() const { return ledge + pit + 5; }
    // The idea with its pieces given up one at a time as `tries` grows: after `per_piece` tries
    // the pit goes, after twice that the ledge.
    level_idea eased(int tries, int per_piece) const;
    // The terrain as a designer names it: "A ledge three rows high and a pit two deep to cross".
    std::string words() const;
};
