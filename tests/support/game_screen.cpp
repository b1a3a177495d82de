/*
 * Judges which screen is up by counting lit pixels in fixed boxes of one picture. The box
 * functions give the places, and each check asks for light where words belong and, for the menu
 * and help screens, darkness around them.
 */
#include "support/game_screen.h"

#include <algorithm>

screen_rect overlay_row(int row) {
    return {0, 4 + 24 * row, 640, 28 + 24 * row};
}

screen_rect menu_item_box(int item) {
    return {290, 204 + 24 * item, 350, 228 + 24 * item};
}

screen_rect cell_box(int right, int down) {
    const int x = 320 + 58 * right;
    const int y = 240 + 58 * down;
    return {x - 15, y - 15, x + 15, y + 15};
}

int lit(const screen_picture& screen, const screen_rect& r) {
    return screen.lit(r.x0, r.y0, r.x1, r.y1);
}

int selected_item(const screen_picture& screen) {
    if (lit(screen, {0, 204, 280, 276}) != 0 || lit(screen, {360, 204, 640, 276}) != 0) {
        return -1;
    }
    // The brightest word wins only at 3/2 of each other one: 300 against 200 passes (600 < 600 is
    // false), 300 against 201 gives -1. Whole numbers avoid rounding.
    long brightness[3];
    for (int i = 0; i < 3; ++i) {
        const screen_rect r = menu_item_box(i);
        if (lit(screen, r) < 30) {
            return -1;
        }
        brightness[i] = screen.brightness(r.x0, r.y0, r.x1, r.y1);
    }
    const int best = static_cast<int>(std::max_element(brightness, brightness + 3) - brightness);
    for (int i = 0; i < 3; ++i) {
        if (i != best && 2 * brightness[best] < 3 * brightness[i]) {
            return -1;
        }
    }
    return best;
}

bool title_shown(const screen_picture& screen) {
    return lit(screen, overlay_row(0)) > 30 && lit(screen, overlay_row(1)) > 30;
}

bool help_shown(const screen_picture& screen) {
    for (int row = 0; row < 7; ++row) {
        if (lit(screen, overlay_row(row)) < 30) {
            return false;
        }
    }
    // Rows 7 and 8 span y 172 to 220, the prompt 220 to 244.
    return lit(screen, {0, overlay_row(7).y0, 640, overlay_row(8).y1}) == 0 &&
           lit(screen, overlay_row(9)) > 30 && lit(screen, {0, overlay_row(10).y0, 640, 480}) == 0;
}

bool level_shown(const screen_picture& screen) {
    // About an eighth of the 243200 pixels there.
    return lit(screen, {0, 100, 640, 480}) > 30000;
}
