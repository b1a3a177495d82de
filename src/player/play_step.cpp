#include "player/play_step.h"

#include "player/player.h"

namespace {
// Indexed by move.
constexpr char letters[] = {'L', 'R', 'U', 'D', '.'};
}  // namespace

char move_letter(move step) {
    return letters[static_cast<int>(step)];
}

bool move_of_letter(char letter, move* step) {
    for (int m = 0; m < static_cast<int>(sizeof letters); ++m) {
        if (letters[m] == letter) {
            *step = static_cast<move>(m);
            return true;
        }
    }
    return false;
}

bool play_step(player& figure, move step) {
    // Indexed by move, up to none.
    static constexpr void (player::*actions[])() = {&player::move_left, &player::move_right,
                                                    &player::move_up, &player::do_block};
    if (step != move::none) {
        (figure.*actions[static_cast<int>(step)])();
    }
    // The figure falls after every step, whether or not it moved.
    figure.do_gravity();
    return figure.check_win() != 0;
}
