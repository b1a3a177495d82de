#include "support/converted_font.h"

// gtest before AllegroGL: X11, which it pulls in, defines None.
#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include <string>

converted_font::converted_font() {
    const std::string file = std::string(HEFTMAN_SOURCE_DIR) + "/data/courier.dat";
    if (DATAFILE* data = load_datafile(file.c_str())) {
        font = allegro_gl_convert_allegro_font(static_cast<FONT*>(data[0].dat),
                                               AGL_FONT_TYPE_TEXTURED, 16.0f);
        // The converted font keeps its own copy of the glyphs.
        unload_datafile(data);
    }
}

converted_font::~converted_font() {
    if (font) {
        allegro_gl_destroy_font(font);
    }
}
