#pragma once
// A level drawn as text, as levels/*.txt hold them and as a person draws one in an editor: the
// first line "idea: ...", then the rows as the player sees them, each cell the mark of its kind
// in cell_kinds ('#' wall, 'B' crate, '.' empty, ...), '@' the figure's start and 'D' the door
// (both on empty cells; level_picture holds these marks and draws the rows). The game's column 0
// is the level's right-hand edge, so each row is read reversed. The one reader and writer of the
// format, for import, export and scripts/make-levels.

#include <optional>
#include <string>

#include "level_format/level_plan.h"

class level2;

class text_picture {
  public:
    std::string idea;
    level_plan plan;

    // The picture in `text` (a byte-order mark at its start skipped); empty when it is none,
    // with `fault` saying "NAME: row R, column C (line L, character K): what is wrong", or as
    // much of that as applies.
    static std::optional<text_picture> read(const std::string& name, std::string text,
                                            std::string& fault);
    // How many rows the picture in `text` spans and how many cells they hold, found without
    // keeping a line: enough to refuse a picture too large for any level before the work.
    struct extent {
        long long cells = 0;
        long long rows = 0;
    };
    static extent extent_of(const std::string& text);

    // A character as a fault names it: 'x', or "byte 0x00" for one that does not print.
    static std::string shown(char c);

    // Whether the file `path` begins as a picture does, with its idea line: a picture given
    // where a level file is wanted.
    static bool is_picture(const std::string& path);

    // Why `level` has no picture that reads back the same (a start or door outside the grid, on
    // a wall or crate, or both on one cell); empty when it has one.
    static std::string not_drawable(const level2& level);
    // The picture of `level` with its idea, one line each; the level must be drawable.
    static std::string text(const std::string& idea, const level2& level);
};
