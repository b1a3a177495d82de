#pragma once
// The edits a designer makes on a level_plan: a cell kind put on a cell, and a line added or
// taken away at an edge. Edges are named as the player sees them: the screen's left edge is the
// level's last column, since column 0 is its right-hand edge.

#include <array>
#include <optional>
#include <string>

#include "level/cell_kinds.h"
#include "level_format/level_plan.h"

class board_edits {
  public:
    // What the editor paints: a cell of a kind in cell_kinds, or the start or the door.
    struct kind {
        int value;  // the cell code, or past every code for the start and the door

        static const kind wall, block, empty, start, door;
        // The kind that paints cells of `code`.
        static constexpr kind of_cell(cell_code code) { return {code}; }
        // Whether it paints a cell of the table, rather than moving the start or the door.
        constexpr bool is_cell() const { return value < static_cast<int>(cell_kind_count); }
        constexpr bool operator==(kind other) const { return value == other.value; }
        constexpr bool operator!=(kind other) const { return value != other.value; }
    };
    enum class edge { left, right, top, bottom };

    // Every kind in the order the palette, the keys 1, 2, ... and the help list them: the cell
    // kinds as a designer lists them (listed_kinds), then the start and the door.
    static constexpr std::array<kind, cell_kind_count + 2> kinds();

    // Put `what` on cell (x, y): a cell of its kind, or the start or door moved there onto an
    // empty cell. True when the plan changed. A cell outside changes nothing, and no kind but the
    // empty cell buries the start or the door, nor do the start and the door share a cell
    // (a stroke of the mouse passes them by): `why`, when given, then says why, as in "the
    // start is here; paint the start elsewhere first".
    static bool place(level_plan& plan, int x, int y, kind what, std::string* why = nullptr);
    // A new line of empty cells just inside the frame at `side`, the frame kept whole.
    static level_plan grown(const level_plan& plan, edge side);
    // The line just inside the frame at `side` taken away. False, with the plan as it was and
    // `why` saying why, when the level is as small as it gets or the start or door is in it.
    static bool shrink(level_plan& plan, edge side, std::string& why);
    // The name of a kind, as the editor's keys and help call it.
    static const char* name(kind what);
    // The letter key that picks a kind, as its label shows it.
    static char key(kind what);
    // The kind that an upper-case letter picks, if any.
    static std::optional<kind> picked_by_letter(char letter);
    // The kind that a number key picks: 1 the first of kinds(), and so on.
    static std::optional<kind> picked_by_number(int number);
};

inline constexpr board_edits::kind board_edits::kind::wall{wall_cell};
inline constexpr board_edits::kind board_edits::kind::block{block_cell};
inline constexpr board_edits::kind board_edits::kind::empty{empty_cell};
inline constexpr board_edits::kind board_edits::kind::start{cell_kind_count};
inline constexpr board_edits::kind board_edits::kind::door{cell_kind_count + 1};

constexpr std::array<board_edits::kind, cell_kind_count + 2> board_edits::kinds() {
    std::array<kind, cell_kind_count + 2> all{};
    std::size_t n = 0;
    for (const cell_code code : listed_kinds()) {
        all[n++] = kind::of_cell(code);
    }
    all[n++] = kind::start;
    all[n] = kind::door;
    return all;
}
