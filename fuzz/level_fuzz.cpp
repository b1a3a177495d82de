// Fuzz target: the bytes of a level file through heftman-level's reader, which is the game's own
// loader plus the author's warnings and the picture of the grid, and the picture readers behind
// it. An input is a level file, and, after its first NUL byte, a picture, written beside the level
// as picture.png, .jpg, .bmp, .pcx, .tga and .lbm and loaded under each name (a level may name
// them), and as font.dat, read as the game reads its font.
// The texture names of the shipped and test levels are small valid bitmaps in the scratch folder,
// so inputs without a picture reach the size, the data and the grid.

#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "level_format/level_file.h"
#include "level_format/level_picture.h"
#include "platform/datafile_limits.h"
#include "platform/picture_formats.h"

namespace {

fuzz_input* input = nullptr;

const char* const picture_names[] = {"picture.png", "picture.jpg", "picture.bmp",
                                     "picture.pcx", "picture.tga", "picture.lbm"};

void check_level(const std::uint8_t* data, std::size_t size) {
    level_file file(input->write(data, size));
    file.status_line();
    file.warnings();
    if (file.code() < 0 || file.code() > 7) {
        std::abort();
    }
    if (file.code() == 0) {
        // A grid is never larger than the data that filled it.
        const level2& level = file.level();
        const std::uint64_t cells = std::uint64_t(level.get_width()) * level.get_height();
        if (!level.has_grid() || level.get_width() <= 0 || level.get_height() <= 0 ||
            cells > size) {
            std::abort();
        }
        level_picture::as_seen(level);
    }
}

void check_picture(const std::uint8_t* data, std::size_t size) {
    for (const char* name : picture_names) {
        const std::string path = input->write_beside(name, data, size);
        if (BITMAP* bitmap = load_bitmap(path.c_str(), nullptr)) {
            destroy_bitmap(bitmap);
        }
    }
    const std::string font = input->write_beside("font.dat", data, size);
    if (DATAFILE* loaded =
            datafile_limits::fits(font.c_str()) ? load_datafile(font.c_str()) : nullptr) {
        unload_datafile(loaded);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_input scratch("level.map");
    input = &scratch;
    picture_formats::register_all();
    input->write_textures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t level_size = nul ? nul - data : size;
    const std::size_t picture_size = nul ? size - level_size - 1 : 0;
    check_picture(nul ? nul + 1 : data, picture_size);
    // The loader leaves its file loaded as the current configuration; freeing it with each
    // input keeps allocations balanced, which spares libFuzzer a leak search after every run.
    push_config_state();
    check_level(data, level_size);
    pop_config_state();
    return 0;
}
