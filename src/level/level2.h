#pragma once
// A level: the grid of cells, the start and door cells, and the textures that draw walls,
// blocks, any further kind of cell in cell_kinds, and the door. The figure's rules reach it
// through current_map. The grid and its queries (level2.cpp) need no window; loading from a file
// (level2_load.cpp) uses Allegro's configuration reader and bitmaps, and the drawing
// (level2_draw.cpp) OpenGL.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/cell_kinds.h"
#include "render/cube.h"
#include "render/visible_cells.h"

class level2 {
  public:
    // Load `file`; a message box names the error code when the load fails.
    explicit level2(const char* file);
    // A level in memory, for tests, the solver and the benchmarks: no file, no bitmap and no
    // texture. `rows` are the grid's rows as cell digits (cell_kind::digit), top row first and
    // each row column 0 first, as a level file's "data" reads when cut into rows of `width`. Rows
    // that are empty, of unequal length or hold another character give a level without a grid, as a
    // failed load does: every cell reads as a wall and there is no door to reach.
    level2(const std::vector<std::string>& rows, int start_x, int start_y, int win_x, int win_y);
    // A level that has loaded nothing: no grid, so every cell reads as a wall.
    level2();
    // Logs "Level2 deconstuctor", releases the textures and the grid.
    ~level2();
    level2(const level2&) = delete;
    level2& operator=(const level2&) = delete;

    // Read a level file, once per level: 0, or the first error code (1 to 7, see
    // level_load_code.h) met. An empty value counts as absent; a negative width or height is
    // code 3 or 4. After code 6 or 7 the grid holds the cells read before the failing
    // character, the rest empty, unless the data was too short to back a grid of more than four
    // million cells: then there is no grid. Leaves the file's text as Allegro's current
    // configuration.
    int load(const char* file);
    // Make `texture` (or `texture2`) from a bitmap file: 0, 1 no bitmap, 2 no texture.
    int load_texture(const char* path);
    int load_texture2(const char* path);
    // The door's picture, which no level file names.
    static constexpr const char* door_picture = "textures/door.bmp";
    // The pictures that every level is drawn with whatever its file names: the door's, then
    // those of the kinds after the block.
    static std::vector<std::string> fixed_pictures();
    // Make the masked door texture from door_picture; a message box on failure.
    void load_door_tex();
    // Make the texture of each kind after the block from its own picture; a message box for each
    // that fails, which is then drawn as a plain cube.
    void load_added_textures();
    // Where the last load stopped in "data": after code 6 the number of characters it has,
    // after code 7 the place of the first one that is not a cell digit; 0 otherwise.
    std::int64_t get_data_stop() const { return data_stop; }

    // The code of a cell; cells outside the grid read as walls. Inline: the figure's rules and
    // the solver ask for cells millions of times.
    int check_cord(int x, int y) const {
        return inside(x, y) ? grid[static_cast<std::size_t>(y) * width + x] : wall_cell;
    }
    // Store a code in a cell; writes outside the grid change nothing.
    void set_cord(int x, int y, int code) {
        if (inside(x, y)) {
            int& cell = grid[static_cast<std::size_t>(y) * width + x];
            if (journal) {
                journal->push_back({x, y, cell});
            }
            cell = code;
        }
    }
    // A cell's code before a write, as a journal notes it.
    struct write {
        int x;
        int y;
        int code;
    };
    // Note every write to the grid from now on in `writes`, in order, with the code it
    // overwrote; null stops noting. The solver learns this way what a move of the figure did,
    // without a second copy of the figure's rules.
    void keep_journal(std::vector<write>* writes) { journal = writes; }
    // 1 when (x, y) is the door cell, else 0; always 0 once load has failed, and for a level
    // in memory whose rows are no grid.
    int check_win(int x, int y) const;
    int getstart_x() const { return start_x; }
    int getstart_y() const { return start_y; }
    int get_width() const { return width; }
    int get_height() const { return height; }
    int get_win_x() const { return win_x; }
    int get_win_y() const { return win_y; }
    bool has_grid() const { return grid != nullptr; }
    // Whether the last load read the whole level (code 0).
    bool loaded() const { return !failed; }
    unsigned get_texture() const { return texture; }
    unsigned get_texture2() const { return texture2; }
    unsigned get_door_texture() const { return door_texture; }
    // The texture that draws cells of `code`: texture, texture2 or an added kind's own; 0 for the
    // empty cell, a code no kind has and a picture not loaded.
    unsigned texture_of(int code) const;

    // World position of a grid position: twice each coordinate.
    void map_to_real(float x, float y, float* rx, float* ry) const;
    // Multiply the current matrix by a translation of (2x, 2y, -z).
    void focus_on_map(float x, float y, float z) const;
    // Draw the wall and block cells that the camera can see, then the door, a plain square when
    // it has no picture.
    void draw();
    // The same with the wall and block cells of `cells` (as far as they lie in the grid).
    void draw(const cell_range& cells);

  private:
    bool inside(int x, int y) const { return grid && x >= 0 && y >= 0 && x < width && y < height; }
    // Make the grid of width x height cells from `data`, `length` characters long, in order:
    // 0; 7 at the first character that is not a cell digit; 6 when the data ends first. The
    // grid keeps the cells read before either.
    int fill_grid(const char* data, std::int64_t length);
    // The cube that draws cells of `code`; null for a kind drawn as nothing.
    cube* shape_of(int code);

    int* grid = nullptr;  // width x height codes, row after row
    std::vector<write>* journal = nullptr;
    int width = 0;
    int height = 0;
    int win_x = 0, win_y = 0;      // the door cell
    int start_x = 0, start_y = 0;  // the figure's start cell
    unsigned texture = 0;
    unsigned texture2 = 0;
    unsigned door_texture = 0;
    bool failed = false;
    cube wall_cube;
    cube block_cube;
    // The kinds that the level file does not picture: those after the block, in the table.
    static constexpr std::size_t added_kinds = cell_kind_count - (block_cell + 1);
    std::array<unsigned, added_kinds> added_textures{};
    std::array<cube, added_kinds> added_cubes;
    std::int64_t data_stop = 0;
};
