// The fuzzers' dictionaries hold every cell digit and every picture mark in the table of kinds: a
// kind the dictionaries lack is one the fuzzer seldom writes, and so seldom tests.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level/cell_kinds.h"

namespace {

std::string dictionary(const char* name) {
    std::ifstream file(std::string(HEFTMAN_SOURCE_DIR) + "/fuzz/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(fuzz_dictionaries, hold_every_digit_and_mark_of_the_kinds) {
    const std::string level = dictionary("level.dict");
    const std::string picture = dictionary("picture.dict");
    ASSERT_FALSE(level.empty());
    ASSERT_FALSE(picture.empty());
    for (const cell_kind& kind : cell_kinds) {
        // An entry a line: the character alone in double quotes.
        EXPECT_NE(level.find(std::string("\n\"") + kind.digit + "\"\n"), std::string::npos)
            << kind.name << "'s digit " << kind.digit;
        EXPECT_NE(picture.find(std::string("\n\"") + kind.mark + "\"\n"), std::string::npos)
            << kind.name << "'s mark " << kind.mark;
    }
}

}  // namespace
