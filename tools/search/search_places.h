#pragma once
// The cells that a search of one level deals in: the open cells joined to the start cell, the
// only ones where the figure or a block it moves can ever be, numbered in grid order as places,
// with each place's column and row and the blocks that lie on them as loaded.

#include <cstddef>
#include <cstdint>
#include <vector>

class level2;

class search_places {
  public:
    // The places of `level` as loaded.
    explicit search_places(const level2& level);

    int width() const { return columns; }
    int height() const { return rows; }
    // Places, counting one more after the open cells: it stands for the start cell when that is
    // not one of them (a start in a wall or off the grid).
    std::size_t count() const { return xs.size(); }
    int x(std::uint32_t place) const { return xs[place]; }
    int y(std::uint32_t place) const { return ys[place]; }
    // The open place at column x, row y; count() for any other cell.
    std::uint32_t open_at(int x, int y) const;
    // The figure's place at column x, row y: the open place there, the extra last place on the
    // start cell, or count() elsewhere.
    std::uint32_t figure_at(int x, int y) const;
    // Where the figure starts this time: the extra last place takes its column and row.
    void set_start(int x, int y);
    // Whether a block may ever be on `place`: a cell that a crate can come into, or a crate as
    // loaded. Never for the extra last place.
    bool takes_block(std::uint32_t place) const { return block_room[place]; }
    // Whether the cell under `place` holds up a crate and never changes (it is none of the
    // places, or of a kind that no move changes): the ground. Never for the extra last place.
    bool on_ground(std::uint32_t place) const { return grounded[place]; }
    // The places that hold a block as loaded, ascending.
    const std::vector<std::uint32_t>& blocks() const { return loaded_blocks; }
    // The bytes its tables hold.
    std::size_t bytes() const {
        return index_of.capacity() * sizeof(int) + (xs.capacity() + ys.capacity()) * sizeof(int) +
               (block_room.capacity() + grounded.capacity()) / 8 +
               loaded_blocks.capacity() * sizeof(std::uint32_t);
    }
    // The cells (y * width + x) of `level` that the figure or a block it moves can ever be in.
    static std::vector<bool> reachable_cells(const level2& level);

  private:
    int columns;
    int rows;
    std::vector<int> index_of;  // grid cell -> open place, or -1
    std::vector<int> xs;
    std::vector<int> ys;
    std::vector<bool> block_room;
    std::vector<bool> grounded;
    std::vector<std::uint32_t> loaded_blocks;
};
