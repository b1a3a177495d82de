// Fuzz target: the bytes of a level file through heftman-level's reader, which is the game's own
// loader plus the author's warnings and the picture of the grid. Textures are left out: every
// ".bmp" name loads as a stand-in bitmap, so inputs reach the size, the data and the grid.

#include <allegro.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "level_tool/level_file.h"
#include "level_tool/level_picture.h"

namespace {

BITMAP* stand_in_bitmap(const char*, RGB*) {
    return create_bitmap_ex(24, 1, 1);
}

fuzz_input* input = nullptr;

void check(const std::uint8_t* data, std::size_t size) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_input scratch("level.map");
    input = &scratch;
    register_bitmap_file_type("bmp", stand_in_bitmap, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loader leaves its file loaded as the current configuration; freeing it with each
    // input keeps allocations balanced, which spares libFuzzer a leak search after every run.
    push_config_state();
    check(data, size);
    pop_config_state();
    return 0;
}
