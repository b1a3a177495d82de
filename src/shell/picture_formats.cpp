#include "shell/picture_formats.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <dlfcn.h>
#include <jpgalleg.h>
#include <loadpng.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

namespace picture_formats {
namespace {

// Allegro's own readers and the ones registered here.
const char* const extensions[] = {"bmp", "pcx", "lbm", "tga", "png", "jpg", "jpeg"};

// A few header bytes must not make the reader allocate gigabytes: a texture this large is far
// beyond anything the game draws.
constexpr long long max_pixels = 1LL << 24;

std::vector<unsigned char> file_bytes(const char* filename) {
    std::vector<unsigned char> bytes;
    PACKFILE* file = pack_fopen(filename, F_READ);
    if (!file) {
        return bytes;
    }
    unsigned char chunk[4096];
    for (long got; (got = pack_fread(chunk, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    pack_fclose(file);
    return bytes;
}

// The BMP variants Allegro refuses, read by stb_image into a 32-bit bitmap. Texels that are
// more than half transparent become the mask colour, which is what the game's masked textures
// turn into see-through parts; the bitmap then goes to the current colour depth as Allegro's
// own readers do.
BITMAP* load_bmp_variant(const char* filename, RGB* palette) {
    const std::vector<unsigned char> bytes = file_bytes(filename);
    // Only BMP files: stb_image would read other formats under a ".bmp" name too.
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        static_cast<long long>(width) * height > max_pixels) {
        return nullptr;
    }
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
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

}  // namespace

void register_all() {
    register_png_file_type();
    jpgalleg_init();
    register_bitmap_file_type("jpeg", load_jpg, save_jpg);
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
    using reader = BITMAP* (*)(AL_CONST char*, RGB*);
    static const reader allegros = reinterpret_cast<reader>(dlsym(RTLD_NEXT, "load_bmp"));
    if (BITMAP* bitmap = allegros ? allegros(filename, palette) : nullptr) {
        return bitmap;
    }
    return picture_formats::load_bmp_variant(filename, palette);
}
