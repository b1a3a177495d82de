#pragma once
// The set of watched keys; reports the registration index of the first key with a press due.

#include <vector>

#include "interface/button.h"

class input_system {
  public:
    // Watch `key_code` (first delay 10, repeat delay 2), behind the keys already watched.
    void add_button(int key_code);
    // Poll every button, front to back.
    void poll();
    // Update every button, front to back.
    void update();
    // Index of the first button that reports a press (the game's are named in key_index.h), or
    // -1; later buttons are not asked.
    int check_for_button();

  private:
    std::vector<button> buttons;
};
