#include "level_tool/generator.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "level/level2.h"

namespace {

// splitmix64: small, fast, and the same on every machine, which the standard distributions
// are not.
class random_source {
  public:
    explicit random_source(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<unsigned>(n)); }
    // lo to hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

  private:
    std::uint64_t state;
};

// Changes tried on a level before the attempt starts again from a new one.
constexpr int changes_per_attempt = 400;
// Fresh levels tried for a solvable first one.
constexpr int first_tries = 60;

bool within(const generator::request& wanted, std::size_t moves) {
    return static_cast<long>(moves) >= wanted.min_moves &&
           (wanted.max_moves == 0 || static_cast<long>(moves) <= wanted.max_moves);
}

struct score {
    bool valid = false;
    bool needs_blocks = false;
    level_audit::rating rating;
    // What the climb makes larger: the fewest moves, more so the moves that lift and carry.
    long value = LONG_MIN;
};

// One attempt: a random level, then changes kept while they do not make it worse.
class climb {
  public:
    climb(const generator::request& request, std::uint64_t attempt,
          const std::function<bool()>& give_up)
        : wanted(request),
          limit(generator::state_limit(request)),
          rng(request.seed * 0x100000001b3ULL ^ (attempt + 1) * 0x9e3779b97f4a7c15ULL),
          stop(give_up),
          plan(request.width, request.height) {}

    std::optional<generator::found> run();

  private:
    int interior_x() { return rng.between(1, plan.width() - 2); }
    // The empty cell on the first solid one from the top of column x; y 0 when the column is
    // full.
    int surface(int x) const {
        int y = 1;
        if (plan.at(x, y) != empty_cell) {
            return 0;
        }
        while (plan.at(x, y + 1) == empty_cell) {
            ++y;
        }
        return y;
    }
    // The lowest empty cell of column x; y 0 when the column is full.
    int ground(int x) const {
        int y = plan.height() - 2;
        while (y > 0 && plan.at(x, y) != empty_cell) {
            --y;
        }
        return y;
    }
    bool taken(int x, int y) const {
        return level_plan::cell{x, y} == plan.start || level_plan::cell{x, y} == plan.door;
    }
    std::vector<level_plan::cell> blocks() const;
    void fresh();
    void change();
    bool settle();
    score rate(const level_plan& candidate) const;
    std::optional<generator::found> finish(const score& reached) const;

    const generator::request& wanted;
    const std::size_t limit;
    random_source rng;
    const std::function<bool()>& stop;
    level_plan plan;
};

std::vector<level_plan::cell> climb::blocks() const {
    std::vector<level_plan::cell> cells;
    for (int y = 1; y < plan.height() - 1; ++y) {
        for (int x = 1; x < plan.width() - 1; ++x) {
            if (plan.at(x, y) == block_cell) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// Rolling ground, the start low on one side, the door on the other, blocks scattered on top.
void climb::fresh() {
    plan = level_plan(wanted.width, wanted.height);
    const int inner = wanted.height - 2;
    int h = rng.between(0, std::max(0, inner / 3));
    for (int x = 1; x < plan.width() - 1; ++x) {
        h = std::clamp(h + rng.between(-1, 1) * (rng.below(3) == 0 ? 2 : 1), 0,
                       std::max(0, inner - 3));
        for (int k = 0; k < h; ++k) {
            plan.set(x, plan.height() - 2 - k, wall_cell);
        }
    }
    const int third = std::max(1, (plan.width() - 2) / 3);
    const bool mirrored = rng.below(2) == 1;
    const auto side = [&](bool near) {
        const int x = rng.between(1, third);
        return near != mirrored ? x : plan.width() - 1 - x;
    };
    const int sx = side(true);
    plan.start = {sx, surface(sx)};
    const int dx = side(false);
    plan.door = {dx, surface(dx)};
    for (int b = 0; b < wanted.blocks; ++b) {
        const int x = interior_x();
        const int y = surface(x);
        if (y > 0 && !taken(x, y)) {
            plan.set(x, y, block_cell);
        }
    }
}

void climb::change() {
    const int x = interior_x();
    switch (rng.below(14)) {
        case 0:
        case 1:
        case 2: {  // raise the ground
            const int y = ground(x);
            if (y > 1 && !taken(x, y)) {
                plan.set(x, y, wall_cell);
            }
            break;
        }
        case 3:
        case 4: {  // lower it
            const int y = ground(x) + 1;
            if (y < plan.height() - 1 && plan.at(x, y) == wall_cell) {
                plan.set(x, y, empty_cell);
            }
            break;
        }
        case 5:
        case 6:
        case 7:
        case 8: {  // move a block, or add one, or take one away
            std::vector<level_plan::cell> now = blocks();
            const int kind = rng.below(6);
            if (!now.empty() && (kind < 5 || static_cast<int>(now.size()) >= wanted.blocks)) {
                const level_plan::cell from = now[rng.below(static_cast<int>(now.size()))];
                plan.set(from.x, from.y, empty_cell);
                if (kind == 5 && now.size() > 1) {
                    break;
                }
            }
            // Set down on what is there once the block has gone, never in mid-air.
            const int y = surface(x);
            if (y > 0 && !taken(x, y)) {
                plan.set(x, y, block_cell);
            }
            break;
        }
        case 9:  // move the door
            plan.door = {x, surface(x)};
            break;
        case 10:  // move the start
            plan.start = {x, surface(x)};
            break;
        case 11: {  // a wall cell in the air goes
            const int y = rng.between(1, plan.height() - 3);
            if (plan.at(x, y) == wall_cell && plan.at(x, y + 1) == empty_cell &&
                plan.at(x, y - 1) != block_cell) {
                plan.set(x, y, empty_cell);
            }
            break;
        }
        case 12: {  // a step on the ground beside a wall
            const int y = ground(x);
            const int side = plan.at(x - 1, y) == wall_cell || plan.at(x + 1, y) == wall_cell;
            if (side && y > 1 && !taken(x, y)) {
                plan.set(x, y, wall_cell);
            }
            break;
        }
        default: {  // a ledge in the air
            const int y = rng.between(2, plan.height() - 2);
            for (int k = x; k < std::min(x + rng.between(2, 4), plan.width() - 1); ++k) {
                if (!taken(k, y) && plan.at(k, y) == empty_cell) {
                    plan.set(k, y, wall_cell);
                }
            }
            break;
        }
    }
}

// Start and door on empty cells of their own, the start on solid ground; false when the
// change cannot stand.
bool climb::settle() {
    if (plan.start.y <= 0 || plan.door.y <= 0 || plan.start == plan.door ||
        plan.at(plan.start.x, plan.start.y) != empty_cell ||
        plan.at(plan.door.x, plan.door.y) != empty_cell) {
        return false;
    }
    while (plan.at(plan.start.x, plan.start.y + 1) == empty_cell) {
        ++plan.start.y;
    }
    return !(plan.start == plan.door) && !blocks().empty();
}

score climb::rate(const level_plan& candidate) const {
    score s;
    s.rating = level_audit::rate(candidate, limit);
    const long moves = static_cast<long>(s.rating.moves());
    if (!s.rating.solved || (wanted.max_moves > 0 && moves > wanted.max_moves)) {
        return s;
    }
    s.valid = true;
    // A solution that lifts nothing works as well with every block a wall.
    s.needs_blocks = s.rating.lifts > 0 && level_audit::needs_blocks(candidate);
    s.value = moves + 3L * s.rating.lifts + s.rating.carried_steps -
              2L * static_cast<long>(s.rating.idle_blocks.size()) + (s.needs_blocks ? 1000 : 0);
    return s;
}

// The climb reached the difficulty: blocks that the solution leaves alone go (or turn into
// walls, where the level needs them to stand on), cells that nothing reaches are filled and
// rows and columns of walls against the frame cut away; the result must then pass every check
// as it stands.
std::optional<generator::found> climb::finish(const score& reached) const {
    for (const int idle_code : {empty_cell, wall_cell}) {
        level_plan polished = plan;
        for (const level_plan::cell& c : reached.rating.idle_blocks) {
            polished.set(c.x, c.y, idle_code);
        }
        for (const level_plan::cell& c : level_audit::cut_off(polished)) {
            polished.set(c.x, c.y, wall_cell);
        }
        polished = polished.trimmed();
        generator::found result{polished, {}};
        level_audit::demands all;
        all.state_limit = limit;
        if (level_audit::faults(polished, all, &result.rating).empty() &&
            within(wanted, result.rating.moves())) {
            return result;
        }
    }
    return std::nullopt;
}

std::optional<generator::found> climb::run() {
    score now;
    for (int attempt = 0; attempt < first_tries && !now.valid; ++attempt) {
        if (stop()) {
            return std::nullopt;
        }
        fresh();
        if (settle()) {
            now = rate(plan);
        }
    }
    bool improved = now.valid;
    for (int k = 0; k < changes_per_attempt && now.valid; ++k) {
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
        const level_plan before = plan;
        change();
        if (plan == before || !settle()) {
            plan = before;
            continue;
        }
        score next = rate(plan);
        if (next.valid && next.value >= now.value) {
            improved = next.value > now.value || next.rating.moves() != now.rating.moves();
            now = std::move(next);
        } else {
            plan = before;
        }
    }
    return std::nullopt;
}

}  // namespace

generator::request generator::sized_for(int fewest, std::uint64_t seed) {
    request r;
    r.width = std::clamp(10 + fewest / 5, 8, 40);
    r.height = std::clamp(7 + fewest / 16, 6, 20);
    r.blocks = std::clamp(1 + fewest / 22, 1, 6);
    r.min_moves = fewest;
    r.seed = seed;
    return r;
}

std::size_t generator::state_limit(const request& wanted) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(wanted.min_moves) * 4000, 50'000,
                                   600'000);
}

double generator::move_bound(int width, int height, int blocks) {
    // The figure on any open cell, facing either way, carrying or not, and the blocks on any
    // of the other open cells: the search can find no more states than that.
    const double open = std::max(0, width - 2) * static_cast<double>(std::max(0, height - 2));
    double placements = 1;
    for (int b = 0; b < blocks; ++b) {
        placements = placements * std::max(0.0, open - 1 - b) / (b + 1);
    }
    return open * 4 * placements;
}

void generator::on_threads(unsigned threads, const std::function<void()>& work) {
    std::mutex lock;
    std::exception_ptr failure;
    const auto guarded = [&] {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        helpers.emplace_back(guarded);
    }
    guarded();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::optional<generator::found> generator::make(const request& wanted, const limits& until) {
    std::atomic<std::uint64_t> next{0};
    // The attempt that has succeeded first in order so far; later ones may stop.
    std::atomic<std::uint64_t> best{UINT64_MAX};
    std::mutex lock;
    std::optional<found> result;
    const auto work = [&] {
        for (;;) {
            const std::uint64_t attempt = next++;
            if (attempt > best || std::chrono::steady_clock::now() > until.deadline) {
                return;
            }
            const std::function<bool()> stop = [&] {
                return attempt > best || std::chrono::steady_clock::now() > until.deadline;
            };
            std::optional<found> level = climb(wanted, attempt, stop).run();
            if (level) {
                const std::lock_guard<std::mutex> hold(lock);
                if (attempt < best) {
                    best = attempt;
                    result = std::move(level);
                }
            }
        }
    };
    on_threads(until.threads, [&] {
        try {
            work();
        } catch (...) {
            // The others need not go on.
            best = 0;
            throw;
        }
    });
    return result;
}
