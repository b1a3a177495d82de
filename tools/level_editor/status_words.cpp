/*
 * Builds the coloured lines of the editor's bands from the state handed in, keeping nothing
 * between calls but one cached help line. The order of the lines matters, because the layout in
 * text_bands drops lines from the end when a band is full. Wrapping and cutting are left to that
 * layout; here only the list of faults is shortened.
 */
#include "level_editor/status_words.h"

#include <allegro.h>

#include <algorithm>

#include "level_editor/board_edits.h"
#include "level_format/seen_cell.h"

namespace {

// Faults listed in the band; the rest are counted.
constexpr std::size_t faults_listed = 4;

// The colours are functions, not constants, because makecol packs a colour for the colour depth in
// use when it is called.
int white() {
    return makecol(255, 255, 255);
}
int grey() {
    return makecol(170, 170, 170);
}
int red() {
    return makecol(255, 110, 90);
}

// The help's line of the keys that choose what to paint: "W B E S D (1 to 5, or a click): ...".
const std::string& paint_keys() {
    // Built on the first call and kept for the whole run, so the pointer that bottom() takes from
    // it stays valid.
    static const std::string line = [] {
        std::string letters;
        for (const board_edits::kind k : board_edits::kinds()) {
            letters = letters + board_edits::key(k) + " ";
        }
        // Only single digits can be pressed as one key, so the range stops at 9: five kinds give
        // "1 to 5", twelve would give "1 to 9".
        const std::size_t numbered = std::min<std::size_t>(board_edits::kinds().size(), 9);
        return letters + "(1 to " + std::to_string(numbered) + ", or a click): what to paint";
    }();
    return line;
}

}  // namespace

std::vector<text_bands::line> status_words::top(const editing& now) {
    std::vector<text_bands::line> lines;
    const seen_cell at(now.plan.width(), now.cursor.x, now.cursor.y);
    // The asterisk after the name marks a plan that differs from what the file counts as saved.
    // The column and row come from seen_cell, not straight from the cursor's x and y.
    lines.push_back({now.file.name() + (now.file.unsaved(now.plan) ? " *" : "") + "  " +
                         std::to_string(now.plan.width()) + " x " +
                         std::to_string(now.plan.height()) + "  column " +
                         std::to_string(at.column) + ", row " + std::to_string(at.row),
                     white()});
    // An open prompt takes the place of the idea line instead of adding one, so the lines below
    // keep their order and number.
    if (now.prompt.is_open()) {
        lines.push_back({now.prompt.shown() + "   Enter takes it, Esc lets it go", white()});
    } else {
        lines.push_back(
            {"idea: " + (now.file.idea().empty() ? "(none: T gives one)" : now.file.idea()),
             grey()});
    }
    const live_verdict::reading& reading = now.reading;
    // Winning is recognised by the verdict's opening words, so a change to that wording must be
    // made here too. It is tested before `settled`: a won verdict is green, another settled one
    // red, and one still being worked out grey.
    const bool won = reading.text.rfind("won in", 0) == 0;
    lines.push_back({reading.text + (reading.needs.empty() ? "" : "   needs " + reading.needs),
                     won               ? makecol(120, 255, 120)
                     : reading.settled ? red()
                                       : grey()});
    // The hint about O appears only while the overlay is hidden and an older, longer path is there
    // to compare.
    const solution_overlay& overlay = now.overlay;
    if (!overlay.change().empty()) {
        lines.push_back(
            {"last edit: " + overlay.change() +
                 (overlay.shortened() && !overlay.shown() ? "; O shows the shortcut" : ""),
             white()});
    }
    for (std::size_t i = 0; i < reading.faults.size() && i < faults_listed; ++i) {
        lines.push_back({"- " + reading.faults[i], red()});
    }
    // With seven faults, four are listed and this line says "and 3 more"; with exactly four it is
    // not added.
    if (reading.faults.size() > faults_listed) {
        lines.push_back(
            {"- and " + std::to_string(reading.faults.size() - faults_listed) + " more", red()});
    }
    for (const std::string& note : reading.notes) {
        lines.push_back({"note: " + note, grey()});
    }
    if (!now.message.empty()) {
        lines.push_back({now.message, now.message_is_fault ? red() : white()});
    }
    return lines;
}

// The question goes last and in red, to stand out from the white lines of the test; an empty one
// adds no line.
std::vector<text_bands::line> status_words::playing(const std::vector<std::string>& status,
                                                    const std::string& question) {
    std::vector<text_bands::line> lines;
    for (const std::string& line : status) {
        lines.push_back({line, white()});
    }
    if (!question.empty()) {
        lines.push_back({question, red()});
    }
    return lines;
}

// The legend comes first in both forms of the band, so it keeps its place when the full list of
// keys is switched on or off.
std::vector<text_bands::line> status_words::bottom(const solution_overlay& overlay, bool all_keys) {
    std::vector<text_bands::line> lines;
    if (overlay.shown()) {
        lines.push_back({overlay.legend(), makecol(150, 200, 255)});
    }
    if (!all_keys) {
        lines.push_back({"H keys  F fit  O path  T idea  P play  A solution", grey()});
        return lines;
    }
    for (const char* line : {
             "arrows: cursor  Shift+arrows: pan",
             "+ -: zoom  F or Home: the whole level",
             paint_keys().c_str(),
             "Space, Enter: paint  Del, Backspace: clear",
             "mouse: left paints, right clears",
             "Ctrl+arrows: grow at that edge",
             "Ctrl+Shift+arrows: shrink at that edge",
             "Ctrl+Z: undo  Ctrl+Y: redo",
             "Ctrl+S: save  Ctrl+Shift+S: save as",
             "T: the idea line  O: where the solution goes",
             "P: play-test  A: the shortest solution",
             "  (Space pauses, Left and Right step)",
             "Esc: leave (asks first if unsaved)  H: hide",
             "to play: heftman FILE.map, or heftman --levels DIR",
         }) {
        lines.push_back({line, grey()});
    }
    return lines;
}
