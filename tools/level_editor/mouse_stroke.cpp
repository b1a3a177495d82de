/*
 * Finds where a mouse stroke starts and hands out the plan from before it once, at its first
 * change.
 */
#include "level_editor/mouse_stroke.h"

bool mouse_stroke::look(int held, const level_plan& plan) {
    // Bits held now but not at the last look: from 1 to 3 leaves 2, a new press.
    const bool pressed = (held & ~buttons) != 0;
    buttons = held;
    if (pressed) {
        start = plan;
        changed = false;
    }
    return pressed;
}

const level_plan* mouse_stroke::first_change() {
    if (changed) {
        return nullptr;
    }
    changed = true;
    return &start;
}
