#include "interface/better_font.h"

#include <allegro.h>
#include <alleggl.h>

#include <string>

#include "interface/gl_printf_ex2.h"
#include "platform/datafile_limits.h"
#include "platform/plain_file.h"
#include "platform/platform.h"
#include "base/globals.h"

namespace {
constexpr const char* font_file = "courier.dat";

// The overlay and the menu each load the font; a file that is missing for one is missing for
// both, so the player is told once until a load succeeds again.
bool failure_shown = false;

// The datafile's first object when it is a font; the datafile stays loaded for the caller.
FONT* first_font(DATAFILE* data) {
    if (!data || data[0].type != DAT_FONT) {
        return nullptr;
    }
    return static_cast<FONT*>(data[0].dat);
}
}  // namespace

better_font::better_font() {
    // Allegro would wait on a FIFO or read a device for ever, and allocate whatever the file's
    // sizes ask: such a file is a missing font.
    std::string why;
    DATAFILE* data = plain_file::check(font_file, why) && datafile_limits::fits(font_file)
                         ? load_datafile(font_file)
                         : nullptr;
    FONT* source = first_font(data);
    if (!source) {
        if (!failure_shown) {
            platform::show_message("Font problem: courier.dat is missing or holds no font");
            failure_shown = true;
        }
    } else {
        failure_shown = false;
        if (!platform::is_headless()) {
            font = allegro_gl_convert_allegro_font(source, AGL_FONT_TYPE_TEXTURED, 16.0f);
        }
    }
    if (data) {
        // The converted font keeps its own copy of the glyphs.
        unload_datafile(data);
    }
}

better_font::~better_font() {
    log_file << "Font desconstuctor" << std::endl;
    if (font) {
        allegro_gl_destroy_font(font);
    }
}

int better_font::display(const std::string& message, float x, float y, float z, float alpha,
                         int colour) {
    allegro_gl_printf_ex2(font, x, y, z, alpha, colour, "%s", message.c_str());
    return 0;
}
