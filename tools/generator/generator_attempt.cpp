#include "generator/generator_attempt.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <tuple>

#include "level/level2.h"
#include "generator/design_range.h"
#include "search/level_audit.h"
#include "generator/level_traits.h"
#include "generator/lookahead_pool.h"
#include "search/solver.h"
#include "generator/terrain_sketch.h"
#include "generator/walk_reach.h"

namespace {

// Changes tried on a level without making it longer before the attempt starts again from new
// terrain, and changes tried in all at most.
constexpr int patience = 400;
constexpr int changes_per_attempt = 5000;
// Nor more changes than their searches store this many states in all: a level near the state
// limit makes each change a long search, and its attempt seldom gets far (one took 75 s for 383
// changes, then as long again for its patience), where climbs that got there went at most some
// 35 million states without a longer level.
constexpr std::size_t patience_states = 60'000'000;
// An attempt that has gone this long without a longer level is likely on a peak that no single
// change leaves: each change tried after that is two changes at once, and after the second
// count three. (On one thread, 28 seeds at 200 moves took 1,560 s in all where single changes
// took 2,710 s, and missed the 200 s limit once where single changes missed it five times.)
constexpr int widen_after[] = {100, 250};
// A change seldom makes the search many times larger; one whose search would store more states
// than this many times the level's own is dropped early rather than searched to the end.
constexpr std::size_t growth_searched = 3;
// Fresh levels tried for a solvable first one.
constexpr int first_tries = 60;
// Attempts made with each whole idea before its last piece is given up, and so on: an idea that
// the search cannot make into a level of the wanted moves does not hold the level up for long.
constexpr int attempts_per_piece = 12;
// Attempts made with a level's first idea alone before the others take their turns: a level
// whose other idea comes easier would else seldom be built round the one meant for it.
constexpr std::uint64_t first_idea_attempts = 8;

// The idea that attempt number `attempt` builds round: the request's ideas in turn, each given up
// piece by piece as the turns go round.
level_idea idea_of(const generator::request& wanted, std::uint64_t attempt) {
    if (wanted.ideas.empty()) {
        return {};
    }
    // The idea the level is meant for has the first attempts to itself.
    if (attempt < first_idea_attempts) {
        return wanted.ideas.front();
    }
    attempt -= first_idea_attempts;
    const std::size_t turns = wanted.ideas.size();
    return wanted.ideas[attempt % turns].eased(static_cast<int>(attempt / turns),
                                               attempts_per_piece);
}

// Crates side by side in a row as the level starts, and crates beside the start: a designer
// spreads them out over the room (the shipped levels have one such pair in all, and two crates
// beside a start), where the search left alone heaps them by the figure.
int crowded(const level_plan& plan) {
    int count = 0;
    for (int y = 1; y + 1 < plan.height(); ++y) {
        for (int x = 1; x + 1 < plan.width(); ++x) {
            if (plan.at(x, y) != block_cell) {
                continue;
            }
            count += plan.at(x + 1, y) == block_cell ? 1 : 0;
            count += std::abs(x - plan.start.x) <= 1 && std::abs(y - plan.start.y) <= 1 ? 1 : 0;
        }
    }
    return count;
}

// What each crowded crate costs a level's score.
constexpr long crowded_cost = 8;

bool within(const generator::request& wanted, std::size_t moves) {
    return static_cast<long>(moves) >= wanted.min_moves &&
           (wanted.max_moves == 0 || static_cast<long>(moves) <= wanted.max_moves);
}

}  // namespace

struct generator_attempt::score {
    bool valid = false;
    bool needs_blocks = false;
    level_audit::rating rating;
    // What the attempt makes larger: the fewest moves, more so the moves that lift and carry.
    long value = LONG_MIN;
};

// A change to the level as the attempt has it, drawn with the attempt's random numbers, and
// what they were once it was drawn.
struct generator_attempt::candidate {
    level_plan plan;
    random_source after;
    // False when a look without a search shows the change no better.
    bool searched = false;
    // The same as a change weighed before it on the same level, or still to be weighed ahead
    // of it: its score is that one's, and it is not searched again.
    bool repeat = false;
    std::size_t key = 0;  // plan.hash()
    std::size_t task = 0;
    score rated;
};

// The changes weighed on the level as the attempt has it, and their scores. An attempt draws the
// same change again often (one search in seven near 200 moves), and a change's score hangs
// only on the level it makes and on the level it was drawn on.
class generator_attempt::weighed_changes {
  public:
    // The score of a change weighed before with the same plan; null when there is none.
    const score* find(const candidate& drawn) const {
        for (const entry& e : entries) {
            if (e.key == drawn.key && e.plan == drawn.plan) {
                return &e.rated;
            }
        }
        return nullptr;
    }
    void add(const candidate& weighed) {
        entries.push_back({weighed.key, weighed.plan, weighed.rated});
    }
    // The level changed: what was weighed on it says nothing of the next.
    void clear() { entries.clear(); }

  private:
    struct entry {
        std::size_t key;
        level_plan plan;
        score rated;
    };
    std::vector<entry> entries;
};

generator_attempt::generator_attempt(const generator::request& request, std::uint64_t attempt,
                                     unsigned helpers, const std::function<bool()>& give_up)
    : wanted(request),
      idea(idea_of(request, attempt)),
      limit(generator::state_limit(request)),
      rng(request.seed * 0x100000001b3ULL ^ (attempt + 1) * 0x9e3779b97f4a7c15ULL),
      threads(helpers),
      stop(give_up),
      plan(request.width, request.height) {}

generator_attempt::cell generator_attempt::ground_cell(int x, bool on_crates) {
    std::vector<int> rows;
    for (int y = 1; y < plan.height() - 1; ++y) {
        const int under = plan.at(x, y + 1);
        if (plan.at(x, y) == empty_cell &&
            (under == wall_cell || (on_crates && under == block_cell))) {
            rows.push_back(y);
        }
    }
    if (rows.empty()) {
        return {x, 0};
    }
    const cell c{x, rows[rng.below(static_cast<int>(rows.size()))]};
    return taken(c) ? cell{x, 0} : c;
}

bool generator_attempt::door_stands(cell c) const {
    level_traits t;
    std::tie(t.door_ledge, t.door_from_wall) = level_traits::door_stance(plan, c);
    return design_range::misplaced(t).empty();
}

generator_attempt::cell generator_attempt::door_ground() {
    if (!pieces.ledge_top.empty()) {
        // On the idea's ledge, where the attempt put it.
        const cell c =
            pieces.ledge_top[std::min<std::size_t>(door_in, pieces.ledge_top.size() - 1)];
        return plan.at(c.x, c.y) == empty_cell && plan.at(c.x, c.y + 1) == wall_cell && !taken(c) &&
                       door_stands(c)
                   ? c
                   : cell{0, 0};
    }
    for (int tries = 0; tries < 12; ++tries) {
        const cell c = random_ground(false);
        if (c.y > 0 && door_stands(c)) {
            return c;
        }
    }
    return {0, 0};
}

std::vector<generator_attempt::cell> generator_attempt::crates() const {
    std::vector<cell> cells;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            if (plan.at(x, y) == block_cell) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// A crate on open ground that the figure can walk to, when one of a few tries finds such.
void generator_attempt::put_crate(const std::vector<char>& reach) {
    for (int tries = 0; tries < 8; ++tries) {
        const cell c = random_ground(true);
        if (c.y > 0 && reach[c.y * plan.width() + c.x]) {
            plan.set(c.x, c.y, block_cell);
            return;
        }
    }
}

// New terrain built round the attempt's idea; the start low on the side away from its ledge; the
// door on ground that the figure cannot walk to, standing as the shipped doors stand, on the
// idea's ledge or the deepest of a few looked at: high above the start and far from it; the
// crates where the figure can walk to them.
void generator_attempt::fresh() {
    // The start on the left and the door on the right as the player sees them, as every shipped
    // level reads: the player sees column 0 at the right.
    pieces = terrain_sketch::draw(plan, rng, idea, true);
    // One or two cells in from the wall, as the shipped doors stand.
    door_in = rng.between(1, 2);
    const int third = std::max(1, (plan.width() - 2) / 3);
    const int sx = plan.width() - 1 - rng.between(1, third);
    plan.start = {sx, 0};
    for (int y = plan.height() - 2; y > 0 && plan.start.y == 0; --y) {
        if (plan.at(sx, y) == empty_cell && plan.at(sx, y + 1) == wall_cell) {
            plan.start.y = y;
        }
    }
    plan.door = {0, 0};
    if (plan.start.y == 0) {
        return;
    }
    const std::vector<char> reach = walk_reach::of(plan);
    long deepest = -1;
    for (int look = 0; look < 12; ++look) {
        const cell c = door_ground();
        if (c.y == 0 || reach[c.y * plan.width() + c.x]) {
            continue;
        }
        const long depth = 3L * (plan.start.y - c.y) + std::abs(c.x - plan.start.x);
        if (depth > deepest) {
            deepest = depth;
            plan.door = c;
        }
    }
    for (int b = 0; b < wanted.blocks; ++b) {
        put_crate(reach);
    }
}

void generator_attempt::change() {
    switch (rng.below(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {  // move a crate, or add one, or take one away
            const std::vector<cell> now = crates();
            const int kind = rng.below(6);
            if (!now.empty() && (kind < 5 || static_cast<int>(now.size()) >= wanted.blocks)) {
                const cell from = now[rng.below(static_cast<int>(now.size()))];
                plan.set(from.x, from.y, empty_cell);
                if (kind == 5 && now.size() > 1) {
                    break;
                }
            }
            // On what is there once the crate has gone, never in mid-air.
            const cell to = random_ground(true);
            if (to.y > 0) {
                plan.set(to.x, to.y, block_cell);
            }
            break;
        }
        case 5:
        case 6:  // the door elsewhere on the ground
            if (const cell to = door_ground(); to.y > 0) {
                plan.door = to;
            }
            break;
        case 7:  // the start elsewhere on the ground, in the half away from the door
            if (const cell to = ground_cell(
                    plan.width() - 1 - rng.between(1, std::max(1, (plan.width() - 2) / 2)), false);
                to.y > 0) {
                plan.start = to;
            }
            break;
        default: {  // the ground, but for the idea's pieces
            std::vector<cell> keep = pieces.keep();
            keep.push_back(plan.start);
            keep.push_back(plan.door);
            terrain_sketch::reshape(plan, rng, keep);
            break;
        }
    }
}

// Start and door on empty cells of their own, both on the ground, the door as the shipped doors
// stand, every crate at rest, and no three crates side by side in a row (no shipped level has
// such a heap); false when the change cannot stand.
bool generator_attempt::settle() {
    const auto on_wall = [this](cell c) {
        return c.y > 0 && plan.at(c.x, c.y) == empty_cell && plan.at(c.x, c.y + 1) == wall_cell;
    };
    const std::vector<cell> all = crates();
    const bool heaped = std::any_of(all.begin(), all.end(), [this](const cell& c) {
        return plan.at(c.x + 1, c.y) == block_cell && plan.at(c.x + 2, c.y) == block_cell;
    });
    return on_wall(plan.start) && on_wall(plan.door) && !(plan.start == plan.door) &&
           door_stands(plan.door) && !all.empty() && !heaped &&
           level_audit::loose_crates(plan).empty();
}

generator_attempt::candidate generator_attempt::propose(const score& now, int stalled) {
    const level_plan before = plan;
    change();
    for (const int after : widen_after) {
        if (stalled >= after) {
            change();
        }
    }
    candidate next{plan, rng, false, false, 0, 0, {}};
    // A level won without its crates scores below one that needs them, and the figure's walk
    // tells so without a search; nor is a change worth a search while the shortest solution so
    // far still wins on it: the level can be no longer.
    next.searched =
        !(plan == before) && settle() &&
        !(now.needs_blocks && walk_reach::of(plan)[plan.door.y * plan.width() + plan.door.x]) &&
        !level_audit::wins(plan, now.rating.solution);
    plan = before;
    return next;
}

generator_attempt::score generator_attempt::rate(const level_plan& changed, std::size_t states,
                                                 const std::atomic<bool>* dropped,
                                                 std::size_t expected) const {
    score s;
    s.rating = level_audit::rate(changed, states, dropped, nullptr, solver::default_memory_limit,
                                 expected);
    const long moves = static_cast<long>(s.rating.moves());
    if (!s.rating.solved || (wanted.max_moves > 0 && moves > wanted.max_moves)) {
        return s;
    }
    s.valid = true;
    // A solution that lifts nothing works as well with every crate a wall.
    s.needs_blocks = s.rating.lifts > 0 && level_audit::needs_blocks(changed);
    s.value = moves + 3L * s.rating.lifts + s.rating.carried_steps -
              2L * static_cast<long>(s.rating.idle_blocks.size()) -
              crowded_cost * crowded(changed) + (s.needs_blocks ? 1000 : 0);
    return s;
}

// Crates left resting on nothing, once a crate under them has gone, fall to the next thing
// below.
void generator_attempt::let_fall(level_plan& changed) {
    // The lowest first, so that a crate lands on the one under it where that one has landed.
    const std::vector<cell> loose = level_audit::loose_crates(changed);
    for (auto it = loose.rbegin(); it != loose.rend(); ++it) {
        const cell& c = *it;
        int y = c.y;
        while (y + 1 < changed.height() - 1 && changed.at(c.x, y + 1) == empty_cell) {
            ++y;
        }
        changed.set(c.x, c.y, empty_cell);
        changed.set(c.x, y, block_cell);
    }
}

level_plan generator_attempt::with_sky(const level_plan& level, int rows) {
    level_plan taller(level.width(), level.height() + rows);
    for (int y = 1; y < level.height(); ++y) {
        for (int x = 0; x < level.width(); ++x) {
            taller.set(x, y + rows, level.at(x, y));
        }
    }
    taller.start = {level.start.x, level.start.y + rows};
    taller.door = {level.door.x, level.door.y + rows};
    taller.texture = level.texture;
    taller.texture2 = level.texture2;
    return taller;
}

level_plan generator_attempt::under_sky(const level_plan& polished, level_traits& traits) const {
    // The shipped levels keep two rows of sky over the door in the small rooms and three or
    // four in the large ones; cut to what the solution needs, every level would keep two.
    const std::uint64_t mixed = (wanted.seed + 1) * 0x9e3779b97f4a7c15ULL >> 32;
    const int large = wanted.min_moves >= 45 ? 1 : 0;
    int rows = large + static_cast<int>(mixed % (large ? 2 : 3) == 0 ? 1 : 0);
    rows = std::min(rows, static_cast<int>(design_range::bounds()[1].high) - polished.height());
    if (rows <= 0) {
        return polished;
    }
    const std::string needs = level_traits::needs_of(polished, traits.rating.solution, limit);
    for (; rows > 0 && !stop(); --rows) {
        const level_plan taller = with_sky(polished, rows);
        level_traits t = level_traits::of(taller, limit);
        if (t.rating.solved && t.rating.moves() == traits.rating.moves() &&
            design_range::outside(t, wanted.width, wanted.height).empty() &&
            level_traits::needs_of(taller, t.rating.solution, limit) == needs) {
            traits = std::move(t);
            return taller;
        }
    }
    return polished;
}

// The pieces of terrain that the solution never comes near filled or cut away, the one that
// leaves the walls least ragged first, while one is left that makes them less ragged: each
// where the level stays as short and needs what it needed, its door stands as it stood and no
// wall is left hanging that was joined. (A notch filled, the wall beside it is no longer worth
// cutting.) Cells that the filling shuts off are filled too.
level_plan generator_attempt::without_unused_terrain(const level_plan& start,
                                                     const level_traits& traits) const {
    std::vector<std::vector<cell>> unused;
    for (std::vector<cell>& piece : level_traits::untouched_pieces(start, traits.rating)) {
        if (std::find(traits.unused_terrain.begin(), traits.unused_terrain.end(), piece.front()) !=
            traits.unused_terrain.end()) {
            unused.push_back(std::move(piece));
        }
    }
    level_plan trimmed = start;
    // The wall/open changes that flipping `piece` adds: fewer than none makes the walls tidier.
    const auto ragged = [&trimmed](const std::vector<cell>& piece) {
        int added = 0;
        for (const cell& c : piece) {
            const bool wall = trimmed.at(c.x, c.y) == wall_cell;
            for (const cell n :
                 {cell{c.x - 1, c.y}, cell{c.x + 1, c.y}, cell{c.x, c.y - 1}, cell{c.x, c.y + 1}}) {
                const bool inner =
                    n.x > 0 && n.y > 0 && n.x < trimmed.width() - 1 && n.y < trimmed.height() - 1;
                if (inner && std::find(piece.begin(), piece.end(), n) == piece.end()) {
                    added += (trimmed.at(n.x, n.y) == wall_cell) == wall ? 1 : -1;
                }
            }
        }
        return added;
    };
    const std::size_t moves = traits.rating.moves();
    const std::string needs = level_traits::needs_of(start, traits.rating.solution, limit);
    int hanging = traits.hanging_pieces;
    while (!unused.empty() && !stop()) {
        const auto best =
            std::min_element(unused.begin(), unused.end(),
                             [&](const std::vector<cell>& a, const std::vector<cell>& b) {
                                 return ragged(a) < ragged(b);
                             });
        if (ragged(*best) >= 0) {
            break;
        }
        const level_plan changed = level_traits::flipped(trimmed, *best);
        unused.erase(best);
        const level_traits shape = level_traits::shape_of(changed);
        if (shape.hanging_pieces > hanging || !design_range::misplaced(shape).empty() ||
            !level_audit::loose_crates(changed).empty()) {
            continue;
        }
        const level_audit::rating r = level_audit::rate(
            changed, limit, nullptr, nullptr, solver::default_memory_limit, traits.rating.states);
        if (r.solved && r.moves() == moves &&
            level_traits::needs_of(changed, r.solution, limit) == needs) {
            trimmed = changed;
            hanging = shape.hanging_pieces;
        }
    }
    for (const cell& c : level_audit::cut_off(trimmed)) {
        trimmed.set(c.x, c.y, wall_cell);
    }
    return trimmed;
}

// True when the solution rated as `solved` never comes near one of the idea's pieces: the
// level is not about it.
bool generator_attempt::idea_unused(const level_audit::rating& solved) const {
    std::vector<cell> untouched;
    for (const std::vector<cell>& piece : level_traits::untouched_pieces(plan, solved)) {
        untouched.insert(untouched.end(), piece.begin(), piece.end());
    }
    // The last part is the ground beside the pieces, which need not be touched.
    for (std::size_t k = 0; k + 1 < pieces.parts.size(); ++k) {
        const std::vector<cell>& part = pieces.parts[k];
        if (!part.empty() && std::all_of(part.begin(), part.end(), [&](const cell& c) {
                return std::find(untouched.begin(), untouched.end(), c) != untouched.end();
            })) {
            return true;
        }
    }
    return false;
}

// The attempt reached the difficulty: the crates that the solution never lifts go, and then, one
// by one, those without which it is as short; cells that nothing reaches are filled, the sky
// above the room the solution needs and rows and columns of wall against the frame cut away
// while the level stays as large as the shipped ones; last, the terrain that the solution never
// comes near. A level whose solution never comes near a piece of its idea is not taken. The
// result must then pass every check, and its traits lie in the shipped range.
std::optional<generator::found> generator_attempt::finish(const score& reached) const {
    if (idea_unused(reached.rating)) {
        return std::nullopt;
    }
    level_plan polished = plan;
    for (const cell& c : reached.rating.idle_blocks) {
        polished.set(c.x, c.y, empty_cell);
    }
    let_fall(polished);
    for (const cell& c : level_audit::cut_off(polished)) {
        polished.set(c.x, c.y, wall_cell);
    }
    // The rules read two rows over the figure at most: a climb with a crate over its head.
    int highest = polished.height();
    for (const cell& c : reached.rating.path) {
        highest = std::min(highest, c.y);
    }
    const int lowest_height = static_cast<int>(design_range::bounds()[1].low);
    const int sky = std::max(1, std::min(highest - 2, polished.height() - lowest_height + 1));
    polished = polished.cropped(1, sky, polished.width() - 2, polished.height() - 2);
    const level_plan cut = polished.trimmed();
    if (cut.width() >= design_range::bounds()[0].low &&
        cut.height() >= design_range::bounds()[1].low) {
        polished = cut;
    }
    level_traits traits = level_traits::of(polished, limit);
    // The spare crates one at a time, each where the level stays within the wanted moves once
    // what stood on it has fallen.
    while (traits.rating.solved && !traits.spare_crates.empty()) {
        if (stop()) {
            return std::nullopt;
        }
        bool taken = false;
        for (const cell& spare : traits.spare_crates) {
            level_plan without = polished;
            without.set(spare.x, spare.y, empty_cell);
            let_fall(without);
            level_traits after = level_traits::of(without, limit);
            if (after.rating.solved && within(wanted, after.rating.moves())) {
                polished = std::move(without);
                traits = std::move(after);
                taken = true;
                break;
            }
        }
        if (!taken) {
            break;
        }
    }
    if (traits.rating.solved && !traits.unused_terrain.empty()) {
        polished = without_unused_terrain(polished, traits);
        traits = level_traits::of(polished, limit);
    }
    // The terrain and the sky stop where they are when the attempt is stopped: a level finished
    // so far is not the one the request makes, and the same request must make the same level.
    if (stop()) {
        return std::nullopt;
    }
    level_audit::demands all;
    all.state_limit = limit;
    if (!traits.rating.solved || !within(wanted, traits.rating.moves()) ||
        !level_audit::shape_faults(polished).empty() ||
        !level_audit::solution_faults(polished, all, traits.rating).empty() ||
        !design_range::outside(traits, wanted.width, wanted.height).empty()) {
        return std::nullopt;
    }
    polished = under_sky(polished, traits);
    if (stop()) {
        return std::nullopt;
    }
    return generator::found{polished, traits.rating, pieces.built};
}

std::optional<generator::found> generator_attempt::run() {
    score now;
    for (int attempt = 0; attempt < first_tries && !now.valid; ++attempt) {
        if (stop()) {
            return std::nullopt;
        }
        fresh();
        if (settle()) {
            now = rate(plan, limit);
        }
    }
    bool improved = now.valid;
    std::size_t longest = now.rating.moves();
    // The changes drawn ahead, each rated on some thread; declared before the pool, so that
    // they outlast its tasks.
    std::deque<candidate> ahead;
    weighed_changes weighed;
    lookahead_pool pool(threads);
    std::size_t searched_since = 0;  // the states of the changes weighed since the last longer
    for (int k = 0, last_longer = 0; k < changes_per_attempt && k - last_longer < patience &&
                                     searched_since < patience_states && now.valid;
         ++k) {
        if (now.rating.moves() > longest) {
            longest = now.rating.moves();
            last_longer = k;
        }
        if (improved && now.needs_blocks &&
            static_cast<long>(now.rating.moves()) >= wanted.min_moves) {
            if (auto result = finish(now)) {
                return result;
            }
        }
        improved = false;
        if (stop()) {
            return std::nullopt;
        }
        // Changes drawn ahead, four searches for each thread, so that none waits while the first
        // is weighed (most changes are not kept, so few searches are made in vain).
        while (ahead.size() < 64 &&
               std::count_if(ahead.begin(), ahead.end(), [](const candidate& c) {
                   return c.searched && !c.repeat;
               }) < 4 * std::max(1u, threads)) {
            // Counted from its place in the order of weighing, so that the threads change nothing.
            ahead.push_back(propose(now, k + static_cast<int>(ahead.size()) - last_longer));
            candidate& drawn = ahead.back();
            if (drawn.searched) {
                drawn.key = drawn.plan.hash();
                drawn.repeat = weighed.find(drawn) != nullptr ||
                               std::any_of(ahead.begin(), ahead.end() - 1, [&](const candidate& c) {
                                   return c.searched && !c.repeat && c.key == drawn.key &&
                                          c.plan == drawn.plan;
                               });
            }
            if (drawn.searched && !drawn.repeat) {
                const std::size_t states = std::min(
                    limit, std::max<std::size_t>(20'000, growth_searched * now.rating.states));
                drawn.task = pool.add([this, &drawn, states, expected = now.rating.states](
                                          const std::atomic<bool>& dropped) {
                    drawn.rated = rate(drawn.plan, states, &dropped, expected);
                });
            }
        }
        candidate& next = ahead.front();
        if (next.repeat) {
            // Weighed already, the one it repeats being ahead of it.
            next.rated = *weighed.find(next);
        } else if (next.searched) {
            pool.wait(next.task);
            weighed.add(next);
        }
        if (next.searched) {
            // Counted as searched, so that the attempt ends where it ended when repeats were
            // searched again.
            searched_since += next.rated.rating.states;
        }
        if (next.searched && next.rated.valid && next.rated.value >= now.value) {
            improved =
                next.rated.value > now.value || next.rated.rating.moves() != now.rating.moves();
            now = std::move(next.rated);
            if (now.rating.moves() > longest) {
                searched_since = 0;
            }
            plan = std::move(next.plan);
            // The changes drawn after it were drawn on the level before it: drawn again.
            rng = next.after;
            pool.drop_all();
            ahead.clear();
            weighed.clear();
        } else {
            ahead.pop_front();
        }
    }
    return std::nullopt;
}
