/*
 * Two stacks of whole plans: the plan being left goes onto one as the wanted plan comes off the
 * other, so undo and redo mirror each other.
 */
#include "level_editor/edit_history.h"

#include <utility>

void edit_history::record(const level_plan& before) {
    undoable.push_back(before);
    redoable.clear();
}

bool edit_history::undo(level_plan& plan) {
    if (undoable.empty()) {
        return false;
    }
    redoable.push_back(std::move(plan));
    plan = std::move(undoable.back());
    undoable.pop_back();
    return true;
}

bool edit_history::redo(level_plan& plan) {
    if (redoable.empty()) {
        return false;
    }
    undoable.push_back(std::move(plan));
    plan = std::move(redoable.back());
    redoable.pop_back();
    return true;
}
