// The one input step: move letters both ways, and a step as a move, then gravity, then the door
// test.

#include <gtest/gtest.h>

#include <string>

#include "level/level2.h"
#include "player/play_step.h"
#include "player/player.h"
#include "base/globals.h"

namespace {

TEST(move_letters, every_move_has_its_letter_and_back) {
    const std::string letters = "LRU D.";
    for (move m : {move::left, move::right, move::climb, move::block, move::none}) {
        move back = move::left;
        ASSERT_TRUE(move_of_letter(move_letter(m), &back));
        EXPECT_EQ(back, m);
    }
    EXPECT_EQ(std::string() + move_letter(move::left) + move_letter(move::right) +
                  move_letter(move::climb) + move_letter(move::block) + move_letter(move::none),
              "LRUD.");
}

TEST(move_letters, other_characters_are_no_moves) {
    for (char c : std::string("lrud xX\0", 8)) {
        move untouched = move::climb;
        EXPECT_FALSE(move_of_letter(c, &untouched)) << int(c);
        EXPECT_EQ(untouched, move::climb);
    }
}

// The walk off the ledge lands in the same step, and the step reports the door.
TEST(play_step, moves_then_falls_then_tests_the_door) {
    level2 level({"000", "100", "011"}, 0, 0, 1, 1);
    current_map = &level;
    player figure;
    figure.set_to_start();
    EXPECT_TRUE(play_step(figure, move::left));
    EXPECT_EQ(figure.get_x(), 1.0f);
    EXPECT_EQ(figure.get_y(), 1.0f);
    EXPECT_FALSE(play_step(figure, move::left));
    current_map = nullptr;
}

}  // namespace
