#pragma once
// A level on the drawing board: cell codes, start and door, held by the generator while it
// changes them. It becomes a level2 for the game's rules and the solver, and a level file.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "level/cell_kinds.h"

class level2;

// Gives a made level back under a lock: the level's destructor writes to the log stream, which
// every thread shares.
struct made_level_release {
    void operator()(level2* level) const;
};
using made_level = std::unique_ptr<level2, made_level_release>;

class level_plan {
  public:
    struct cell {
        int x = 0;
        int y = 0;
        bool operator==(const cell& other) const { return x == other.x && y == other.y; }
    };

    // A width x height level of walls all round with empty cells inside.
    level_plan(int width, int height);
    // The grid, start and door of a loaded level.
    static level_plan of(const level2& level);
    // The level whose rows of cell digits (cell_kind::digit), top row first and each row column 0
    // first, are `rows`, as digit_rows gives them; as wide as the first row. A character that is
    // no kind's digit reads as a wall.
    static level_plan of_digit_rows(const std::vector<std::string>& rows);

    int width() const { return columns; }
    int height() const { return rows; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    // A cell's code; cells outside read as walls, as they do in play.
    int at(int x, int y) const {
        return inside(x, y) ? int{cells[y * columns + x]} : int{wall_cell};
    }
    void set(int x, int y, int code) { cells[y * columns + x] = static_cast<char>(code); }
    bool operator==(const level_plan& other) const;
    // The same for equal plans, and seldom the same for others.
    std::size_t hash() const;

    cell start;
    cell door;
    // The bitmaps of walls and blocks, as the level file names them: from the game's data folder.
    std::string texture = kind_of_code(wall_cell)->picture;
    std::string texture2 = kind_of_code(block_cell)->picture;

    // Marks in `marked` (an entry a cell, y * width + x) the cells joined side by side to (x, y)
    // through wall cells, when `walls`, or through open ones; false when (x, y) is no such cell
    // or is marked already.
    bool mark_joined(int x, int y, bool walls, std::vector<char>& marked) const;

    // The same level with every crate turned into a wall.
    level_plan walled() const;
    // The same level without the rows and columns of walls that lie against its frame: nothing
    // can happen in them.
    level_plan trimmed() const;
    // The inner cells from column `left` to `right` and row `top` to `bottom`, in a frame of
    // walls of their own; start and door moved with them.
    level_plan cropped(int left, int top, int right, int bottom) const;

    // The rows as cell digits, top row first and each row column 0 first, as "data" holds them.
    std::vector<std::string> digit_rows() const;
    // The level in memory, for the rules and the solver. Any thread may call it.
    made_level make() const;
    // A level file: `comments` as "# " lines, each made one line, then the keys the game reads.
    // The one writer of level files: the generator, the tests and the benchmarks all write
    // theirs with it.
    std::string file_text(const std::vector<std::string>& comments) const;
    // `text` as one comment line: a control character (a line break, in a name or an idea)
    // could end it early and turn the rest into keys the game reads, so each one becomes '?'.
    static std::string one_line(std::string text);

  private:
    int columns;
    int rows;
    std::vector<char> cells;
};
