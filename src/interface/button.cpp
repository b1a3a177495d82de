#include "interface/button.h"

#include <allegro.h>

button::button(int code, int first, int repeat)
    : key_code(code), first_delay(first), repeat_delay(repeat) {}

int button::poll() {
    if (key[key_code]) {
        pressed_now = true;
    }
    return 0;
}

int button::update() {
    if (pressed_now && held) {
        ++hold_count;
    }
    if (pressed_now && !held) {
        hold_count = 0;
        held = true;
    }
    if (!pressed_now && held) {
        hold_count = -1;
        held = false;
        reported = false;
        repeating = false;
    }
    pressed_now = false;
    return 0;
}

int button::check_pressed() {
    // A report restarts the count instead of subtracting the delay, so a late check gives one
    // report rather than a burst.
    if (repeating && hold_count >= repeat_delay) {
        hold_count = 0;
        return 1;
    }
    if (!repeating && hold_count >= first_delay && reported) {
        repeating = true;
        hold_count = 0;
        return 1;
    }
    if (!repeating && hold_count >= 0 && !reported) {
        reported = true;
        hold_count = 0;
        return 1;
    }
    return 0;
}
