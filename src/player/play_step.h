#pragma once
// One input step of play, the same for the game, the level tool and the solver: a move, then
// gravity, then the door test, on the level in current_map.

class player;

// What a step asks of the figure: walk left or right, climb, lift or set down a block, or
// nothing (gravity alone).
enum class move { left, right, climb, block, none };

// The letter of a move in move strings and solutions: L, R, U, D, and . for none.
char move_letter(move step);
// The move written `letter`; false, with `step` untouched, for a character that is no move.
bool move_of_letter(char letter, move* step);
// Apply `step` to `figure`, then gravity; true when the figure then stands on the door.
bool play_step(player& figure, move step);
