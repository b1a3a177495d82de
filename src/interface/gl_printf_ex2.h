#pragma once
// AllegroGL's printing of a converted font, with the opacity given apart from the colour.

struct FONT;

// Print the formatted text at (x, y, z) in `colour`'s red, green and blue at opacity `alpha`.
// Returns the number of glyphs drawn; 0 without a GL mode, an AllegroGL font or a format.
int allegro_gl_printf_ex2(const FONT* agl_font, float x, float y, float z, float alpha, int colour,
                          const char* format, ...);
