/*
 * Holds a level as a plain grid of cells with a start and a door, apart from the game's own
 * level2, and converts between the two. A plan is read from a loaded level cell by cell, but going
 * back it is written out as level file text and put through the game's loader, so a made level
 * follows the loader's own rules. That text comes from one helper, which also serves the text
 * meant for saving; only the bitmap paths differ. Making and deleting such levels take turns on
 * one process-wide lock.
 */
#include "level/level_plan.h"

#include <allegro.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "level/level2.h"
#include "shell/platform.h"

namespace {

namespace fs = std::filesystem;

// Guards what make() shares between threads: the scratch folder, its one plan.map and the message
// sink.
std::mutex& loader_lock() {
    static std::mutex lock;
    return lock;
}

// A folder of this process's own with the two bitmaps a level file must name; the loader
// reads them before the grid. Made by mkdtemp, so no other user can have put anything there;
// removed when the program ends.
class scratch_folder {
  public:
    scratch_folder() : path(make_private()) {
        // 8 bits, as a tool without graphics mode loads them: a deeper bitmap would be
        // converted through a colour table made afresh at every load.
        BITMAP* pixel = create_bitmap_ex(8, 1, 1);
        for (const char* name : {"wall.bmp", "block.bmp"}) {
            save_bmp((path / name).c_str(), pixel, desktop_palette);
        }
        destroy_bitmap(pixel);
    }
    ~scratch_folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, and the first removal would take it from
    // the other.
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const fs::path path;

  private:
    static fs::path make_private() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and name then
        // holds the real path.
        std::string name = (fs::temp_directory_path() / "heftman-level-XXXXXX").string();
        if (!mkdtemp(name.data())) {
            throw std::runtime_error("cannot make a folder in " +
                                     fs::temp_directory_path().string());
        }
        return name;
    }
};

// Cells go out row by row with no separator: in a plan 4 wide, cell (1, 2) is character 2 * 4 + 1
// = 9. The loader accepts only the digits 0 to 2, so cells must keep to those values.
std::string keys(const level_plan& plan, const std::string& wall, const std::string& block) {
    std::string data;
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            data += static_cast<char>('0' + plan.at(x, y));
        }
    }
    return "texture=" + wall + "\ntexture2=" + block + "\nstart_x=" + std::to_string(plan.start.x) +
           "\nstart_y=" + std::to_string(plan.start.y) + "\nwin_x=" + std::to_string(plan.door.x) +
           "\nwin_y=" + std::to_string(plan.door.y) + "\nwidth=" + std::to_string(plan.width()) +
           "\nheight=" + std::to_string(plan.height()) + "\ndata=" + data + "\n";
}

}  // namespace

void made_level_release::operator()(level2* level) const {
    const std::lock_guard<std::mutex> hold(loader_lock());
    delete level;
}

level_plan::level_plan(int width, int height)
    : columns(width), rows(height), cells(static_cast<std::size_t>(width) * height, 0) {
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (x == 0 || y == 0 || x == columns - 1 || y == rows - 1) {
                set(x, y, wall_cell);
            }
        }
    }
}

level_plan level_plan::of(const level2& level) {
    level_plan plan(level.get_width(), level.get_height());
    for (int y = 0; y < plan.rows; ++y) {
        for (int x = 0; x < plan.columns; ++x) {
            plan.set(x, y, level.check_cord(x, y));
        }
    }
    plan.start = {level.getstart_x(), level.getstart_y()};
    plan.door = {level.get_win_x(), level.get_win_y()};
    return plan;
}

// The sizes must be compared too: 2 x 6 and 3 x 4 plans can hold the same 12 cells.
bool level_plan::operator==(const level_plan& other) const {
    return columns == other.columns && rows == other.rows && cells == other.cells &&
           start == other.start && door == other.door;
}

level_plan level_plan::trimmed() const {
    // Tests the full width, frame included, so an opening in the frame keeps its row from being
    // cut.
    const auto solid_row = [this](int y) {
        for (int x = 0; x < columns; ++x) {
            if (at(x, y) != wall_cell) {
                return false;
            }
        }
        return true;
    };
    const auto solid_column = [this](int x) {
        for (int y = 0; y < rows; ++y) {
            if (at(x, y) != wall_cell) {
                return false;
            }
        }
        return true;
    };
    int top = 1;
    int bottom = rows - 2;
    int left = 1;
    int right = columns - 2;
    // Stopping at top == bottom leaves one inner row even when all of them are wall.
    while (top < bottom && solid_row(top)) {
        ++top;
    }
    while (bottom > top && solid_row(bottom)) {
        --bottom;
    }
    while (left < right && solid_column(left)) {
        ++left;
    }
    while (right > left && solid_column(right)) {
        --right;
    }
    // The 3 is one for the inclusive range and two for a new frame, which the constructor fills.
    // With left 3 and right 8 the cut is 8 wide: column 3 moves to 1, column 8 to 6, and the frame
    // takes 0 and 7.
    level_plan cut(right - left + 3, bottom - top + 3);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            cut.set(x - left + 1, y - top + 1, at(x, y));
        }
    }
    cut.start = {start.x - left + 1, start.y - top + 1};
    cut.door = {door.x - left + 1, door.y - top + 1};
    return cut;
}

made_level level_plan::make() const {
    const std::lock_guard<std::mutex> hold(loader_lock());
    // Built on the first call, under the lock, and reused; each call overwrites plan.map.
    static const scratch_folder scratch;
    const fs::path file = scratch.path / "plan.map";
    // The unnamed stream closes at the end of this statement, so the text is on file before load()
    // reads it.
    std::ofstream(file) << keys(*this, (scratch.path / "wall.bmp").string(),
                                (scratch.path / "block.bmp").string());
    // No door bitmap here: its message box is not wanted, and the rules never look at it.
    platform::set_message_sink([](const char*) {});
    made_level level(new level2);
    const int code = level->load(file.c_str());
    platform::set_message_sink(nullptr);
    if (code != 0) {
        // Only a broken scratch folder does that; without a grid every search would fail.
        throw std::runtime_error("a level made in " + scratch.path.string() +
                                 " does not load: error " + std::to_string(code));
    }
    return level;
}

// Each comment must be a single line, as only its beginning gets the "# ". The texture paths are
// relative, so they resolve from the folder that holds textures.
std::string level_plan::file_text(const std::vector<std::string>& comments) const {
    std::string text;
    for (const std::string& line : comments) {
        text += "# " + line + "\n";
    }
    return text + keys(*this, "textures/wall.bmp", "textures/block.bmp");
}
