#include "interface/text_system.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>

text_system::text_system() : font(std::make_unique<better_font>()) {}

text_system::~text_system() = default;

void text_system::add_text(std::string message) {
    texts.emplace_front(std::move(message));
}

void text_system::update() {
    for (text& t : texts) {
        t.update();
    }
    texts.erase(
        std::remove_if(texts.begin(), texts.end(), [](const text& t) { return t.alpha == 0.0f; }),
        texts.end());
}

void text_system::draw() {
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Additive, so a fading line simply grows dimmer over whatever is behind it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const int white = makecol(255, 255, 255);
    for (size_t i = 0; i < texts.size(); ++i) {
        const float y = static_cast<float>(24.5 - 2.5 * static_cast<double>(i));
        font->display(texts[i].str, -33.0f, y, -60.0f, texts[i].alpha, white);
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void text_system::clear() {
    texts.clear();
}
