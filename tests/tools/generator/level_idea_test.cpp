// A level's idea: how it gives way piece by piece over the attempts, the crates and rows it
// wants, and its words.

#include <gtest/gtest.h>

#include <string>

#include "generator/level_idea.h"

namespace {

TEST(level_idea_eased, gives_up_the_pit_then_the_ledge) {
    const level_idea idea{4, 2};
    const struct {
        int tries;
        int ledge;
        int pit;
    } cases[] = {{0, 4, 2}, {11, 4, 2}, {12, 4, 0}, {23, 4, 0}, {24, 0, 0}, {100, 0, 0}};
    for (const auto& c : cases) {
        const level_idea eased = idea.eased(c.tries, 12);
        EXPECT_EQ(eased.ledge, c.ledge) << c.tries;
        EXPECT_EQ(eased.pit, c.pit) << c.tries;
    }
    EXPECT_FALSE(idea.eased(24, 12).any());
}

TEST(level_idea_needs, crates_and_rows_as_the_pieces_want_them) {
    const struct {
        level_idea idea;
        int crates;
        int height;
        std::string words;
    } cases[] = {
        {{0, 0}, 0, 5, "Open ground"},
        {{2, 0}, 1, 7, "A ledge two rows high"},
        {{3, 0}, 3, 8, "A ledge three rows high"},
        // A stair of three is six crates without the step beside it; the shipped levels hold four.
        {{4, 0}, 4, 9, "A ledge four rows high"},
        {{2, 2}, 2, 9, "A ledge two rows high and a pit two deep to cross"},
        {{3, 2}, 4, 10, "A ledge three rows high and a pit two deep to cross"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.idea.crates(), c.crates) << c.words;
        EXPECT_EQ(c.idea.height(), c.height) << c.words;
        EXPECT_EQ(c.idea.words(), c.words);
    }
}

}  // namespace
