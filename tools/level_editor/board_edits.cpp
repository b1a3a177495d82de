#include "level_editor/board_edits.h"

#include <cstring>

namespace {

// The line at `side` just inside the frame: its index, and whether it is a column.
struct line {
    bool column;
    int index;
};

line inside_line(const level_plan& plan, board_edits::edge side) {
    switch (side) {
        case board_edits::edge::left:
            return {true, plan.width() - 1};
        case board_edits::edge::right:
            return {true, 1};
        case board_edits::edge::top:
            return {false, 1};
        case board_edits::edge::bottom:
            break;
    }
    return {false, plan.height() - 1};
}

// `plan` with one line more (`step` 1) or less (`step` -1) at `at`: the cells from `at` on
// move by `step`, and a new line holds empty cells inside the frame.
level_plan resized(const level_plan& plan, line at, int step) {
    const int dx = at.column ? step : 0;
    const int dy = at.column ? 0 : step;
    level_plan result(plan.width() + dx, plan.height() + dy);
    const auto moved = [&](level_plan::cell c) {
        return level_plan::cell{at.column && c.x >= at.index ? c.x + dx : c.x,
                                !at.column && c.y >= at.index ? c.y + dy : c.y};
    };
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (step < 0 && (at.column ? x : y) == at.index) {
                continue;
            }
            const level_plan::cell to = moved({x, y});
            result.set(to.x, to.y, plan.at(x, y));
        }
    }
    result.start = moved(plan.start);
    result.door = moved(plan.door);
    return result;
}

// The letters that pick a kind, the first the one its label shows.
const char* letters_of(board_edits::kind what) {
    if (what.is_cell()) {
        return kind_of_code(what.value)->keys;
    }
    return what == board_edits::kind::start ? "S" : "D";
}

}  // namespace

bool board_edits::place(level_plan& plan, int x, int y, kind what, std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    if (!plan.inside(x, y)) {
        return refuse("that cell is outside the level");
    }
    const level_plan::cell here{x, y};
    // Only the empty cell goes under the start and the door, and each has a cell of its own.
    for (const auto& [marker, at] :
         {std::pair{kind::start, plan.start}, std::pair{kind::door, plan.door}}) {
        if (here == at && what != marker && what != kind::empty) {
            const std::string name = board_edits::name(marker);
            return refuse("the " + name + " is here; paint the " + name + " elsewhere first");
        }
    }
    const level_plan before = plan;
    plan.set(x, y, what.is_cell() ? what.value : empty_cell);
    if (what == kind::start) {
        plan.start = {x, y};
    } else if (what == kind::door) {
        plan.door = {x, y};
    }
    return !(plan == before);
}

level_plan board_edits::grown(const level_plan& plan, edge side) {
    return resized(plan, inside_line(plan, side), 1);
}

bool board_edits::shrink(level_plan& plan, edge side, std::string& why) {
    line at = inside_line(plan, side);
    // The line inside the frame at the far side is one before the frame.
    if (side == edge::left || side == edge::bottom) {
        --at.index;
    }
    const char* lines = at.column ? "column" : "row";
    if ((at.column ? plan.width() : plan.height()) <= 3) {
        why = std::string("the level has only one ") + lines + " inside its frame";
        return false;
    }
    for (const auto& [what, c] : {std::pair{"start", plan.start}, std::pair{"door", plan.door}}) {
        if ((at.column ? c.x : c.y) == at.index) {
            why = std::string("the ") + what + " is in that " + lines;
            return false;
        }
    }
    plan = resized(plan, at, -1);
    return true;
}

const char* board_edits::name(kind what) {
    if (what.is_cell()) {
        return kind_of_code(what.value)->name;
    }
    return what == kind::start ? "start" : "door";
}

char board_edits::key(kind what) {
    return letters_of(what)[0];
}

std::optional<board_edits::kind> board_edits::picked_by_letter(char letter) {
    for (const kind what : kinds()) {
        if (letter != '\0' && std::strchr(letters_of(what), letter)) {
            return what;
        }
    }
    return std::nullopt;
}

std::optional<board_edits::kind> board_edits::picked_by_number(int number) {
    if (number < 1 || number > static_cast<int>(kinds().size())) {
        return std::nullopt;
    }
    return kinds()[static_cast<std::size_t>(number - 1)];
}
