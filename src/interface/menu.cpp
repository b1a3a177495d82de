#include "interface/menu.h"

#include <allegro.h>
#include <alleggl.h>

menu::menu() : font(std::make_unique<better_font>()) {}

menu::~menu() = default;

void menu::add_text(std::string message) {
    items.emplace_back(std::move(message));
    ++item_count;
}

int menu::update(int key_index) {
    // Without items there is nothing to select; the selection stays on 0.
    if (key_index == 1 && item_count > 0) {
        ++selected;
        if (selected == item_count) {
            selected = 0;
        }
    }
    if (key_index == 0 && item_count > 0) {
        if (selected == 0) {
            selected = item_count;
        }
        --selected;
    }
    if (key_index == 4) {
        return selected + 1;
    }
    return key_index == 5 ? -1 : 0;
}

int menu::update() {
    for (int i = 0; i < item_count; ++i) {
        items[i].update();
        if (i == selected) {
            items[i].alpha = 1.0f;
        }
    }
    return 0;
}

void menu::draw() {
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const int white = makecol(255, 255, 255);
    for (int i = 0; i < item_count; ++i) {
        const menu_item& item = items[i];
        // Roughly centres the word on the vertical axis, and the column on half a row above the
        // middle whatever the number of items.
        const double x = -(static_cast<double>(item.str.size()) - 1.0) / 1.34;
        const double y = item_count * 2.5 / 2.0 - i * 2.5;
        font->display(item.str, static_cast<float>(x), static_cast<float>(y), -60.0f, item.alpha,
                      white);
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
