#pragma once
// The game's one font: "courier.dat" converted to a textured OpenGL font, printed at a 3D
// position with an opacity.

#include <string>

struct FONT;

class better_font {
  public:
    // Load and convert "courier.dat"; a message box and no font when that fails.
    better_font();
    // Logs "Font desconstuctor" and frees the converted font.
    ~better_font();
    better_font(const better_font&) = delete;
    better_font& operator=(const better_font&) = delete;

    // Print `message` unchanged at (x, y, z) with opacity `alpha` in the Allegro colour `colour`;
    // always 0. Sets no other OpenGL state.
    int display(const std::string& message, float x, float y, float z, float alpha, int colour);

    bool loaded() const { return font != nullptr; }
    // Whether the file `path` holds a font that the constructor would take (it is read whole,
    // then let go): a tool checks the font before it opens a window that needs it.
    static bool usable(const std::string& path);

  private:
    FONT* font = nullptr;
};
