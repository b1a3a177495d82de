#pragma once
// The editor's undo and redo, without limit: each edit keeps the whole plan from before it. A
// level of the largest size the game shows is 800 cells, so a day's edits fit in memory.

#include <vector>

#include "level_format/level_plan.h"

class edit_history {
  public:
    // `before` is the plan as it was before an edit just made; the edits undone are forgotten.
    void record(const level_plan& before);
    // Take `plan` back to before its last edit; false, unchanged, when there is none.
    bool undo(level_plan& plan);
    // Make again the last edit undone; false, unchanged, when there is none.
    bool redo(level_plan& plan);

  private:
    std::vector<level_plan> undoable;
    std::vector<level_plan> redoable;
};
