#include "level_tool/solver.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "level/level2.h"
#include "level_tool/bulk_allocator.h"
#include "level_tool/move_runner.h"
#include "player/player.h"

namespace {

constexpr std::uint32_t no_state = std::numeric_limits<std::uint32_t>::max();
// Costs are stored in 15 bits, the 16th marks a closed state.
constexpr std::uint16_t closed_bit = 0x8000u;
constexpr std::uint32_t most_cost = closed_bit - 2;
constexpr std::uint32_t no_cost = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t id_bits = 28;
constexpr std::uint32_t id_mask = (std::uint32_t{1} << id_bits) - 1;
constexpr unsigned first_chunk = 10;  // 1024 states
constexpr unsigned last_chunk = 16;   // 65536 states

// Bits that can write every number below `count`.
unsigned bits_for(std::size_t count) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < count) {
        ++bits;
    }
    return bits;
}

std::uint64_t hash_words(const std::uint64_t* words, std::size_t count) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t i = 0; i < count; ++i) {
        h = (h ^ words[i]) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 29);
}

// What one move from a walk node did.
enum class result : std::uint8_t { nothing, walked, event, unusual };

}  // namespace

struct solver::search {
    explicit search(level2& played);

    // A walk node: the figure's place (an index into `cell_of`) * 2 + 1 when facing the x+1
    // side.
    using node = std::uint32_t;

    // --- the level -------------------------------------------------------------------------
    level2& level;
    player figure;
    move_runner runner{level, figure};
    int width;
    int height;
    int start_x = 0;
    int start_y = 0;
    // The open cells joined to the start cell, in grid order (y * width + x): every cell where
    // the figure or a block it moves can ever be. One more place after them stands for the
    // start cell when it is not one of them (a start in a wall, or off the grid).
    std::vector<int> cell_of;
    std::vector<int> index_of;  // grid cell -> place, or -1
    std::vector<int> place_xs;  // each place's column and row; the start's for the extra one
    std::vector<int> place_ys;
    std::size_t places = 0;     // cell_of.size(), the start's extra place included
    // Each column's open rows that the figure can reach: walls never move, so a move is
    // checked only on these.
    std::vector<std::vector<int>> open_rows;
    std::vector<std::uint32_t> original;  // places of the blocks that can move, ascending
    std::size_t block_count = 0;

    // --- packed states ---------------------------------------------------------------------
    // Bit 0 carrying, bit 1 facing the x+1 side, then the figure's place, then each block's
    // place in ascending order.
    unsigned place_bits = 0;
    std::size_t words = 1;      // 64-bit words of a state being built or read
    std::size_t key_bytes = 1;  // bytes of a stored state
    // The stored states in chunks that never move: the first holds 1024 states, each next one
    // twice as many up to 65536. A state's id is its place in this order.
    struct chunk {
        std::unique_ptr<std::uint8_t[]> keys;
        std::unique_ptr<std::uint32_t[]> parents;
        // The fewest moves found to the state, with closed_bit once it has been expanded.
        std::unique_ptr<std::uint16_t[]> costs;
    };
    std::vector<chunk> chunks;
    std::size_t stored = 0;
    std::size_t chunk_bytes = 0;
    // Open addressing: the state's id + 1 in the low 28 bits, 4 bits of its hash above them;
    // 0 when free. Never more than 70% full.
    std::vector<std::uint32_t, bulk_allocator<std::uint32_t>> table;
    // States waiting to be expanded, by moves so far + the bound on the moves left.
    std::vector<std::vector<std::uint32_t>> buckets;
    std::size_t bucket_bytes = 0;
    std::size_t peak_bytes = 0;
    std::size_t memory_limit = solver::default_memory_limit;
    std::size_t state_limit = solver::no_state_limit;
    bool refused = false;  // a state was not stored for a limit: no proof of "unsolvable"

    // --- one expansion ---------------------------------------------------------------------
    std::vector<std::uint32_t> blocks;   // the expanded state's blocks, the carried one aside
    std::vector<std::uint32_t> in_grid;  // places that hold a block in the grid now
    std::vector<std::uint32_t> found;    // blocks after an event
    std::vector<std::uint64_t> scratch;  // a packed state being built
    // The grid's writes during one move, and the cells it changed.
    struct change {
        int x;
        int y;
        int before;
        int after;
    };
    std::vector<level2::write> writes;
    std::vector<change> changes;
    // The walk: nodes in the order reached, and for each node its distance, stamped with the
    // walk's number so that nothing needs clearing between walks, and how it was reached.
    std::vector<node> queue;
    std::vector<std::uint32_t> stamp;
    std::vector<std::uint32_t> distance;
    std::vector<node> came_from;
    std::vector<char> came_by;
    std::uint32_t walk_number = 0;

    std::string solution;
    const std::atomic<bool>* stop_asked = nullptr;
    std::atomic<std::size_t>* progress = nullptr;

    std::vector<bool> reachable_cells() const;
    std::size_t states() const { return stored; }
    // The chunk that holds state `id`, and the state's place in it.
    static std::pair<std::size_t, std::size_t> locate(std::size_t id) {
        if (id < (std::size_t{1} << last_chunk)) {
            if (id < (std::size_t{1} << first_chunk)) {
                return {0, id};
            }
            const auto top = static_cast<std::size_t>(63 - __builtin_clzll(id));
            return {top - first_chunk + 1, id - (std::size_t{1} << top)};
        }
        const std::size_t beyond = id - (std::size_t{1} << last_chunk);
        return {last_chunk - first_chunk + 1 + (beyond >> last_chunk),
                beyond & ((std::size_t{1} << last_chunk) - 1)};
    }
    static std::size_t chunk_states(std::size_t k) {
        return std::size_t{1} << (first_chunk + std::min<std::size_t>(
                                                   k == 0 ? 0 : k - 1, last_chunk - first_chunk));
    }
    std::uint16_t& cost_of(std::size_t id) {
        const auto [k, at] = locate(id);
        return chunks[k].costs[at];
    }
    std::uint32_t& parent_of(std::size_t id) {
        const auto [k, at] = locate(id);
        return chunks[k].parents[at];
    }
    const std::uint8_t* stored_key(std::size_t id) const {
        const auto [k, at] = locate(id);
        return &chunks[k].keys[at * key_bytes];
    }
    // State `id` unpacked into `into`, `words` long.
    void load_key(std::size_t id, std::vector<std::uint64_t>& into) const;
    bool same_key(std::size_t id) const;
    std::uint64_t hash_of_scratch() const;
    std::size_t bytes() const;
    bool fits(std::size_t more_bytes);

    std::vector<std::uint64_t> unpacked;  // the expanded state
    void pack(std::uint32_t place, bool facing, bool carrying,
              const std::vector<std::uint32_t>& cells);
    std::uint32_t place_of(const std::uint64_t* packed) const;
    int place_x(std::uint32_t place) const { return place_xs[place]; }
    int place_y(std::uint32_t place) const { return place_ys[place]; }
    // The figure's place at grid cell x, y; `places` when it has none.
    std::uint32_t place_at(int x, int y) const;
    // The lower bound on the moves left from a state with the figure at `place`: each move
    // takes the figure one column across at most, and one row up at most.
    std::uint32_t bound(std::uint32_t place) const;

    void put_blocks(const std::vector<std::uint32_t>& wanted);
    // Look the packed state in `scratch` up, store it if new or reached with fewer moves.
    void reach(std::uint32_t parent, std::uint32_t cost, std::uint32_t best);
    bool push(std::uint32_t id, std::uint32_t priority);
    void grow_table();

    // What one move did, as the walk needs it.
    struct step {
        static constexpr int most_changes = 3;
        result kind = result::nothing;
        bool won = false;
        bool carrying = false;     // after the move
        std::uint8_t changed = 0;  // cells changed by an event
        node to = 0;               // the figure after the move
        std::uint32_t places[most_changes] = {};
        bool blocks_after[most_changes] = {};
    };
    // The moves already made, by the figure's node and the blocks in its three columns: each
    // column's blocks as a bit for each row. Only for levels of at most 32 rows and 65535 open
    // cells, so that an entry fills one cache line.
    // A step as the memo keeps it, in 12 bytes.
    struct packed_step {
        node to;
        std::uint16_t places[step::most_changes];
        result kind;
        // Bit 0 won, bit 1 carrying, bits 2 and 3 the cells changed, bits 4 to 6 whether each
        // holds a block after the move.
        std::uint8_t flags;
    };
    struct alignas(64) memo_entry {
        std::uint32_t columns[3];
        std::uint32_t tag;  // node * 2 + carrying, + 1; 0 when empty
        packed_step steps[4];
    };
    step unpacked_steps[4];
    static constexpr std::size_t most_memo_entries = std::size_t{1} << 16;
    bool memo_columns = false;
    std::size_t memo_inserts = 0;
    std::vector<std::uint32_t> column_blocks;
    std::vector<memo_entry> memo;
    // One move from walk node `from` with the expanded state's blocks in the grid and the
    // carried block, when `carrying`, over the figure's head. Leaves the grid as it was.
    step try_move(node from, bool carrying, move next);
    // The outcomes of the moves L, R, U and D from `from`, remembered by the blocks around the
    // figure; null when they cannot be remembered.
    const step* steps_from(node from, bool carrying);
    // The state after the event `made` from the expanded state, packed into `scratch`; false
    // when it is no state the search can store.
    bool apply(const step& made);
    // The walk from state `id`: every node the figure walks to without touching a block, and
    // every move from those nodes that lifts, sets down or knocks off a block (`on_event`, with
    // the new state in `scratch`) or wins (`on_win`). Either returns true to end the walk.
    template <typename event_fn, typename win_fn>
    void walk(std::uint32_t id, event_fn on_event, win_fn on_win);
    std::string path_to(node to) const;
    std::string moves_between(std::uint32_t from, std::uint32_t to);
    std::string winning_moves(std::uint32_t from, std::uint32_t cost);

    solver::outcome run(std::size_t limit);
};

solver::search::search(level2& played)
    : level(played), width(played.get_width()), height(played.get_height()) {
    const std::size_t cells = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
    index_of.assign(cells, -1);
    open_rows.resize(static_cast<std::size_t>(std::max(width, 0)));
    const std::vector<bool> reached = reachable_cells();
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const int x = static_cast<int>(cell % width);
        const int y = static_cast<int>(cell / width);
        const int code = level.check_cord(x, y);
        if (!reached[cell] || code == wall_cell) {
            continue;
        }
        index_of[cell] = static_cast<int>(cell_of.size());
        if (code == block_cell) {
            original.push_back(static_cast<std::uint32_t>(cell_of.size()));
        }
        cell_of.push_back(static_cast<int>(cell));
    }
    for (int cell : cell_of) {
        open_rows[cell % width].push_back(cell / width);
    }
    block_count = original.size();
    for (int cell : cell_of) {
        place_xs.push_back(cell % width);
        place_ys.push_back(cell / width);
    }
    // The start cell's own place, used only when the start is not an open cell; run() puts the
    // start's column and row in.
    cell_of.push_back(-1);
    place_xs.push_back(0);
    place_ys.push_back(0);
    places = cell_of.size();
    place_bits = bits_for(places);
    words = (2 + place_bits * (1 + block_count) + 63) / 64;
    key_bytes = (2 + place_bits * (1 + block_count) + 7) / 8;
    memo_columns = height <= 32 && width > 0 && places < 0xffff;
    if (memo_columns) {
        column_blocks.assign(static_cast<std::size_t>(width), 0);
    }
    stamp.assign(places * 2, 0);
    distance.assign(places * 2, 0);
    came_from.assign(places * 2, 0);
    came_by.assign(places * 2, 0);
}

std::vector<bool> solver::search::reachable_cells() const {
    const std::size_t cells = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
    const int sx = level.getstart_x();
    const int sy = level.getstart_y();
    // A figure that starts in a wall or off the grid may step anywhere: every cell counts.
    if (level.check_cord(sx, sy) == wall_cell) {
        return std::vector<bool>(cells, true);
    }
    // Each move takes the figure, and any block it moves, to a cell next to the figure's,
    // corners included, or down a column of open cells; so neither ever leaves the open cells
    // joined to the start cell, and blocks beyond the walls around them never move.
    std::vector<bool> reached(cells, false);
    std::vector<int> pending{sy * width + sx};
    reached[pending.back()] = true;
    while (!pending.empty()) {
        const int cell = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cell % width + dx;
                const int y = cell / width + dy;
                if (level.check_cord(x, y) != wall_cell && !reached[y * width + x]) {
                    reached[y * width + x] = true;
                    pending.push_back(y * width + x);
                }
            }
        }
    }
    return reached;
}

std::size_t solver::search::bytes() const {
    return chunk_bytes + table.capacity() * sizeof(std::uint32_t) +
           memo.capacity() * sizeof(memo_entry) + bucket_bytes;
}

void solver::search::load_key(std::size_t id, std::vector<std::uint64_t>& into) const {
    into.assign(words, 0);
    const std::uint8_t* bytes_of = stored_key(id);
    for (std::size_t i = 0; i < key_bytes; ++i) {
        into[i / 8] |= std::uint64_t{bytes_of[i]} << (8 * (i % 8));
    }
}

bool solver::search::same_key(std::size_t id) const {
    const std::uint8_t* bytes_of = stored_key(id);
    for (std::size_t i = 0; i < key_bytes; ++i) {
        if (bytes_of[i] != static_cast<std::uint8_t>(scratch[i / 8] >> (8 * (i % 8)))) {
            return false;
        }
    }
    return true;
}

std::uint64_t solver::search::hash_of_scratch() const {
    return hash_words(scratch.data(), words);
}

bool solver::search::fits(std::size_t more_bytes) {
    if (bytes() + more_bytes > memory_limit) {
        return false;
    }
    peak_bytes = std::max(peak_bytes, bytes() + more_bytes);
    return true;
}

std::uint32_t solver::search::place_at(int x, int y) const {
    if (x >= 0 && y >= 0 && x < width && y < height) {
        const int place = index_of[static_cast<std::size_t>(y) * width + x];
        if (place >= 0) {
            return static_cast<std::uint32_t>(place);
        }
    }
    return x == start_x && y == start_y ? static_cast<std::uint32_t>(places - 1)
                                        : static_cast<std::uint32_t>(places);
}

std::uint32_t solver::search::bound(std::uint32_t place) const {
    const int x = place_x(place);
    const int y = place_y(place);
    return static_cast<std::uint32_t>(
        std::max(std::abs(x - level.get_win_x()), std::max(0, y - level.get_win_y())));
}

void solver::search::pack(std::uint32_t place, bool facing, bool carrying,
                          const std::vector<std::uint32_t>& cells) {
    scratch.assign(words, 0);
    std::size_t at = 0;
    const auto put = [&](std::uint64_t value, unsigned bits) {
        scratch[at / 64] |= value << (at % 64);
        if (at % 64 + bits > 64) {
            scratch[at / 64 + 1] |= value >> (64 - at % 64);
        }
        at += bits;
    };
    put(carrying ? 1 : 0, 1);
    put(facing ? 1 : 0, 1);
    put(place, place_bits);
    for (std::uint32_t cell : cells) {
        put(cell, place_bits);
    }
}

std::uint32_t solver::search::place_of(const std::uint64_t* packed) const {
    const std::uint64_t mask = (std::uint64_t{1} << place_bits) - 1;
    std::uint64_t value = packed[0] >> 2;
    if (2 + place_bits > 64) {
        value |= packed[1] << 62;
    }
    return static_cast<std::uint32_t>(value & mask);
}

void solver::search::put_blocks(const std::vector<std::uint32_t>& wanted) {
    const auto put = [this](std::uint32_t place, int code) {
        level.set_cord(cell_of[place] % width, cell_of[place] / width, code);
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

solver::search::step solver::search::try_move(node from, bool carrying, move next) {
    const std::uint32_t place = from / 2;
    const int x = place_x(place);
    const int y = place_y(place);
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

    // What the move changed: each cell written, with its code before the move (the first
    // write's) and after it; then the grid is put back as it was.
    changes.clear();
    for (const level2::write& w : writes) {
        const bool seen = std::any_of(changes.begin(), changes.end(), [&](const change& c) {
            return c.x == w.x && c.y == w.y;
        });
        if (!seen) {
            changes.push_back({w.x, w.y, w.code, level.check_cord(w.x, w.y)});
        }
    }
    for (auto w = writes.rbegin(); w != writes.rend(); ++w) {
        level.set_cord(w->x, w->y, w->code);
    }
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const change& c) { return c.before == c.after; }),
                  changes.end());

    const int nx = static_cast<int>(figure.get_x());
    const int ny = static_cast<int>(figure.get_y());
    made.carrying = figure.is_carrying();
    const std::uint32_t new_place = place_at(nx, ny);
    if (new_place >= places) {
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
    for (const change& c : changes) {
        const int cell = c.x >= 0 && c.y >= 0 && c.x < width && c.y < height
                             ? index_of[static_cast<std::size_t>(c.y) * width + c.x]
                             : -1;
        if (cell < 0) {
            // Never by the rules: blocks move only inside the open cells joined to the start.
            return made;
        }
        made.places[made.changed] = static_cast<std::uint32_t>(cell);
        made.blocks_after[made.changed] = c.after == block_cell;
        ++made.changed;
    }
    made.kind = result::event;
    return made;
}

const solver::search::step* solver::search::steps_from(node from, bool carrying) {
    if (memo.empty()) {
        return nullptr;
    }
    // A move reads and writes only the figure's column and the two beside it (a fall or a drop
    // runs down one of them), whose walls never change: so its outcome is known from the blocks
    // in those three columns, and a move made once needs no second making.
    const int x = place_x(from / 2);
    memo_entry probe{};
    for (int k = 0; k < 3; ++k) {
        const int column = x - 1 + k;
        probe.columns[k] = column >= 0 && column < width ? column_blocks[column] : 0;
    }
    probe.tag = (from * 2 + (carrying ? 1 : 0)) + 1;
    std::uint64_t h = (std::uint64_t{probe.columns[0]} << 32 | probe.columns[1]) ^
                      (std::uint64_t{probe.columns[2]} << 32 | probe.tag) * 0x9e3779b97f4a7c15ULL;
    h = (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    memo_entry& entry = memo[h & (memo.size() - 1)];
    const auto unpack = [this](const memo_entry& known) {
        for (int k = 0; k < 4; ++k) {
            const packed_step& p = known.steps[k];
            step& made = unpacked_steps[k];
            made.to = p.to;
            made.kind = p.kind;
            made.won = (p.flags & 1) != 0;
            made.carrying = (p.flags & 2) != 0;
            made.changed = static_cast<std::uint8_t>((p.flags >> 2) & 3);
            for (int c = 0; c < step::most_changes; ++c) {
                made.places[c] = p.places[c];
                made.blocks_after[c] = (p.flags >> (4 + c) & 1) != 0;
            }
        }
        return unpacked_steps;
    };
    if (entry.tag == probe.tag && std::equal(probe.columns, probe.columns + 3, entry.columns)) {
        return unpack(entry);
    }
    // Full: four times the room, while that is at most an eighth of the memory the search may
    // take; what it held is made again as needed.
    if (++memo_inserts > memo.size() && memo.size() < most_memo_entries &&
        memo.size() * 4 * sizeof(memo_entry) <= memory_limit / 8 &&
        fits(memo.size() * 4 * sizeof(memo_entry))) {
        memo.assign(memo.size() * 4, memo_entry{});
        memo_inserts = 0;
        return steps_from(from, carrying);
    }
    int k = 0;
    for (const move next : {move::left, move::right, move::climb, move::block}) {
        const step made = try_move(from, carrying, next);
        if (made.kind == result::unusual) {
            return nullptr;
        }
        packed_step& p = probe.steps[k++];
        p.to = made.to;
        p.kind = made.kind;
        p.flags = static_cast<std::uint8_t>((made.won ? 1 : 0) | (made.carrying ? 2 : 0) |
                                            made.changed << 2);
        for (int c = 0; c < made.changed; ++c) {
            p.places[c] = static_cast<std::uint16_t>(made.places[c]);
            p.flags = static_cast<std::uint8_t>(p.flags | (made.blocks_after[c] ? 1 : 0) << (4 + c));
        }
    }
    entry = probe;
    return unpack(entry);
}

bool solver::search::apply(const step& made) {
    found = blocks;
    for (std::uint8_t k = 0; k < made.changed; ++k) {
        const std::uint32_t cell = made.places[k];
        const auto at = std::lower_bound(found.begin(), found.end(), cell);
        const bool held = at != found.end() && *at == cell;
        if (made.blocks_after[k] && !held) {
            found.insert(at, cell);
        } else if (!made.blocks_after[k] && held) {
            found.erase(at);
        }
    }
    if (found.size() != block_count) {
        // The block count never changes under the rules; a state that breaks that is not one
        // the search can compare, so it is not followed.
        return false;
    }
    pack(made.to / 2, (made.to & 1) != 0, made.carrying, found);
    return true;
}

template <typename event_fn, typename win_fn>
void solver::search::walk(std::uint32_t id, event_fn on_event, win_fn on_win) {
    // Unpack the state: its blocks into the grid, the carried one lifted out of it.
    load_key(id, unpacked);
    const std::uint64_t* packed = unpacked.data();
    const bool carrying = (packed[0] & 1) != 0;
    const bool facing = (packed[0] & 2) != 0;
    const std::uint32_t place = place_of(packed);
    blocks.clear();
    const std::uint64_t mask = (std::uint64_t{1} << place_bits) - 1;
    for (std::size_t b = 0; b < block_count; ++b) {
        const std::size_t at = 2 + place_bits * (1 + b);
        std::uint64_t value = packed[at / 64] >> (at % 64);
        if (at % 64 + place_bits > 64) {
            value |= packed[at / 64 + 1] << (64 - at % 64);
        }
        blocks.push_back(static_cast<std::uint32_t>(value & mask));
    }
    if (carrying) {
        const std::uint32_t head = place_at(place_x(place), place_y(place) - 1);
        const auto held = std::lower_bound(blocks.begin(), blocks.end(), head);
        if (held != blocks.end() && *held == head) {
            blocks.erase(held);
        }
    }
    put_blocks(blocks);
    if (memo_columns) {
        for (std::uint32_t block : blocks) {
            column_blocks[place_x(block)] |= std::uint32_t{1} << place_y(block);
        }
    }

    ++walk_number;
    if (walk_number == 0) {
        std::fill(stamp.begin(), stamp.end(), 0);
        walk_number = 1;
    }
    const node start = place * 2 + (facing ? 1 : 0);
    queue.assign(1, start);
    stamp[start] = walk_number;
    distance[start] = 0;
    bool ended = false;
    const auto follow = [&](node from, std::uint32_t d, move next, const step& made) {
        if (made.won) {
            ended = on_win(from, d, next);
        } else if (made.kind == result::event) {
            ended = apply(made) && on_event(from, d, next);
        } else if (made.kind == result::walked && stamp[made.to] != walk_number) {
            stamp[made.to] = walk_number;
            distance[made.to] = d + 1;
            came_from[made.to] = from;
            came_by[made.to] = move_letter(next);
            queue.push_back(made.to);
        }
    };
    for (std::size_t at = 0; at < queue.size() && !ended; ++at) {
        const node from = queue[at];
        const std::uint32_t d = distance[from];
        const step* known = steps_from(from, carrying);
        int k = 0;
        for (const move next : {move::left, move::right, move::climb, move::block}) {
            follow(from, d, next, known ? known[k] : try_move(from, carrying, next));
            ++k;
            if (ended) {
                break;
            }
        }
        // After any move gravity has settled the figure, so waiting changes nothing; only at
        // the start, where the figure may stand in mid-air, can it matter.
        if (!ended && id == 0 && at == 0) {
            follow(from, d, move::none, try_move(from, carrying, move::none));
        }
    }
    if (memo_columns) {
        for (std::uint32_t block : blocks) {
            column_blocks[place_x(block)] = 0;
        }
    }
}

bool solver::search::push(std::uint32_t id, std::uint32_t priority) {
    if (priority >= buckets.size()) {
        buckets.resize(priority + 1);
    }
    std::vector<std::uint32_t>& bucket = buckets[priority];
    if (bucket.size() == bucket.capacity()) {
        const std::size_t more = std::max<std::size_t>(16, bucket.capacity());
        if (!fits(more * sizeof(std::uint32_t))) {
            return false;
        }
        bucket.reserve(bucket.capacity() + more);
        bucket_bytes += more * sizeof(std::uint32_t);
    }
    bucket.push_back(id);
    return true;
}

void solver::search::reach(std::uint32_t parent, std::uint32_t cost, std::uint32_t best) {
    const std::uint32_t rest = bound(place_of(scratch.data()));
    if (cost + rest >= best) {
        // Cannot lead to fewer moves than the win already found.
        return;
    }
    if (cost > most_cost) {
        refused = true;
        return;
    }
    const std::uint64_t hash = hash_of_scratch();
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 60) << id_bits;
    const std::size_t mask = table.size() - 1;
    std::size_t slot = hash & mask;
    for (; table[slot] != 0; slot = (slot + 1) & mask) {
        if ((table[slot] & ~id_mask) != tag) {
            continue;
        }
        const std::uint32_t id = (table[slot] & id_mask) - 1;
        if (!same_key(id)) {
            continue;
        }
        // Known: closed states already have their fewest moves (the bound never drops by more
        // than a move's cost), open ones may have been reached the long way.
        std::uint16_t& known = cost_of(id);
        if ((known & closed_bit) == 0 && cost < known) {
            known = static_cast<std::uint16_t>(cost);
            parent_of(id) = parent;
            if (!push(id, cost + rest)) {
                refused = true;
            }
        }
        return;
    }
    if (states() >= state_limit || states() >= id_mask - 1) {
        refused = true;
        return;
    }
    // Room for a new chunk when this one is full, and a table twice the size while the old one
    // is still there.
    const std::size_t new_chunk =
        locate(stored).first >= chunks.size() ? chunk_states(chunks.size()) * (key_bytes + 6) : 0;
    const bool table_full = (states() + 1) * 10 > table.size() * 7;
    if (!fits(new_chunk + (table_full ? table.size() * 2 * sizeof(std::uint32_t) : 0))) {
        refused = true;
        return;
    }
    if (new_chunk) {
        const std::size_t count = chunk_states(chunks.size());
        chunks.push_back({std::make_unique<std::uint8_t[]>(count * key_bytes),
                          std::make_unique<std::uint32_t[]>(count),
                          std::make_unique<std::uint16_t[]>(count)});
        chunk_bytes += new_chunk;
    }
    const auto id = static_cast<std::uint32_t>(stored++);
    table[slot] = tag | (id + 1);
    const auto [k, at] = locate(id);
    for (std::size_t i = 0; i < key_bytes; ++i) {
        chunks[k].keys[at * key_bytes + i] = static_cast<std::uint8_t>(scratch[i / 8] >> (8 * (i % 8)));
    }
    chunks[k].parents[at] = parent;
    chunks[k].costs[at] = static_cast<std::uint16_t>(cost);
    if (table_full) {
        grow_table();
    }
    if (!push(id, cost + rest)) {
        refused = true;
    }
}

void solver::search::grow_table() {
    decltype(table) old(table.size() * 2, 0);
    old.swap(table);
    const std::size_t mask = table.size() - 1;
    std::vector<std::uint64_t> held = std::move(scratch);
    for (std::uint32_t entry : old) {
        if (entry == 0) {
            continue;
        }
        load_key((entry & id_mask) - 1, scratch);
        std::size_t slot = hash_of_scratch() & mask;
        while (table[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        table[slot] = entry;
    }
    scratch = std::move(held);
}

std::string solver::search::path_to(node to) const {
    std::string path;
    for (node at = to; stamp[at] == walk_number && distance[at] > 0; at = came_from[at]) {
        path += came_by[at];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::string solver::search::moves_between(std::uint32_t from, std::uint32_t to) {
    const std::uint32_t walked = (cost_of(to) & ~closed_bit) - (cost_of(from) & ~closed_bit) - 1;
    std::vector<std::uint64_t> wanted;
    load_key(to, wanted);
    std::string path;
    walk(
        from,
        [&](node at, std::uint32_t d, move next) {
            if (d != walked || scratch != wanted) {
                return false;
            }
            path = path_to(at) + move_letter(next);
            return true;
        },
        [](node, std::uint32_t, move) { return false; });
    return path;
}

std::string solver::search::winning_moves(std::uint32_t from, std::uint32_t cost) {
    const std::uint32_t walked = cost - (cost_of(from) & ~closed_bit) - 1;
    std::string path;
    walk(
        from, [](node, std::uint32_t, move) { return false; },
        [&](node at, std::uint32_t d, move next) {
            if (d != walked) {
                return false;
            }
            path = path_to(at) + move_letter(next);
            return true;
        });
    return path;
}

solver::outcome solver::search::run(std::size_t limit) {
    state_limit = limit;
    chunks.clear();
    stored = 0;
    chunk_bytes = 0;
    table.assign(1024, 0);
    buckets.clear();
    bucket_bytes = 0;
    peak_bytes = 0;
    refused = false;
    solution.clear();
    in_grid = original;
    // The moves' memo starts small, for the many small searches of the generator and the
    // editor, and grows with the search (steps_from).
    memo_inserts = 0;
    memo.assign(memo_columns && 256 * sizeof(memo_entry) <= memory_limit / 8 ? 256 : 0,
                memo_entry{});

    figure.set_facing_left(true);
    figure.set_carrying(false);
    runner.start();
    start_x = static_cast<int>(figure.get_x());
    start_y = static_cast<int>(figure.get_y());
    place_xs.back() = start_x;
    place_ys.back() = start_y;
    const std::uint32_t start_place = place_at(start_x, start_y);
    pack(start_place < places ? start_place : static_cast<std::uint32_t>(places - 1),
         figure.is_facing_left(), false, original);
    reach(no_state, 0, no_cost);
    if (runner.on_door()) {
        return solver::outcome::solved;
    }

    std::uint32_t best = no_cost;  // the fewest moves of a win found so far
    std::uint32_t best_from = no_state;
    std::size_t expanded = 0;
    bool stopped = false;
    for (std::size_t priority = 0; priority < buckets.size() && priority < best; ++priority) {
        while (!buckets[priority].empty() && priority < best && !stopped) {
            const std::uint32_t id = buckets[priority].back();
            buckets[priority].pop_back();
            const std::uint32_t cost = cost_of(id);
            if ((cost & closed_bit) != 0) {
                continue;
            }
            load_key(id, unpacked);
            if (cost + bound(place_of(unpacked.data())) != priority) {
                continue;
            }
            cost_of(id) |= closed_bit;
            if ((++expanded & 63) == 0 && progress) {
                progress->store(states(), std::memory_order_relaxed);
            }
            if (stop_asked && stop_asked->load(std::memory_order_relaxed)) {
                stopped = true;
                break;
            }
            walk(
                id,
                [&](node, std::uint32_t d, move) {
                    reach(id, cost + d + 1, best);
                    return false;
                },
                [&](node, std::uint32_t d, move) {
                    if (cost + d + 1 < best) {
                        best = cost + d + 1;
                        best_from = id;
                    }
                    return false;
                });
            if (refused) {
                stopped = true;
            }
        }
        if (stopped) {
            break;
        }
        bucket_bytes -= buckets[priority].capacity() * sizeof(std::uint32_t);
        std::vector<std::uint32_t>().swap(buckets[priority]);
    }

    solver::outcome result = solver::outcome::unsolvable;
    if (stopped || refused) {
        result = solver::outcome::gave_up;
    } else if (best != no_cost) {
        // The chain of states back to the start, then the moves between each two.
        std::vector<std::uint32_t> chain;
        for (std::uint32_t at = best_from; at != no_state; at = parent_of(at)) {
            chain.push_back(at);
        }
        std::reverse(chain.begin(), chain.end());
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            solution += moves_between(chain[i], chain[i + 1]);
        }
        solution += winning_moves(best_from, best);
        result = solver::outcome::solved;
    }
    put_blocks(original);
    if (progress) {
        progress->store(states(), std::memory_order_relaxed);
    }
    return result;
}

std::string solver::megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

std::size_t solver::memory_option(const std::string& megabytes) {
    if (megabytes.empty() || megabytes.size() > 7 ||
        megabytes.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    const std::size_t value = std::stoul(megabytes);
    return value >= 1 && value <= (std::size_t{1} << 20) ? value << 20 : 0;
}

std::string solver::memory_option_fault(const std::string& megabytes) {
    return "--memory wants a whole number of megabytes from 1 to 1048576, not \"" + megabytes +
           "\"";
}

solver::solver(level2& level) : impl(std::make_unique<search>(level)) {}

solver::~solver() = default;

void solver::watch(const std::atomic<bool>* stop, std::atomic<std::size_t>* reached) {
    impl->stop_asked = stop;
    impl->progress = reached;
}

void solver::limit_memory(std::size_t bytes) {
    impl->memory_limit = bytes;
}

solver::outcome solver::run(std::size_t state_limit) {
    return impl->run(state_limit);
}

const std::string& solver::moves() const {
    return impl->solution;
}

std::size_t solver::states() const {
    return impl->states();
}

std::size_t solver::memory_used() const {
    return impl->peak_bytes;
}

std::size_t solver::state_bytes() const {
    return impl->chunk_bytes + impl->table.capacity() * sizeof(std::uint32_t);
}
