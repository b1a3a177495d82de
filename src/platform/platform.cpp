#include "platform/platform.h"

#include <allegro.h>
#include <alleggl.h>

#include <string>

#include "platform/plain_file.h"

namespace platform {
namespace {
message_sink sink = nullptr;
bool headless_mode = false;
// Any non-zero name will do: nothing is drawn without a window.
constexpr unsigned headless_texture = 1;
}  // namespace

void show_message(const char* text) {
    if (sink) {
        sink(text);
        return;
    }
    allegro_message("%s", text);
}

void set_message_sink(message_sink new_sink) {
    sink = new_sink;
}

void set_headless(bool headless) {
    headless_mode = headless;
}

bool is_headless() {
    return headless_mode;
}

unsigned make_texture(BITMAP* bitmap) {
    if (!bitmap) {
        return 0;
    }
    return headless_mode ? headless_texture : allegro_gl_make_texture(bitmap);
}

unsigned make_masked_texture(BITMAP* bitmap) {
    if (!bitmap) {
        return 0;
    }
    return headless_mode ? headless_texture : allegro_gl_make_masked_texture(bitmap);
}

int texture_from_file(const char* path, bool masked, unsigned* name) {
    // Allegro's readers would wait on a FIFO and read a device for ever; such a path is as good
    // as a missing picture.
    std::string why;
    BITMAP* bitmap = plain_file::check(path, why) ? load_bitmap(path, nullptr) : nullptr;
    *name = masked ? make_masked_texture(bitmap) : make_texture(bitmap);
    if (!bitmap) {
        return 1;
    }
    destroy_bitmap(bitmap);
    return *name == 0 ? 2 : 0;
}

void delete_texture(unsigned name) {
    if (headless_mode || name == 0) {
        return;
    }
    GLuint gl_name = name;
    glDeleteTextures(1, &gl_name);
}

}  // namespace platform
