#pragma once
// One word of the start menu: a text that dims to a fifth of full brightness.

#include <string>

#include "interface/text.h"

class menu_item : public text {
  public:
    explicit menu_item(std::string message) : text(std::move(message)) {}

    // One dimming step: alpha falls by 0.015, down to 0.2.
    void update();
};
