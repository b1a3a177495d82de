#include "platform/picture_formats.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <dlfcn.h>
#include <loadpng.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/plain_file.h"

namespace picture_formats {
namespace {

using bytes = std::vector<unsigned char>;
using reader = BITMAP* (*)(AL_CONST char* filename, RGB* palette);

// Allegro's own readers and the ones registered here.
const char* const extensions[] = {"bmp", "pcx", "lbm", "tga", "png", "jpg", "jpeg"};

// A few header bytes can promise any size, and the readers allocate for the promise before they
// read a pixel: a 60-byte file could ask for gigabytes. 16 megapixels (4096 x 4096) is far beyond
// any texture of this game.
constexpr long long max_pixels = 1LL << 24;

// Empty for a path that is not a readable regular file, which no reader below is then handed.
bytes file_bytes(const char* filename) {
    std::string text;
    std::string why;
    plain_file::read(filename, text, why);
    return bytes(text.begin(), text.end());
}

bool size_fits(long long width, long long height) {
    return width > 0 && height > 0 && width * height <= max_pixels;
}

// PNG and JPEG: the size from the header as stb_image reads it, without decoding.
bool header_fits(const bytes& content) {
    int width = 0;
    int height = 0;
    int channels = 0;
    return stbi_info_from_memory(content.data(), static_cast<int>(content.size()), &width, &height,
                                 &channels) &&
           size_fits(width, height);
}

long long little_endian(const bytes& content, std::size_t at, int count) {
    unsigned long long value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | content[at + i];
    }
    return static_cast<long long>(value);
}

// BMP: every variant keeps width and height at the same place after the header's own size, RLE
// ones too (which stb_image does not read); OS/2's 12-byte header has them in 16 bits. A negative
// height is a picture stored top row first.
bool bmp_header_fits(const bytes& content) {
    if (content.size() < 26 || content[0] != 'B' || content[1] != 'M') {
        return false;
    }
    if (little_endian(content, 14, 4) == 12) {
        return size_fits(little_endian(content, 18, 2), little_endian(content, 20, 2));
    }
    const auto height = static_cast<std::int32_t>(little_endian(content, 22, 4));
    return size_fits(static_cast<std::int32_t>(little_endian(content, 18, 4)),
                     std::llabs(static_cast<long long>(height)));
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
    return header_fits(file_bytes(filename)) ? load_png(filename, palette) : nullptr;
}

// JPEG through stb_image: Allegro's JPEG add-on writes out of its buffers on a damaged file, and
// a level could crash the game with one.
BITMAP* load_jpeg(AL_CONST char* filename, RGB* palette) {
    const bytes content = file_bytes(filename);
    const bool is_jpeg = content.size() > 2 && content[0] == 0xff && content[1] == 0xd8;
    return is_jpeg && header_fits(content) ? load_with_stb(content, palette) : nullptr;
}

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

// Allegro consults only the first reader registered for an extension, and its own BMP reader is
// registered before main, so a second "bmp" reader would never be asked. This definition takes
// the place of Allegro's load_bmp in the whole program instead (Allegro reaches its readers
// through the dynamic symbol table); Allegro's reader still goes first, so every file it read
// before reads the same.
extern "C" BITMAP* load_bmp(AL_CONST char* filename, RGB* palette) {
    static const auto allegros =
        reinterpret_cast<picture_formats::reader>(dlsym(RTLD_NEXT, "load_bmp"));
    const picture_formats::bytes content = picture_formats::file_bytes(filename);
    if (!picture_formats::bmp_header_fits(content)) {
        return nullptr;
    }
    if (BITMAP* bitmap = allegros ? allegros(filename, palette) : nullptr) {
        return bitmap;
    }
    return picture_formats::load_with_stb(content, palette);
}
