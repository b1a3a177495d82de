/*
 * Keeps the messages in a deque with the newest at the front, so that a message's index is also
 * its row on the screen.
 */
#include "interface/text_system.h"

#include <allegro.h>

#include <algorithm>

#include "interface/overlay_gl_state.h"

text_system::text_system() : font(std::make_unique<better_font>()) {}

text_system::~text_system() = default;

void text_system::add_text(std::string message) {
    texts.emplace_front(std::move(message));
}

void text_system::update() {
    for (text& t : texts) {
        t.update();
    }
    // Works by exact comparison because text::update clamps a finished message to 0.0f.
    texts.erase(
        std::remove_if(texts.begin(), texts.end(), [](const text& t) { return t.alpha == 0.0f; }),
        texts.end());
}

void text_system::draw() {
    const overlay_gl_state state;
    const int white = makecol(255, 255, 255);
    for (size_t i = 0; i < texts.size(); ++i) {
        // Row 0 lies at 24.5, row 1 at 22 and row 2 at 19.5.
        const float y = static_cast<float>(24.5 - 2.5 * static_cast<double>(i));
        font->display(texts[i].str, -33.0f, y, -60.0f, texts[i].alpha, white);
    }
}

void text_system::clear() {
    texts.clear();
}
