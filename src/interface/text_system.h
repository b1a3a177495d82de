#pragma once
// The floating-text overlay: messages at the top left, newest on top, each fading out and
// dropped once fully transparent.

#include <deque>
#include <memory>
#include <string>

#include "interface/better_font.h"
#include "interface/text.h"

class text_system {
  public:
    // Empty, with a font of its own.
    text_system();
    // Frees its font (which logs "Font desconstuctor").
    ~text_system();
    text_system(const text_system&) = delete;
    text_system& operator=(const text_system&) = delete;

    // Put a new message, fully opaque, on the top row.
    void add_text(std::string message);
    // Fade every message, then drop those that reached 0.
    void update();
    // Print every message, one 2.5-unit row each from the top; leaves depth test on, blending off.
    void draw();
    // Remove every message.
    void clear();

    const std::deque<text>& get_texts() const { return texts; }

  private:
    std::deque<text> texts;
    std::unique_ptr<better_font> font;
};
