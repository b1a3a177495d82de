#pragma once
// A stroke of the mouse over the editor's board: from a button newly held until the buttons are
// let go, however many cells it paints, it is one undo step. A button newly held starts a new
// stroke even when no look saw the other button let go, as a slow frame may miss it.

#include "level_format/level_plan.h"

class mouse_stroke {
  public:
    // No button held yet, over `plan`.
    explicit mouse_stroke(const level_plan& plan) : start(plan) {}

    // The buttons held now (a bit each), with `plan` as it stands; true when one of them was
    // not held at the last look, so that a stroke starts here from `plan`.
    bool look(int held, const level_plan& plan);
    // The stroke changed the plan: the first time in the stroke, the plan as it was when the
    // stroke started, for undo; null after that.
    const level_plan* first_change();

  private:
    int buttons = 0;
    level_plan start;
    bool changed = false;
};
