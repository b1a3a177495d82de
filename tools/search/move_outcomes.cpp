#include "search/move_outcomes.h"

#include <algorithm>

#include "search/memory_budget.h"
#include "search/search_places.h"

move_outcomes::move_outcomes(level2& played, const search_places& open, memory_budget& shared)
    : level(played),
      places(open),
      budget(shared),
      in_grid(open.blocks()),
      remembered(open.height() <= 32 && open.width() > 0 && open.count() < 0xffff) {
    if (remembered) {
        column_blocks.assign(static_cast<std::size_t>(open.width()), 0);
        for (std::uint32_t block : in_grid) {
            column_blocks[places.x(block)] |= std::uint32_t{1} << places.y(block);
        }
    }
}

void move_outcomes::reset() {
    budget.give(bytes());
    std::vector<memo_entry>().swap(memo);
    std::vector<open_entry>().swap(open_columns);
    memo_inserts = 0;
    if (!remembered) {
        return;
    }
    // The memo starts small, for the many small searches of the generator and the editor, and
    // grows with the search (moves_from).
    if (256 * sizeof(memo_entry) <= budget.limit() / 8 && budget.take(256 * sizeof(memo_entry))) {
        memo.assign(256, memo_entry{});
    }
}

bool move_outcomes::start() {
    figure.set_facing_left(true);
    figure.set_carrying(false);
    runner.start();
    return runner.on_door();
}

void move_outcomes::put_blocks(const std::vector<std::uint32_t>& wanted) {
    const auto put = [this](std::uint32_t place, int code) {
        level.set_cord(places.x(place), places.y(place), code);
        if (remembered) {
            const std::uint32_t bit = std::uint32_t{1} << places.y(place);
            std::uint32_t& column = column_blocks[places.x(place)];
            column = code == block_cell ? column | bit : column & ~bit;
        }
    };
    for (std::uint32_t place : in_grid) {
        if (!std::binary_search(wanted.begin(), wanted.end(), place)) {
            put(place, empty_cell);
        }
    }
    for (std::uint32_t place : wanted) {
        if (!std::binary_search(in_grid.begin(), in_grid.end(), place)) {
            put(place, block_cell);
        }
    }
    in_grid = wanted;
}

move_outcomes::step move_outcomes::make(node from, bool carrying, move next) {
    const std::uint32_t place = from / 2;
    const int x = places.x(place);
    const int y = places.y(place);
    figure.set_x(static_cast<float>(x));
    figure.set_y(static_cast<float>(y));
    figure.set_facing_left((from & 1) != 0);
    figure.set_carrying(carrying);
    writes.clear();
    level.keep_journal(&writes);
    if (carrying) {
        level.set_cord(x, y - 1, block_cell);
    }
    step made;
    made.won = runner.step(next);
    level.keep_journal(nullptr);

    // What the move changed, asked of the added rule while the grid is as the move left it;
    // then the grid is put back as it was.
    move_rule::changes_of(writes, level, changes);
    const int nx = static_cast<int>(figure.get_x());
    const int ny = static_cast<int>(figure.get_y());
    made.carrying = figure.is_carrying();
    const bool allowed =
        added_rule == nullptr ||
        added_rule->allows({next, x, y, carrying, nx, ny, made.carrying, level, changes});
    for (auto w = writes.rbegin(); w != writes.rend(); ++w) {
        level.set_cord(w->x, w->y, w->code);
    }
    if (!allowed) {
        step refused;
        refused.carrying = carrying;
        refused.to = from;
        return refused;
    }
    const std::uint32_t new_place = places.figure_at(nx, ny);
    if (new_place >= places.count()) {
        // Never by the rules: the figure only ever steps or falls into open cells.
        return made;
    }
    made.to = new_place * 2 + (figure.is_facing_left() ? 1 : 0);
    // A walk leaves the blocks as they were, the carried one over the figure's new head.
    const bool walked =
        made.carrying == carrying &&
        (carrying ? changes.size() == 1 && changes[0].x == nx && changes[0].y == ny - 1 &&
                        changes[0].before == empty_cell && changes[0].after == block_cell
                  : changes.empty());
    if (walked) {
        made.kind = made.to == from ? result::nothing : result::walked;
        return made;
    }
    // An event: the cells it changed, as places of the open cells.
    if (changes.size() > step::most_changes) {
        made.kind = result::unusual;
        return made;
    }
    for (const move_rule::cell_change& c : changes) {
        const std::uint32_t cell = places.open_at(c.x, c.y);
        if (cell >= places.count()) {
            // Never by the rules: blocks move only inside the open cells joined to the start.
            return made;
        }
        made.places[made.changed] = cell;
        made.blocks_after[made.changed] = c.after == block_cell;
        ++made.changed;
    }
    made.kind = result::event;
    return made;
}

bool move_outcomes::make_four(node from, bool carrying, four_steps& into) {
    static constexpr move four[] = {move::left, move::right, move::climb, move::block};
    bool usual = true;
    for (int k = 0; k < 4; ++k) {
        into.steps[k] = make(from, carrying, four[k]);
        usual = usual && into.steps[k].kind != result::unusual;
    }
    return usual;
}

const move_outcomes::step* move_outcomes::moves_remembered(node from, bool carrying) {
    if (!remembered) {
        make_four(from, carrying, made_steps);
        return made_steps.steps;
    }
    // A move reads and writes only the figure's column and the two beside it (a fall or a drop
    // runs down one of them), whose walls never change: so its outcome is known from the blocks
    // in those three columns.
    const int x = places.x(from / 2);
    std::uint32_t columns[3];
    for (int k = 0; k < 3; ++k) {
        const int column = x - 1 + k;
        columns[k] = column >= 0 && column < places.width() ? column_blocks[column] : 0;
    }
    if ((columns[0] | columns[1] | columns[2]) == 0 && !open_columns.empty()) {
        open_entry& open = open_columns[from * 2 + (carrying ? 1 : 0)];
        if (!open.known) {
            if (!make_four(from, carrying, made_steps)) {
                // Not to be kept: made again each time.
                return made_steps.steps;
            }
            open.made = made_steps;
            open.known = true;
        }
        return open.made.steps;
    }
    if (memo.empty()) {
        make_four(from, carrying, made_steps);
        return made_steps.steps;
    }
    const std::uint32_t tag = (from * 2 + (carrying ? 1 : 0)) + 1;
    std::uint64_t h = (std::uint64_t{columns[0]} << 32 | columns[1]) ^
                      (std::uint64_t{columns[2]} << 32 | tag) * 0x9e3779b97f4a7c15ULL;
    h = (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    memo_entry& entry = memo[h & (memo.size() - 1)];
    if (entry.tag == tag && std::equal(columns, columns + 3, entry.columns)) {
        return entry.made.steps;
    }
    // Full: four times the room, while that is at most an eighth of the memory the search may
    // take; what it held is made again as needed. A search that grows its memo this far is a
    // large one, worth the table of open columns too.
    const std::size_t grown = memo.size() * 4 * sizeof(memo_entry);
    if (++memo_inserts > memo.size() && memo.size() < most_memo_entries &&
        grown <= budget.limit() / 8 && budget.take(grown)) {
        budget.give(memo.capacity() * sizeof(memo_entry));
        memo.assign(memo.size() * 4, memo_entry{});
        memo_inserts = 0;
        const std::size_t open_bytes = places.count() * 4 * sizeof(open_entry);
        if (open_columns.empty() && memo.size() >= 4096 && open_bytes <= budget.limit() / 8 &&
            budget.take(open_bytes)) {
            open_columns.assign(places.count() * 4, open_entry{});
        }
        return moves_remembered(from, carrying);
    }
    if (!make_four(from, carrying, made_steps)) {
        return made_steps.steps;
    }
    std::copy(columns, columns + 3, entry.columns);
    entry.tag = tag;
    entry.made = made_steps;
    return entry.made.steps;
}
