#include "level/level2.h"

#include "level/level_load_code.h"
#include "platform/platform.h"
#include "shell/globals.h"

namespace {

bool rows_are_a_grid(const std::vector<std::string>& rows) {
    if (rows.empty() || rows[0].empty()) {
        return false;
    }
    for (const std::string& row : rows) {
        if (row.size() != rows[0].size() || row.find_first_not_of("012") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

level2::level2(const std::vector<std::string>& rows, int start_column, int start_row,
               int door_column, int door_row)
    : win_x(door_column), win_y(door_row), start_x(start_column), start_y(start_row) {
    if (!rows_are_a_grid(rows)) {
        return;
    }
    std::string data;
    for (const std::string& row : rows) {
        data += row;
    }
    width = static_cast<int>(rows[0].size());
    height = static_cast<int>(rows.size());
    fill_grid(data.c_str());
}

level2::level2() = default;

level2::~level2() {
    log_file << "Level2 deconstuctor" << std::endl;
    platform::delete_texture(texture);
    platform::delete_texture(texture2);
    platform::delete_texture(door_texture);
    delete[] grid;
}

int level2::fill_grid(const char* data) {
    const std::int64_t cells = std::int64_t{width} * height;
    grid = new int[cells]();
    for (std::int64_t k = 0; k < cells; ++k) {
        if (data[k] < '0' || data[k] > '2') {
            data_stop = k;
            return data_not_cells;
        }
        grid[k] = data[k] - '0';
    }
    return level_loaded;
}

int level2::check_win(int x, int y) const {
    // A level that failed before its grid was made has no door to reach: its door cell is the
    // default one, where the figure starts too, and the level would count as won at once.
    return grid && x == win_x && y == win_y ? 1 : 0;
}

void level2::map_to_real(float x, float y, float* rx, float* ry) const {
    *rx = x + x;
    *ry = y + y;
}
