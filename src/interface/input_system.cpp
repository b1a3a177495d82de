/*
 * Forwards polling and updating to a vector of buttons, where a button's position is the number
 * that check_for_button reports, so the order of add_button calls matters.
 */
#include "interface/input_system.h"

#include <cstddef>

void input_system::add_button(int key_code) {
    buttons.emplace_back(key_code, 10, 2);
}

void input_system::poll() {
    for (button& b : buttons) {
        b.poll();
    }
}

void input_system::update() {
    for (button& b : buttons) {
        b.update();
    }
}

int input_system::check_for_button() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].check_pressed()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
