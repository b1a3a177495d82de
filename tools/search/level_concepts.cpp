#include "search/level_concepts.h"

#include <algorithm>
#include <memory>

#include "level/cell_kinds.h"
#include "level/level2.h"
#include "player/cell_rules.h"
#include "player/player.h"
#include "search/move_rule.h"
#include "search/move_runner.h"
#include "search/solver.h"

namespace {

using outcome = move_rule::outcome;

bool crate_at(const level2& grid, int x, int y) {
    return cell_rules::liftable(grid.check_cord(x, y));
}

bool wall_at(const level2& grid, int x, int y) {
    const int code = grid.check_cord(x, y);
    return cell_rules::solid(code) && !cell_rules::liftable(code);
}

// The most crates directly one on another in a column that the move left with a crate it put
// there: a crate it set down or knocked off, not the one the figure carries.
int built_height(const outcome& made) {
    const auto carried_at = [&](int x, int y) {
        return made.carrying && x == made.to_x && y == made.to_y - 1;
    };
    int tallest = 0;
    for (const move_rule::cell_change& c : made.changes) {
        if (c.after != block_cell || carried_at(c.x, c.y)) {
            continue;
        }
        int height = 1;
        for (int y = c.y - 1; crate_at(made.grid, c.x, y) && !carried_at(c.x, y); --y) {
            ++height;
        }
        for (int y = c.y + 1; crate_at(made.grid, c.x, y) && !carried_at(c.x, y); ++y) {
            ++height;
        }
        tallest = std::max(tallest, height);
    }
    return tallest;
}

// The figure stands on a crate that fills a pit: a crate with, on each side, a wall, or a
// crate and then a wall.
bool on_filled_pit(const level2& grid, int x, int y) {
    if (!crate_at(grid, x, y + 1)) {
        return false;
    }
    const auto closed = [&](int side) {
        return wall_at(grid, x + side, y + 1) ||
               (crate_at(grid, x + side, y + 1) && wall_at(grid, x + 2 * side, y + 1));
    };
    return closed(-1) && closed(1);
}

// The rule of each concept: what it forbids.
class no_lift : public move_rule {
  public:
    bool allows(const outcome& made) const override { return made.carried || !made.carrying; }
};

class no_stack : public move_rule {
  public:
    explicit no_stack(int crates) : height(crates) {}
    bool allows(const outcome& made) const override { return built_height(made) < height; }

  private:
    int height;
};

class no_knock_off : public move_rule {
  public:
    bool allows(const outcome& made) const override {
        return !(made.carried && !made.carrying && made.next != move::block);
    }
};

// A crate set down comes to rest in a row lower than the figure stands in.
bool dropped(const outcome& made) {
    return made.carried && !made.carrying &&
           std::any_of(made.changes.begin(), made.changes.end(),
                       [&](const move_rule::cell_change& c) {
                           return c.after == block_cell && c.y > made.to_y;
                       });
}

class no_drop : public move_rule {
  public:
    bool allows(const outcome& made) const override { return !dropped(made); }
};

class no_pit_crossing : public move_rule {
  public:
    bool allows(const outcome& made) const override {
        return !on_filled_pit(made.grid, made.from_x, made.from_y);
    }
};

// No crate comes to rest lower than the lowest row that a crate stands in as the level starts.
class no_fetching_down : public move_rule {
  public:
    explicit no_fetching_down(int lowest) : lowest_row(lowest) {}
    bool allows(const outcome& made) const override {
        return std::none_of(made.changes.begin(), made.changes.end(),
                            [&](const move_rule::cell_change& c) {
                                return c.after == block_cell && c.y > lowest_row &&
                                       !(made.carrying && c.x == made.to_x && c.y == made.to_y - 1);
                            });
    }

  private:
    int lowest_row;
};

// The lowest row that holds a crate in `plan`, as the grid counts rows (down); -1 for none.
int lowest_crate_row(const level_plan& plan) {
    made_level level = plan.make();
    int lowest = -1;
    for (int y = 0; y < level->get_height(); ++y) {
        for (int x = 0; x < level->get_width(); ++x) {
            lowest = crate_at(*level, x, y) ? y : lowest;
        }
    }
    return lowest;
}

template <typename rule_type>
std::unique_ptr<move_rule> make_rule(const level_plan&, int) {
    return std::make_unique<rule_type>();
}

struct concept_row {
    concept_kind kind;
    const char* name;
    // The rule that forbids it on a level; a stair's of the height given.
    std::unique_ptr<move_rule> (*rule)(const level_plan& plan, int stair_height);
};

// In concept_kind's order.
const concept_row concepts[] = {
    {concept_kind::carry, "carry", make_rule<no_lift>},
    {concept_kind::stair, "stair",
     [](const level_plan&, int height) -> std::unique_ptr<move_rule> {
         return std::make_unique<no_stack>(height);
     }},
    {concept_kind::knock_off, "knock-off", make_rule<no_knock_off>},
    {concept_kind::drop, "drop", make_rule<no_drop>},
    {concept_kind::pit, "pit", make_rule<no_pit_crossing>},
    {concept_kind::fetch, "fetch",
     [](const level_plan& plan, int) -> std::unique_ptr<move_rule> {
         return std::make_unique<no_fetching_down>(lowest_crate_row(plan));
     }},
};
constexpr std::size_t concept_count = sizeof concepts / sizeof concepts[0];

// Calls on_move(outcome) for each move of `moves` played from the start of `plan`, until it
// returns false.
template <typename move_fn>
void replay(const level_plan& plan, const std::string& moves, move_fn on_move) {
    made_level level = plan.make();
    player figure;
    move_runner runner(*level, figure);
    runner.start();
    std::vector<level2::write> writes;
    std::vector<move_rule::cell_change> changes;
    for (char letter : moves) {
        move next = move::none;
        move_of_letter(letter, &next);
        const int x = static_cast<int>(figure.get_x());
        const int y = static_cast<int>(figure.get_y());
        const bool carried = figure.is_carrying();
        writes.clear();
        level->keep_journal(&writes);
        runner.step(next);
        level->keep_journal(nullptr);
        move_rule::changes_of(writes, *level, changes);
        if (!on_move(outcome{next, x, y, carried, static_cast<int>(figure.get_x()),
                             static_cast<int>(figure.get_y()), figure.is_carrying(), *level,
                             changes})) {
            return;
        }
    }
}

bool obeys(const level_plan& plan, const std::string& moves, const move_rule& rule) {
    bool kept = true;
    replay(plan, moves, [&](const outcome& made) { return kept = rule.allows(made); });
    return kept;
}

int tallest_built(const level_plan& plan, const std::string& moves) {
    int tallest = 0;
    replay(plan, moves, [&](const outcome& made) {
        tallest = std::max(tallest, built_height(made));
        return true;
    });
    return tallest;
}

// The searches of one proof, on one level, each with at most one rule added; every win found
// is kept, since a win that keeps a rule shows its concept not needed without a search.
class proof {
  public:
    proof(const level_plan& searched, std::size_t states, std::size_t memory,
          const std::atomic<bool>* stop)
        : plan(searched), level(searched.make()), search(*level), state_limit(states) {
        search.limit_memory(memory);
        search.watch(stop, nullptr);
    }

    solver::outcome run(const move_rule* rule) {
        search.follow(rule);
        const solver::outcome result = search.run(state_limit);
        search.follow(nullptr);
        if (result == solver::outcome::solved) {
            wins.push_back(search.moves());
        }
        return result;
    }
    // Take `moves` as a win found by the search of the level as it is.
    solver::outcome known(const std::string& moves) {
        wins.push_back(moves);
        return solver::outcome::solved;
    }
    bool won() const { return !wins.empty(); }
    // A win found so far keeps `rule`.
    bool kept(const move_rule& rule) const {
        return std::any_of(wins.begin(), wins.end(),
                           [&](const std::string& moves) { return obeys(plan, moves, rule); });
    }
    // The lowest of the tallest stacks that the wins found so far build; -1 with none found.
    int lowest_stair() const {
        int lowest = -1;
        for (const std::string& moves : wins) {
            const int tallest = tallest_built(plan, moves);
            lowest = lowest < 0 ? tallest : std::min(lowest, tallest);
        }
        return lowest;
    }

  private:
    const level_plan& plan;
    made_level level;
    solver search;
    std::size_t state_limit;
    std::vector<std::string> wins;
};

}  // namespace

const char* level_concepts::name(concept_kind kind) {
    return concepts[static_cast<std::size_t>(kind)].name;
}

std::vector<concept_kind> level_concepts::all() {
    std::vector<concept_kind> kinds;
    for (const concept_row& row : concepts) {
        kinds.push_back(row.kind);
    }
    return kinds;
}

std::unique_ptr<move_rule> level_concepts::rule(concept_kind kind, const level_plan& plan,
                                                int stair_height) {
    return concepts[static_cast<std::size_t>(kind)].rule(plan, stair_height);
}

std::string concept_needs::words() const {
    if (!solvable) {
        return "none: cannot be won";
    }
    std::string text;
    const auto add = [&text](const std::string& words) {
        text += (text.empty() ? "" : ", ") + words;
    };
    for (const concept_kind kind : level_concepts::all()) {
        const verdict v = of(kind);
        const std::string name = level_concepts::name(kind);
        if (kind == concept_kind::stair) {
            if (v == verdict::needed) {
                add(name + " " + std::to_string(stair_height));
                if (stair_open > 0) {
                    add(name + " " + std::to_string(stair_open) + "?");
                }
            } else if (v == verdict::open) {
                add(name + "?");
            }
        } else if (v == verdict::needed) {
            add(name);
        } else if (v == verdict::open) {
            add(name + "?");
        }
    }
    return text.empty() ? "none" : text;
}

concept_needs level_concepts::prove(const level_plan& plan, std::size_t state_limit,
                                    std::size_t memory_limit, const std::atomic<bool>* stop) {
    return prove_from(plan, nullptr, state_limit, memory_limit, stop);
}

concept_needs level_concepts::prove(const level_plan& plan, const std::string& win,
                                    std::size_t state_limit, std::size_t memory_limit,
                                    const std::atomic<bool>* stop) {
    return prove_from(plan, &win, state_limit, memory_limit, stop);
}

concept_needs level_concepts::prove_from(const level_plan& plan, const std::string* win,
                                         std::size_t state_limit, std::size_t memory_limit,
                                         const std::atomic<bool>* stop) {
    concept_needs needs;
    needs.verdicts.assign(concept_count, concept_needs::verdict::open);
    proof searches(plan, state_limit, memory_limit, stop);
    const solver::outcome plain = win ? searches.known(*win) : searches.run(nullptr);
    if (plain == solver::outcome::unsolvable) {
        needs.solvable = false;
        return needs;
    }
    // Until a win is known (the search of the level as it is may give up where one under a
    // rule finds one), no search under a rule proves a concept needed.
    const auto verdict_of = [&](const move_rule& rule) {
        if (searches.kept(rule)) {
            return concept_needs::verdict::not_needed;
        }
        switch (searches.run(&rule)) {
            case solver::outcome::solved:
                return concept_needs::verdict::not_needed;
            case solver::outcome::unsolvable:
                return searches.won() ? concept_needs::verdict::needed
                                      : concept_needs::verdict::open;
            case solver::outcome::gave_up:
                break;
        }
        return concept_needs::verdict::open;
    };
    const auto set = [&](concept_kind kind, concept_needs::verdict v) {
        needs.verdicts[static_cast<std::size_t>(kind)] = v;
    };

    for (const concept_kind kind : all()) {
        if (kind != concept_kind::stair) {
            set(kind, verdict_of(*rule(kind, plan)));
        }
    }

    // A stair of N is needed for every N up to the tallest that is (a win that keeps the rule
    // of N keeps every taller one), so the heights are tried from the lowest tallest stack of
    // the wins found down: a win found on the way starts the next try below its own tallest.
    // Without a win, only one under the strictest rule can be proved: that no stair is needed.
    int height = searches.won() ? searches.lowest_stair() : 2;
    int open_at = 0;  // the least height left open
    bool needed = false;
    while (height >= 2 && !needed) {
        const concept_needs::verdict v = verdict_of(*rule(concept_kind::stair, plan, height));
        if (v == concept_needs::verdict::needed) {
            needed = true;
            needs.stair_height = height;
        } else if (v == concept_needs::verdict::open) {
            open_at = height--;
        } else {
            // A win under this rule, whose stacks are all lower: it keeps the rule of every
            // height above them, those left open included.
            open_at = 0;
            height = std::min(height - 1, searches.lowest_stair());
        }
    }
    needs.stair_open = needed ? open_at : 0;
    const concept_needs::verdict stair = needed        ? concept_needs::verdict::needed
                                         : open_at > 0 ? concept_needs::verdict::open
                                                       : concept_needs::verdict::not_needed;
    set(concept_kind::stair, stair);
    return needs;
}
