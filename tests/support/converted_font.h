#pragma once
// The game's font file, data/courier.dat, converted in the open OpenGL window as the game converts
// it (a textured font, 16 high), for tests that print with it directly.

struct FONT;

class converted_font {
  public:
    // Load and convert the font; holds none when that fails.
    converted_font();
    // Frees the converted font.
    ~converted_font();
    converted_font(const converted_font&) = delete;
    converted_font& operator=(const converted_font&) = delete;

    // The converted font, or null.
    FONT* get() const { return font; }

  private:
    FONT* font = nullptr;
};
