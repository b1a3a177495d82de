#pragma once
// The keys typed in the editor's window, each with the Ctrl and Shift that were held when it was
// pressed: Allegro's key buffer keeps the keys, but a key read after a slow frame would find
// Ctrl already let go, and Ctrl+Left would move the cursor instead of growing the level. One at
// a time: it takes over Allegro's keyboard callback while it lives.

class typed_keys {
  public:
    struct key {
        int scancode;
        int character;  // the character typed, 0 for none
        int shifts;     // Allegro's KB_CTRL_FLAG and KB_SHIFT_FLAG, as held at the press
    };

    typed_keys();
    ~typed_keys();
    typed_keys(const typed_keys&) = delete;
    typed_keys& operator=(const typed_keys&) = delete;

    // The next key typed; false when none is waiting.
    bool next(key& typed);
    // Forget the keys typed so far.
    void clear();
};
