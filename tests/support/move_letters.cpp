/*
 * Parses the letters one by one; a bad letter is a non-fatal failure, so the rest are still
 * parsed.
 */
#include "support/move_letters.h"

#include <gtest/gtest.h>

std::vector<move> moves_of(const std::string& letters) {
    std::vector<move> moves;
    for (char letter : letters) {
        move next = move::none;
        if (move_of_letter(letter, &next)) {
            moves.push_back(next);
        } else {
            ADD_FAILURE() << "'" << letter << "' is not a move";
        }
    }
    return moves;
}
