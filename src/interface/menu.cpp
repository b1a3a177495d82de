#include "interface/menu.h"

#include <allegro.h>

#include "interface/key_index.h"
#include "interface/overlay_gl_state.h"

menu::menu() : font(std::make_unique<better_font>()) {}

menu::~menu() = default;

void menu::add_text(std::string message) {
    items.emplace_back(std::move(message));
    ++item_count;
}

int menu::update(int pressed) {
    // Without items there is nothing to select; the selection stays on 0.
    if (pressed == down_key && item_count > 0) {
        ++selected;
        if (selected == item_count) {
            selected = 0;
        }
    }
    if (pressed == up_key && item_count > 0) {
        if (selected == 0) {
            selected = item_count;
        }
        --selected;
    }
    if (pressed == enter_key) {
        return selected + 1;
    }
    return pressed == esc_key ? -1 : 0;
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
    const overlay_gl_state state;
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
}
