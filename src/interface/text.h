#pragma once
// One floating message: its line and its opacity, fading from 1 to 0.

#include <string>

class text {
  public:
    text() = default;
    explicit text(std::string message) : str(std::move(message)) {}

    // One fading step: alpha falls by 0.002, down to 0.
    void update();

    std::string str;
    float alpha = 1.0f;
};
