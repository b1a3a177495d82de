#include "interface/gl_printf_ex2.h"

#include <allegro.h>
#include <alleggl.h>

#include <cstdarg>

namespace {
bool gl_mode_active() {
    return gfx_driver &&
           (gfx_driver->id == GFX_OPENGL_WINDOWED || gfx_driver->id == GFX_OPENGL_FULLSCREEN);
}
}  // namespace

int allegro_gl_printf_ex2(const FONT* agl_font, float x, float y, float z, float alpha, int colour,
                          const char* format, ...) {
    if (!gl_mode_active() || !agl_font || !format) {
        return 0;
    }
    // uvszprintf cuts at the buffer's size, so a longer message prints its first 511 bytes.
    char buffer[512];
    va_list args;
    va_start(args, format);
    uvszprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    glColor4f(getr(colour) / 255.0f, getg(colour) / 255.0f, getb(colour) / 255.0f, alpha);
    // AllegroGL prints in the current colour and itself turns away fonts it did not convert.
    return allegro_gl_printf_ex(agl_font, x, y, z, "%s", buffer);
}
