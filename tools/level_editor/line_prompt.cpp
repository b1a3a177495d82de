/*
 * Holds a label, a text and a caret: open sets all three, key moves the caret or edits the text at
 * it, and shown draws a mark there. The caret stays between 0 and the text's length, so the erase,
 * insert and substr calls get a valid position.
 */
#include "level_editor/line_prompt.h"

#include <allegro.h>

void line_prompt::open(std::string words, std::string text) {
    label = std::move(words);
    typed = std::move(text);
    caret = typed.size();
    open_now = true;
}

line_prompt::outcome line_prompt::key(int scancode, int character) {
    switch (scancode) {
        case KEY_ENTER:
        case KEY_ENTER_PAD:
            open_now = false;
            // The text is kept, so the caller can still read it through text() once the line is
            // closed.
            return outcome::taken;
        case KEY_ESC:
            open_now = false;
            return outcome::dropped;
        case KEY_LEFT:
            caret -= caret > 0 ? 1 : 0;
            return outcome::typing;
        case KEY_RIGHT:
            caret += caret < typed.size() ? 1 : 0;
            return outcome::typing;
        case KEY_HOME:
            caret = 0;
            return outcome::typing;
        case KEY_END:
            caret = typed.size();
            return outcome::typing;
        case KEY_BACKSPACE:
            if (caret > 0) {
                // Steps back first, then erases there: in "abc" with the caret at 2, the b goes
                // and the caret is 1.
                typed.erase(--caret, 1);
            }
            return outcome::typing;
        case KEY_DEL:
            if (caret < typed.size()) {
                typed.erase(caret, 1);
            }
            return outcome::typing;
        default:
            break;
    }
    // Only what prints: the font has nothing else, and a level file's comment takes no more.
    if (character >= 0x20 && character < 0x7f && typed.size() < longest) {
        // The caret ends up after the new character; once the text holds 400, further characters
        // are ignored.
        typed.insert(caret++, 1, static_cast<char>(character));
    }
    return outcome::typing;
}

std::string line_prompt::shown() const {
    return label + typed.substr(0, caret) + "|" + typed.substr(caret);
}
