/*
 * Sets each settled verdict against the one before it, words the difference, and marks on the
 * board where the solution goes. An edit flags the stored verdict as outdated; the next settled
 * reading is then worked through once, its solution replayed on a fresh level to collect the cells
 * walked. The legend and the drawing only read the stored cell lists, so they go on showing the
 * earlier result until the new verdict settles.
 */
#include "level_editor/solution_overlay.h"

#include <GL/gl.h>

#include <algorithm>

#include "level/level2.h"
#include "search/move_runner.h"
#include "player/player.h"

namespace {

// In front of the cubes' faces, so that the marks show over walls and crates alike.
constexpr float mark_depth = 1.02f;

// A cell is 2 units wide and both axes are negated, so cell (3, 1) is centred on (-6, -2); an
// inset of 0.1 leaves 0.9 on each side of the centre. The corners go round in order, which suits a
// filled quad and a line loop alike.
void square(const level_plan::cell& c, float inset, GLenum kind) {
    const float x = -2.0f * static_cast<float>(c.x);
    const float y = -2.0f * static_cast<float>(c.y);
    const float half = 1.0f - inset;
    glBegin(kind);
    glVertex3f(x - half, y - half, mark_depth);
    glVertex3f(x + half, y - half, mark_depth);
    glVertex3f(x + half, y + half, mark_depth);
    glVertex3f(x - half, y + half, mark_depth);
    glEnd();
}

}  // namespace

// Copying `known` means that an edit made before any verdict has settled gives no comparison. The
// last summary and path stay, so several edits in a row are measured together against the last
// settled verdict.
void solution_overlay::edited() {
    looked_at = false;
    after_edit = known;
    change_words.clear();
}

bool solution_overlay::follow(const level_plan& plan, const live_verdict::reading& reading) {
    if (!reading.settled) {
        return false;
    }
    // The spare crates come after the verdict, from searches of their own.
    if (reading.spares_known && spare.list != reading.spare_crates) {
        // Taken in even when the verdict is already worked through, but without reporting new
        // words, since change() does not mention spares.
        spare = {plan.width(), plan.height(), reading.spare_crates};
    }
    if (looked_at) {
        return false;
    }
    looked_at = true;
    const cells now = walked(plan, reading.solution);
    const std::string words = summary(reading);
    const bool won = !reading.solution.empty();
    old_path = {};
    if (after_edit && won && last_moves > 0) {
        // Both won: "105 -> 98 moves", and where the shorter way goes.
        const std::size_t moves = reading.solution.size();
        change_words = moves == last_moves ? words + ", as before"
                                           : std::to_string(last_moves) + " -> " + words;
        // `path` still holds the previous solution here, as it is replaced only further down.
        // Cells from a plan of another size are not compared.
        if (moves < last_moves && path.width == now.width && path.height == now.height) {
            old_path = path;
        }
    } else if (after_edit) {
        change_words =
            words == last_summary ? words + ", as before" : last_summary + " -> " + words;
    }
    after_edit = false;
    known = true;
    last_summary = words;
    // Zero stands for "not won" and sends the next comparison to the branch that sets whole
    // summaries side by side.
    last_moves = won ? reading.solution.size() : 0;
    path = now;
    idle = {plan.width(), plan.height(), reading.idle_crates};
    spare = {plan.width(), plan.height(), reading.spare_crates};
    return !change_words.empty();
}

std::string solution_overlay::summary(const live_verdict::reading& reading) {
    if (!reading.solution.empty()) {
        return std::to_string(reading.solution.size()) + " moves";
    }
    return reading.text.rfind("too large", 0) == 0 ? "too large to search" : "cannot be won";
}

// Lists each cell once, in the order first entered, by playing the solution on a level made just
// for this; an empty solution gives an empty list.
solution_overlay::cells solution_overlay::walked(const level_plan& plan,
                                                 const std::string& solution) {
    cells result{plan.width(), plan.height(), {}};
    if (solution.empty()) {
        return result;
    }
    made_level level = plan.make();
    player figure;
    move_runner runner(*level, figure);
    runner.start();
    const auto add = [&](int x, int y) {
        const level_plan::cell c{x, y};
        if (std::find(result.list.begin(), result.list.end(), c) == result.list.end()) {
            result.list.push_back(c);
        }
    };
    int y = static_cast<int>(figure.get_y());
    add(static_cast<int>(figure.get_x()), y);
    for (char letter : solution) {
        move next = move::none;
        move_of_letter(letter, &next);
        runner.step(next);
        const int to_x = static_cast<int>(figure.get_x());
        const int to_y = static_cast<int>(figure.get_y());
        // A fall passes every cell down to where it lands.
        for (int passed = std::min(y, to_y); passed <= to_y; ++passed) {
            // Moving from y 4 to a landing at 7 adds 4, 5, 6 and 7 in the new column; going from 4
            // up to 3 adds only 3.
            add(to_x, passed);
        }
        y = to_y;
    }
    return result;
}

std::string solution_overlay::legend() const {
    std::string words = "path: blue";
    if (shortened()) {
        words += ", before the edit: orange";
    }
    if (!idle.list.empty()) {
        words += "; never lifted: pink";
    }
    if (!spare.list.empty()) {
        words += "; spare: green";
    }
    return words;
}

void solution_overlay::draw() const {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.3f, 0.7f, 1.0f, 0.55f);
    for (const level_plan::cell& c : path.list) {
        square(c, 0.1f, GL_QUADS);
    }
    // The outlines have different insets, so that marks on the same cell nest instead of hiding
    // each other.
    glLineWidth(3.0f);
    glColor4f(1.0f, 0.55f, 0.1f, 0.95f);
    for (const level_plan::cell& c : old_path.list) {
        square(c, 0.25f, GL_LINE_LOOP);
    }
    glColor4f(1.0f, 0.35f, 0.8f, 0.95f);
    for (const level_plan::cell& c : idle.list) {
        square(c, 0.1f, GL_LINE_LOOP);
    }
    // Inside the pink frame, so that a crate both never lifted and spare shows both.
    glColor4f(0.3f, 1.0f, 0.3f, 0.95f);
    for (const level_plan::cell& c : spare.list) {
        square(c, 0.35f, GL_LINE_LOOP);
    }
    // Later drawing gets these fixed settings back, not whatever was set before the call.
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}
