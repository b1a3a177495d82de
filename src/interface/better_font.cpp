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

// The datafile `path`, loaded, when its first object is a font; null otherwise.
DATAFILE* font_data(const char* path) {
    // Allegro would wait on a FIFO or read a device for ever, and allocate whatever the file's
    // sizes ask: such a file is a missing font.
    std::string why;
    DATAFILE* data =
        plain_file::check(path, why) && datafile_limits::fits(path) ? load_datafile(path) : nullptr;
    if (data && data[0].type != DAT_FONT) {
        unload_datafile(data);
        return nullptr;
    }
    return data;
}
}  // namespace

bool better_font::usable(const std::string& path) {
    DATAFILE* data = font_data(path.c_str());
    if (data) {
        unload_datafile(data);
    }
    return data != nullptr;
}

better_font::better_font() {
    DATAFILE* data = font_data(font_file);
    FONT* source = data ? static_cast<FONT*>(data[0].dat) : nullptr;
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
