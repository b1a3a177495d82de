/*
 * Searches a level breadth first by playing moves on the real level and figure. Each state is a
 * record of `stride` words in `arena`, the figure's word followed by the sorted block cells, and
 * its id is its place in order of discovery. run() takes the ids in turn, expand() plays one move
 * from a state and leaves the result in `scratch`, and remember() stores that if it is new. Since
 * ids go by distance from the start, the first win found has the fewest moves. One level serves
 * all states, so `in_grid` must always list the blocks it holds at that moment.
 */
#include "support/reference_solver.h"

#include <algorithm>
#include <limits>

#include "level/level2.h"
#include "search/search_places.h"

namespace {

// Parent of the start state, where path_to() stops.
constexpr std::uint32_t no_parent = std::numeric_limits<std::uint32_t>::max();

std::uint64_t hash_words(const std::uint32_t* words, std::size_t count) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i < count; ++i) {
        h = (h ^ words[i]) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

}  // namespace

reference_solver::reference_solver(level2& played)
    : level(played), width(played.get_width()), height(played.get_height()) {
    open_rows.resize(static_cast<std::size_t>(std::max(width, 0)));
    // Blocks in cells that are not reached get no place in the record, and load_blocks() never
    // touches them. The scan goes row by row, so `original` comes out sorted, as the binary
    // searches need.
    const std::vector<bool> reached = search_places::reachable_cells(played);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!reached[static_cast<std::size_t>(y) * width + x]) {
                continue;
            }
            const int code = level.check_cord(x, y);
            if (code != wall_cell) {
                open_rows[x].push_back(y);
            }
            if (code == block_cell) {
                original.push_back(static_cast<std::uint32_t>(y * width + x));
            }
        }
    }
    in_grid = original;
    stride = 1 + original.size();
}

// Both pointers are kept and used during run(), so what they point to must outlive it; either may
// be null.
void reference_solver::watch(const std::atomic<bool>* stop, std::atomic<std::size_t>* reached) {
    stop_asked = stop;
    progress = reached;
}

reference_solver::outcome reference_solver::run(std::size_t state_limit) {
    arena.clear();
    parents.clear();
    parent_moves.clear();
    // The size must stay a power of two, because slots are found by masking with size - 1.
    table.assign(1024, 0);
    solution.clear();

    figure.set_facing_left(true);
    figure.set_carrying(false);
    runner.start();
    // Read after the runner's start and kept for place_figure(), since a start outside the grid
    // has no cell number to recover it from.
    start_x = static_cast<int>(figure.get_x());
    start_y = static_cast<int>(figure.get_y());
    scratch.assign(1, figure_word());
    scratch.insert(scratch.end(), original.begin(), original.end());
    remember(no_parent, '\0');
    outcome result = runner.on_door() ? outcome::solved : outcome::unsolvable;

    // After any move gravity has settled the figure, so waiting changes nothing; only at the
    // start, where the figure may stand in mid-air, can it matter.
    for (std::size_t id = 0; id < states() && result == outcome::unsolvable; ++id) {
        // Often enough that a stop lands within a millisecond, rarely enough to cost nothing.
        if ((id & 4095) == 0) {
            if (progress) {
                progress->store(states(), std::memory_order_relaxed);
            }
            if (stop_asked && stop_asked->load(std::memory_order_relaxed)) {
                result = outcome::gave_up;
                break;
            }
        }
        // A win ends the search before the state is stored; path_to() is given the winning letter
        // separately.
        for (const move next : {move::left, move::right, move::climb, move::block, move::none}) {
            if (next == move::none && id != 0) {
                continue;
            }
            const char letter = move_letter(next);
            if (expand(id, next)) {
                solution = path_to(id, letter);
                result = outcome::solved;
                break;
            }
            // A refused move leaves the state as it was: nothing to look up.
            const bool unchanged = std::equal(scratch.begin(), scratch.end(), record(id));
            if (!unchanged && remember(id, letter) && states() >= state_limit) {
                result = outcome::gave_up;
                break;
            }
        }
    }
    // Puts the level's blocks back as they were before the search; the figure stays where the last
    // move left it.
    load_blocks(original.data());
    if (progress) {
        progress->store(states(), std::memory_order_relaxed);
    }
    return result;
}

// Plays `next` from state `id` and returns whether it won. The new state is left in `scratch`; a
// move the added rule refuses leaves the old state there, so run() sees no change and skips it.
bool reference_solver::expand(std::size_t id, move next) {
    // Points into `arena`, so nothing may be added there before the last use of `state` below.
    const std::uint32_t* state = record(id);
    load_blocks(state + 1);
    place_figure(state[0]);
    const int x = static_cast<int>(figure.get_x());
    const int y = static_cast<int>(figure.get_y());
    const bool carried = figure.is_carrying();
    writes.clear();
    level.keep_journal(added_rule ? &writes : nullptr);
    const bool won = runner.step(next);
    // Switched off before load_blocks() runs again, so that only the move's own writes are in the
    // journal.
    level.keep_journal(nullptr);
    bool allowed = true;
    if (added_rule) {
        move_rule::changes_of(writes, level, changes);
        allowed = added_rule->allows({next, x, y, carried, static_cast<int>(figure.get_x()),
                                      static_cast<int>(figure.get_y()), figure.is_carrying(), level,
                                      changes});
    }

    // A move reads and writes only the figure's column and the two beside it (a fall or a
    // drop runs down one of them), so blocks elsewhere are where they were.
    const int first = std::max(x - 1, 0);
    // For a figure outside the grid the range can be empty; then every block is simply kept.
    const int last = std::min(x + 1, width - 1);
    found.clear();
    for (std::uint32_t cell : in_grid) {
        const int column = static_cast<int>(cell % static_cast<std::uint32_t>(width));
        if (column < first || column > last) {
            found.push_back(cell);
        }
    }
    for (int column = first; column <= last; ++column) {
        for (int row : open_rows[column]) {
            if (level.check_cord(column, row) == block_cell) {
                found.push_back(static_cast<std::uint32_t>(row * width + column));
            }
        }
    }
    // The columns were appended one after another. Sorting gives equal block sets the same record
    // and keeps the binary searches in load_blocks() valid.
    std::sort(found.begin(), found.end());
    // Done for a refused move too: the level has already changed, and the next load_blocks() works
    // out its writes from this list.
    in_grid.swap(found);

    if (!allowed) {
        // Refused: the state as it was.
        scratch.assign(state, state + stride);
        return false;
    }
    scratch.assign(1, figure_word());
    scratch.insert(scratch.end(), in_grid.begin(), in_grid.end());
    return won;
}

std::uint32_t reference_solver::figure_word() const {
    const int x = static_cast<int>(figure.get_x());
    const int y = static_cast<int>(figure.get_y());
    // Cells outside the grid read as walls, so the figure is never outside it but on a start
    // cell out there, which gets the number after the last cell.
    const bool inside = x >= 0 && y >= 0 && x < width && y < height;
    const auto cell = static_cast<std::uint32_t>(inside ? y * width + x : width * height);
    // At width 10, a figure at (3, 2) is in cell 23; facing left with empty hands gives 23 * 4 + 2
    // = 94.
    return cell << 2 | (figure.is_facing_left() ? 2u : 0u) | (figure.is_carrying() ? 1u : 0u);
}

// The reverse of figure_word(): 94 at width 10 gives cell 23, so x = 3 and y = 2, facing left, not
// carrying.
void reference_solver::place_figure(std::uint32_t word) {
    const std::uint32_t cell = word >> 2;
    const bool inside = cell < static_cast<std::uint32_t>(width * height);
    const auto w = static_cast<std::uint32_t>(width);
    figure.set_x(static_cast<float>(inside ? static_cast<int>(cell % w) : start_x));
    figure.set_y(static_cast<float>(inside ? static_cast<int>(cell / w) : start_y));
    figure.set_facing_left((word & 2) != 0);
    figure.set_carrying((word & 1) != 0);
}

// Writes only the differences: going from blocks {12, 15} to {12, 16} empties 15 and fills 16.
// `blocks` must be sorted and must not point into `in_grid`, which is overwritten at the end.
void reference_solver::load_blocks(const std::uint32_t* blocks) {
    const std::uint32_t* end = blocks + original.size();
    const auto put = [this](std::uint32_t cell, int code) {
        level.set_cord(static_cast<int>(cell % static_cast<std::uint32_t>(width)),
                       static_cast<int>(cell / static_cast<std::uint32_t>(width)), code);
    };
    for (std::uint32_t cell : in_grid) {
        if (!std::binary_search(blocks, end, cell)) {
            put(cell, empty_cell);
        }
    }
    for (const std::uint32_t* cell = blocks; cell != end; ++cell) {
        if (!std::binary_search(in_grid.begin(), in_grid.end(), *cell)) {
            put(*cell, block_cell);
        }
    }
    in_grid.assign(blocks, end);
}

bool reference_solver::remember(std::size_t parent, char move) {
    if (scratch.size() != stride) {
        // The block count never changes under the rules; a state that breaks that is not one
        // the search can compare, so it is not followed.
        return false;
    }
    const std::uint64_t hash = hash_words(scratch.data(), stride);
    // An entry holds the hash's upper 32 bits as a tag and id + 1 in the lower 32, so that 0 can
    // mean a free slot. Whole records are compared only when the tags agree, and a mere tag clash
    // moves on to the next slot.
    const std::uint64_t tag = hash & ~0xffffffffULL;
    const std::size_t mask = table.size() - 1;
    std::size_t slot = (hash >> 32) & mask;
    for (; table[slot] != 0; slot = (slot + 1) & mask) {
        if ((table[slot] & ~0xffffffffULL) == tag &&
            std::equal(scratch.begin(), scratch.end(), record((table[slot] & 0xffffffff) - 1))) {
            return false;
        }
    }
    table[slot] = tag | (parents.size() + 1);
    arena.insert(arena.end(), scratch.begin(), scratch.end());
    parents.push_back(static_cast<std::uint32_t>(parent));
    parent_moves.push_back(move);
    // At most half full, so probing always meets a free slot; a table of 1024 grows when the 513th
    // state is added.
    if (parents.size() * 2 > table.size()) {
        grow_table();
    }
    return true;
}

void reference_solver::grow_table() {
    decltype(table) old(table.size() * 2, 0);
    old.swap(table);
    const std::size_t mask = table.size() - 1;
    for (std::uint64_t entry : old) {
        if (entry == 0) {
            continue;
        }
        // The slot comes from the tag alone, so growing needs no look at the states.
        std::size_t slot = (entry >> 32) & mask;
        // The entries are known to be distinct, so a free slot is all that is looked for.
        while (table[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        table[slot] = entry;
    }
}

// Collects letters from the win back to the start, then reverses them: a win by R from a state
// reached by L, U is gathered as "RUL" and returned as "LUR".
std::string reference_solver::path_to(std::size_t id, char last) const {
    std::string path(1, last);
    for (std::uint32_t at = static_cast<std::uint32_t>(id); parents[at] != no_parent;
         at = parents[at]) {
        path += parent_moves[at];
    }
    std::reverse(path.begin(), path.end());
    return path;
}
