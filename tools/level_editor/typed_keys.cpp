#include "level_editor/typed_keys.h"

#include <allegro.h>

#include <array>
#include <atomic>

namespace {

// The shift flags at each press, in the order Allegro buffers the keys; as long as its buffer.
std::array<std::atomic<int>, 64> held;
std::atomic<unsigned> pressed{0};  // written by Allegro's keyboard thread
std::atomic<unsigned> taken{0};    // written by the editor's

int on_press(int character, int*) {
    const unsigned at = pressed.load();
    held[at % held.size()].store(key_shifts);
    pressed.store(at + 1);
    return character;
}

}  // namespace

typed_keys::typed_keys() {
    clear();
    keyboard_ucallback = on_press;
}

typed_keys::~typed_keys() {
    keyboard_ucallback = nullptr;
}

bool typed_keys::next(key& typed) {
    if (!keypressed()) {
        return false;
    }
    const int value = readkey();
    typed.scancode = value >> 8;
    typed.character = value & 0xff;
    // Each key passes the callback before Allegro buffers it; one that came past it (none
    // should) takes the flags held now.
    const unsigned at = taken.load();
    const bool seen = at < pressed.load();
    typed.shifts = seen ? held[at % held.size()].load() : key_shifts;
    taken.store(seen ? at + 1 : at);
    // A letter typed with Ctrl comes as a control character, though X may tell of the Ctrl
    // after the letter.
    const bool letter = typed.scancode >= KEY_A && typed.scancode <= KEY_Z;
    if (letter && typed.character >= 1 && typed.character <= 26) {
        typed.shifts |= KB_CTRL_FLAG;
    }
    return true;
}

void typed_keys::clear() {
    clear_keybuf();
    taken.store(pressed.load());
}
