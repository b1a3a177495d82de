#include "level/level2.h"

#include "level/level_load_code.h"
#include "platform/platform.h"
#include "base/globals.h"

namespace {

// Cells a level may have when its data is too short to back them: such a grid is made only to
// keep the cells read before the data ran out, so a file cannot make the loader allocate more
// than 16 MB for a few characters. A grid that its data backs in full is never refused.
constexpr std::int64_t max_unbacked_cells = std::int64_t{4} << 20;

bool rows_are_a_grid(const std::vector<std::string>& rows) {
    if (rows.empty() || rows[0].empty()) {
        return false;
    }
    for (const std::string& row : rows) {
        if (row.size() != rows[0].size()) {
            return false;
        }
        for (const char digit : row) {
            if (!kind_of_digit(digit)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

level2::level2(const std::vector<std::string>& rows, int start_column, int start_row,
               int door_column, int door_row)
    : win_x(door_column), win_y(door_row), start_x(start_column), start_y(start_row) {
    if (!rows_are_a_grid(rows)) {
        failed = true;
        return;
    }
    std::string data;
    for (const std::string& row : rows) {
        data += row;
    }
    width = static_cast<int>(rows[0].size());
    height = static_cast<int>(rows.size());
    fill_grid(data.c_str(), static_cast<std::int64_t>(data.size()));
}

level2::level2() = default;

level2::~level2() {
    log_file << "Level2 deconstuctor" << std::endl;
    platform::delete_texture(texture);
    platform::delete_texture(texture2);
    platform::delete_texture(door_texture);
    for (const unsigned name : added_textures) {
        platform::delete_texture(name);
    }
    delete[] grid;
}

unsigned level2::texture_of(int code) const {
    switch (code) {
        case empty_cell:
            return 0;
        case wall_cell:
            return texture;
        case block_cell:
            return texture2;
        default:
            break;
    }
    return kind_of_code(code) ? added_textures[code - (block_cell + 1)] : 0;
}

cube* level2::shape_of(int code) {
    const cell_kind* kind = kind_of_code(code);
    if (!kind || !kind->picture) {
        return nullptr;
    }
    return code == wall_cell    ? &wall_cube
           : code == block_cell ? &block_cube
                                : &added_cubes[code - (block_cell + 1)];
}

int level2::fill_grid(const char* data, std::int64_t length) {
    // Taken in 64 bits: two sizes below 2^31 cannot overflow the product.
    const std::int64_t cells = std::int64_t{width} * height;
    if (length >= cells || cells <= max_unbacked_cells) {
        grid = new int[cells]();
    }
    const std::int64_t counted = length < cells ? length : cells;
    for (std::int64_t k = 0; k < counted; ++k) {
        const cell_kind* kind = kind_of_digit(data[k]);
        if (!kind) {
            data_stop = k;
            return data_not_cells;
        }
        if (grid) {
            grid[k] = kind->code;
        }
    }
    if (counted < cells) {
        data_stop = length;
        return data_too_short;
    }
    return level_loaded;
}

int level2::check_win(int x, int y) const {
    // A level whose file failed has no door to reach: the figure could stand on a door cell the
    // file never reached, and "You beat the level!" would report the failure as a success.
    return !failed && x == win_x && y == win_y ? 1 : 0;
}
void level2::map_to_real(float x, float y, float* rx, float* ry) const {
    *rx = x + x;
    *ry = y + y;
}
