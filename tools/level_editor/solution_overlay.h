#pragma once
// Where the shortest solution goes, drawn over the board when the designer asks: the cells that
// the figure passes through, the crates that it never lifts and the crates that the level can
// spare (without them it is won in as few moves). After an edit that made the
// level shorter, the path from before the edit is drawn as well, against the new one, so that
// the shortcut shows. It also words what each edit did to the move count: "105 -> 98 moves".

#include <string>
#include <vector>

#include "level_editor/live_verdict.h"
#include "level_format/level_plan.h"

class solution_overlay {
  public:
    // The plan was edited: the next settled verdict is set against the last one.
    void edited();
    // Take in the verdict of `plan` as it stands; each settled verdict is worked through once.
    // True when that gave new words to change().
    bool follow(const level_plan& plan, const live_verdict::reading& reading);
    // What the last edit did, once its verdict is settled ("105 -> 98 moves", "105 moves, as
    // before", "105 moves -> cannot be won"); empty before that and before any edit.
    const std::string& change() const { return change_words; }
    // Whether the last edit made the level shorter, so that the old path is there to compare.
    bool shortened() const { return !old_path.list.empty(); }

    // The cells of the path drawn, and of the longer path from before the last edit.
    const std::vector<level_plan::cell>& path_cells() const { return path.list; }
    const std::vector<level_plan::cell>& old_path_cells() const { return old_path.list; }
    // The crates that the level can spare, once the verdict has found them.
    const std::vector<level_plan::cell>& spare_cells() const { return spare.list; }

    void toggle() { on = !on; }
    bool shown() const { return on; }
    // What the marks mean, for the status band.
    std::string legend() const;
    // Draw the marks over the level, under the board's camera.
    void draw() const;

  private:
    // Cells of a level of a size: a path, or crates.
    struct cells {
        int width = 0;
        int height = 0;
        std::vector<level_plan::cell> list;
    };
    // The cells that the figure passes through along `solution`, the start among them.
    static cells walked(const level_plan& plan, const std::string& solution);
    // "N moves", "cannot be won" or "too large to search".
    static std::string summary(const live_verdict::reading& reading);

    bool on = false;
    bool looked_at = false;  // the settled verdict as it stands is worked through
    bool after_edit = false;
    bool known = false;  // a verdict has been settled since the editor opened
    std::string last_summary;
    std::size_t last_moves = 0;
    cells path;
    cells old_path;
    cells idle;
    cells spare;
    std::string change_words;
};
