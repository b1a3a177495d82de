// The line typed in the editor's status band: keys that type, move the caret and delete, and
// Enter and Esc that end it.

#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "level_editor/line_prompt.h"

namespace {

// One key press as the prompt receives it: the scancode picks caret moves and deletions, the
// character is what would be typed. Keys that type nothing in these cases carry 0 as the
// character.
struct press {
    int scancode;
    int character;
};

// Each character as its key would type it.
std::vector<press> typed(const std::string& text) {
    std::vector<press> keys;
    for (char c : text) {
        // The scancode is KEY_A whatever the letter, so these cases pass only if the text comes
        // from the character alone.
        keys.push_back({KEY_A, c});
    }
    return keys;
}

struct prompt_case {
    const char* name;
    std::string start;
    std::vector<press> keys;
    // Label and text together, with | standing at the caret: "ad" after one KEY_LEFT and then b
    // and c reads "abc|d".
    std::string shown;
};

// GoogleTest prints the parameter of a failing case through this, so it shows the name.
std::ostream& operator<<(std::ostream& out, const prompt_case& c) {
    return out << c.name;
}

const prompt_case prompt_cases[] = {
    {"types_at_the_end", "ab", typed("cd"), "idea: abcd|"},
    {"moves_the_caret_and_types_there",
     "ad",
     {{KEY_LEFT, 0}, {KEY_B, 'b'}, {KEY_C, 'c'}},
     "idea: abc|d"},
    {"home_end_backspace_and_del",
     "abc",
     {{KEY_HOME, 0}, {KEY_DEL, 0}, {KEY_END, 0}, {KEY_BACKSPACE, 0}},
     "idea: b|"},
    {"keeps_the_caret_inside",
     "ab",
     {{KEY_RIGHT, 0}, {KEY_HOME, 0}, {KEY_LEFT, 0}, {KEY_BACKSPACE, 0}},
     "idea: |ab"},
    // Control characters, and the bytes of letters the font does not have, type nothing.
    {"only_what_prints",
     "",
     {{KEY_A, 1}, {KEY_TAB, '\t'}, {KEY_A, 0xe9}, {KEY_A, 'x'}},
     "idea: x|"},
};

class prompt_keys : public testing::TestWithParam<prompt_case> {};

TEST_P(prompt_keys, edit_the_line) {
    line_prompt prompt;
    prompt.open("idea: ", GetParam().start);
    for (const press& p : GetParam().keys) {
        // Even a key that changes nothing must answer typing, so a case here cannot hold Enter or
        // Esc.
        EXPECT_EQ(prompt.key(p.scancode, p.character), line_prompt::outcome::typing);
    }
    EXPECT_EQ(prompt.shown(), GetParam().shown);
    EXPECT_TRUE(prompt.is_open());
}

// The names become parts of test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(line_prompt, prompt_keys, testing::ValuesIn(prompt_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(line_prompt, enter_takes_the_line_and_esc_lets_it_go) {
    line_prompt prompt;
    prompt.open("save as: ", "a.map");
    EXPECT_EQ(prompt.key(KEY_ENTER, '\r'), line_prompt::outcome::taken);
    EXPECT_FALSE(prompt.is_open());
    // The text must still be readable once Enter has closed the prompt.
    EXPECT_EQ(prompt.text(), "a.map");
    prompt.open("save as: ", "a.map");
    EXPECT_EQ(prompt.key(KEY_ESC, 27), line_prompt::outcome::dropped);
    EXPECT_FALSE(prompt.is_open());
}

TEST(line_prompt, takes_no_more_than_a_long_line) {
    line_prompt prompt;
    prompt.open("", std::string(399, 'a'));
    prompt.key(KEY_B, 'b');
    prompt.key(KEY_C, 'c');
    // The b brings the line to 400 characters, and the c after it is dropped.
    EXPECT_EQ(prompt.text(), std::string(399, 'a') + "b");
}

}  // namespace
