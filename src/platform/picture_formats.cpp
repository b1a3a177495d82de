#include "platform/picture_formats.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <dlfcn.h>
#include <loadpng.h>
#include <png.h>
#include <stb_image.h>

#include <string>

#include "platform/picture_limits.h"
#include "platform/plain_file.h"

namespace picture_formats {
namespace {

using picture_limits::bytes;
using reader = BITMAP* (*)(AL_CONST char* filename, RGB* palette);

// Allegro's own readers and the ones registered here.
const char* const extensions[] = {"bmp", "pcx", "lbm", "tga", "png", "jpg", "jpeg"};

// Empty for a path that is not a readable regular file, which no reader below is then handed.
bytes file_bytes(const char* filename) {
    std::string text;
    std::string why;
    plain_file::read(filename, text, why);
    return bytes(text.begin(), text.end());
}

// A picture read by stb_image into a 32-bit bitmap. Texels that are more than half transparent
// become the mask colour, which is what the game's masked textures turn into see-through parts;
// the bitmap then goes to the current colour depth as Allegro's own readers do.
BITMAP* load_with_stb(const bytes& content, RGB* palette) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(content.data(), static_cast<int>(content.size()),
                                                  &width, &height, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    BITMAP* bitmap = create_bitmap_ex(32, width, height);
    if (bitmap) {
        const int mask = bitmap_mask_color(bitmap);
        const unsigned char* texel = pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x, texel += 4) {
                const int colour = texel[3] < 128 ? mask : makecol32(texel[0], texel[1], texel[2]);
                _putpixel32(bitmap, x, y, colour);
            }
        }
    }
    stbi_image_free(pixels);
    if (!bitmap) {
        return nullptr;
    }
    if (palette) {
        generate_332_palette(palette);
    }
    const int depth = _color_load_depth(32, false);
    return depth == 32 ? bitmap : _fixup_loaded_bitmap(bitmap, palette, depth);
}

BITMAP* load_checked_png(AL_CONST char* filename, RGB* palette) {
    return picture_limits::png_fits(file_bytes(filename)) ? load_png(filename, palette) : nullptr;
}

// JPEG through stb_image: Allegro's JPEG add-on writes out of its buffers on a damaged file, and
// a level could crash the game with one.
BITMAP* load_jpeg(AL_CONST char* filename, RGB* palette) {
    const bytes content = file_bytes(filename);
    return picture_limits::jpeg_fits(content) ? load_with_stb(content, palette) : nullptr;
}

// Allegro's own reader `name`, the one a definition below stands in front of, handed `filename`
// only when `fits` passes the file's bytes.
BITMAP* allegros_if(const char* name, bool (*fits)(const bytes&), AL_CONST char* filename,
                    RGB* palette) {
    const auto allegros = reinterpret_cast<reader>(dlsym(RTLD_NEXT, name));
    return allegros && fits(file_bytes(filename)) ? allegros(filename, palette) : nullptr;
}

// What libpng may keep beside the pixels: a colour profile or a page of text inflated, and the
// chunks of text and unknown kinds.
constexpr png_alloc_size_t png_ancillary_bytes = 1 << 20;
constexpr png_uint_32 png_ancillary_chunks = 128;

}  // namespace

void register_all() {
    register_bitmap_file_type("png", load_checked_png, save_png);
    register_bitmap_file_type("jpg", load_jpeg, nullptr);
    register_bitmap_file_type("jpeg", load_jpeg, nullptr);
}

bool has_reader(const char* path) {
    const char* extension = get_extension(path);
    for (const char* known : extensions) {
        if (ustricmp(extension, known) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace picture_formats

// Allegro consults only the first reader registered for an extension, and its own readers are
// registered before main, so a second reader of "bmp", "pcx", "tga" or "lbm" would never be
// asked. The definitions below take the place of Allegro's in the whole program instead (Allegro
// reaches its readers through the dynamic symbol table), and hand the file on to Allegro's own
// reader once its header passes.
extern "C" BITMAP* load_bmp(AL_CONST char* filename, RGB* palette) {
    static const auto allegros =
        reinterpret_cast<picture_formats::reader>(dlsym(RTLD_NEXT, "load_bmp"));
    const picture_formats::bytes content = picture_formats::file_bytes(filename);
    if (!picture_limits::bmp_fits(content)) {
        return nullptr;
    }
    // Allegro's reader goes first, so every file it read before reads the same; it takes a
    // picture stored top row first (a negative height, never in a 12-byte header) for one of
    // exabytes and asks for them, so such a picture goes to stb_image alone.
    const bool top_row_first = content[14] != 12 && (content[25] & 0x80) != 0;
    BITMAP* bitmap = allegros && !top_row_first ? allegros(filename, palette) : nullptr;
    return bitmap ? bitmap : picture_formats::load_with_stb(content, palette);
}

extern "C" BITMAP* load_pcx(AL_CONST char* filename, RGB* palette) {
    return picture_formats::allegros_if("load_pcx", picture_limits::pcx_fits, filename, palette);
}

extern "C" BITMAP* load_tga(AL_CONST char* filename, RGB* palette) {
    return picture_formats::allegros_if("load_tga", picture_limits::tga_fits, filename, palette);
}

extern "C" BITMAP* load_lbm(AL_CONST char* filename, RGB* palette) {
    return picture_formats::allegros_if("load_lbm", picture_limits::lbm_fits, filename, palette);
}

// libpng keeps the text and unknown chunks it meets and inflates compressed text and colour
// profiles, as far as they go; loadpng makes its reading state out of reach, so this definition
// stands in front of libpng's own for the whole program and limits each reader that loadpng
// makes. A chunk over the limits is passed over with a warning: the picture still loads.
extern "C" png_structp png_create_read_struct(png_const_charp version, png_voidp error_ptr,
                                              png_error_ptr error_fn, png_error_ptr warn_fn) {
    using create = png_structp (*)(png_const_charp, png_voidp, png_error_ptr, png_error_ptr);
    static const auto libpngs =
        reinterpret_cast<create>(dlsym(RTLD_NEXT, "png_create_read_struct"));
    png_structp png = libpngs ? libpngs(version, error_ptr, error_fn, warn_fn) : nullptr;
    if (png) {
        png_set_chunk_malloc_max(png, picture_formats::png_ancillary_bytes);
        png_set_chunk_cache_max(png, picture_formats::png_ancillary_chunks);
    }
    return png;
}
