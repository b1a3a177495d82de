/*
 * Dims a word from 1 to the 0.2 floor in 54 updates.
 */
#include "interface/menu_item.h"

void menu_item::update() {
    alpha = static_cast<float>(alpha - 0.015);
    if (alpha < 0.2f) {
        alpha = 0.2f;
    }
}
