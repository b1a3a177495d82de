#include "generator/terrain_sketch.h"

#include <algorithm>

#include "level/level2.h"

namespace {

using cell = level_plan::cell;

// The bottom inner row, where the ground begins.
int floor_row(const level_plan& plan) {
    return plan.height() - 2;
}

// Wall cells standing on the floor of column x, one above the other.
int ground(const level_plan& plan, int x) {
    int g = 0;
    while (g < plan.height() - 2 && plan.at(x, floor_row(plan) - g) == wall_cell) {
        ++g;
    }
    return g;
}

// Open cells from row `top` to row `bottom`, columns `left` to `right`, all inside the frame.
bool open_box(const level_plan& plan, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (x < 1 || y < 1 || x > plan.width() - 2 || y > plan.height() - 2 ||
                plan.at(x, y) != empty_cell) {
                return false;
            }
        }
    }
    return true;
}

// Runs of flat ground with steps between them, mostly rising (or falling) one way so that the
// level climbs, and mostly steps that want a crate.
std::vector<int> ground_runs(const level_plan& plan, random_source& rng) {
    const int inner = plan.width() - 2;
    const int highest = terrain_sketch::highest_ground(plan.height());
    std::vector<int> heights(plan.width(), 0);
    const int trend = rng.between(-1, 1);
    int h = trend > 0   ? rng.between(0, highest / 3)
            : trend < 0 ? rng.between(highest / 2, highest)
                        : rng.between(0, highest / 2);
    for (int x = 1; x <= inner;) {
        const int run = std::min(inner - x + 1, rng.between(2, std::max(3, inner / 4)));
        std::fill(heights.begin() + x, heights.begin() + x + run, h);
        x += run;
        const int way = trend != 0 ? (rng.one_in(4) ? -trend : trend) : (rng.one_in(2) ? 1 : -1);
        const int step = rng.one_in(3) ? 1 : rng.between(2, 3);
        // Low ground mostly stays on the floor: the frame is the floor there.
        h = std::clamp(h + way * step, 0, highest);
    }
    return heights;
}

// A shelf out of a side wall, with room to stand on it and to walk under it with a crate.
void side_ledge(level_plan& plan, random_source& rng) {
    const int inner = plan.width() - 2;
    const int length = rng.between(2, std::max(2, inner / 4));
    const bool near = rng.one_in(2);
    const int first = near ? 1 : inner - length + 1;
    const int last = first + length - 1;
    int tallest = 0;
    for (int x = first; x <= last; ++x) {
        tallest = std::max(tallest, ground(plan, x));
    }
    // Two rows over it, two under it and over the ground.
    const int lowest_row = floor_row(plan) - tallest - 2;
    if (lowest_row < 3) {
        return;
    }
    const int row = rng.between(3, lowest_row);
    if (!open_box(plan, first, row - 2, last, row + 2)) {
        return;
    }
    for (int x = first; x <= last; ++x) {
        plan.set(x, row, wall_cell);
    }
}

// The top of a high step reaching out over the lower ground beside it, with room under it.
void overhangs(level_plan& plan, random_source& rng) {
    for (int x = 1; x < plan.width() - 2; ++x) {
        const int here = ground(plan, x);
        const int next = ground(plan, x + 1);
        if (std::abs(here - next) < 4 || !rng.one_in(2)) {
            continue;
        }
        const int high = here > next ? x : x + 1;
        const int way = here > next ? 1 : -1;
        const int row = floor_row(plan) - std::max(here, next) + 1;
        const int reach = rng.between(1, 2);
        for (int k = 1; k <= reach; ++k) {
            const int ox = high + way * k;
            if (ground(plan, ox) == std::min(here, next) && open_box(plan, ox, row, ox, row + 2)) {
                plan.set(ox, row, wall_cell);
            }
        }
    }
}

// A hollow two rows high into the side of a tall mass, its floor level with the lower ground in
// front of it.
void cave(level_plan& plan, random_source& rng) {
    std::vector<cell> mouths;  // the open cell in front of the mouth, and the way in
    for (int x = 1; x < plan.width() - 2; ++x) {
        const int here = ground(plan, x);
        const int next = ground(plan, x + 1);
        if (here >= next + 4) {
            mouths.push_back({x + 1, -1});
        } else if (next >= here + 4) {
            mouths.push_back({x, 1});
        }
    }
    if (mouths.empty()) {
        return;
    }
    const cell mouth = mouths[rng.below(static_cast<int>(mouths.size()))];
    const int row = floor_row(plan) - ground(plan, mouth.x);
    const int depth = rng.between(2, 4);
    for (int k = 1; k <= depth; ++k) {
        const int x = mouth.x + mouth.y * k;
        // A wall above the cave stays, so that it has a roof joined to the mass.
        if (x < 1 || x > plan.width() - 2 || plan.at(x, row - 2) != wall_cell) {
            break;
        }
        plan.set(x, row, empty_cell);
        plan.set(x, row - 1, empty_cell);
    }
}

// A block hanging from the top of the frame, with room under it.
void ceiling_piece(level_plan& plan, random_source& rng) {
    const int width = rng.between(2, 4);
    const int left = rng.between(1, std::max(1, plan.width() - 1 - width));
    const int depth = rng.between(1, std::max(1, (plan.height() - 2) / 3));
    if (!open_box(plan, left, 1, left + width - 1, depth + 3)) {
        return;
    }
    for (int y = 1; y <= depth; ++y) {
        for (int x = left; x < left + width; ++x) {
            plan.set(x, y, wall_cell);
        }
    }
}

// One platform in the air, clear of every other wall by a cell, with room above and below.
void platform(level_plan& plan, random_source& rng) {
    const int width = rng.between(3, 5);
    const int left = rng.between(2, std::max(2, plan.width() - 2 - width));
    const int row = rng.between(4, std::max(4, plan.height() - 5));
    if (!open_box(plan, left - 1, row - 3, left + width, row + 3)) {
        return;
    }
    for (int x = left; x < left + width; ++x) {
        plan.set(x, row, wall_cell);
    }
}

bool kept(const std::vector<cell>& keep, int x, int y) {
    return std::find(keep.begin(), keep.end(), cell{x, y}) != keep.end();
}

// The columns on either side of x whose ground stands as high as x's, with open ground on top.
std::pair<int, int> run_of(const level_plan& plan, int x) {
    const int g = ground(plan, x);
    const auto same = [&](int c) {
        return c >= 1 && c <= plan.width() - 2 && ground(plan, c) == g &&
               plan.at(c, floor_row(plan) - g) == empty_cell;
    };
    int left = x;
    int right = x;
    while (same(left - 1)) {
        --left;
    }
    while (same(right + 1)) {
        ++right;
    }
    return {left, right};
}

}  // namespace

std::vector<cell> terrain_sketch::laid::keep() const {
    std::vector<cell> all;
    for (const std::vector<cell>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

void terrain_sketch::draw(level_plan& plan, random_source& rng) {
    draw(plan, rng, level_idea{}, false);
}

terrain_sketch::laid terrain_sketch::draw(level_plan& plan, random_source& rng,
                                          const level_idea& idea, bool start_on_high_side) {
    level_plan drawn(plan.width(), plan.height());
    drawn.start = plan.start;
    drawn.door = plan.door;
    drawn.texture = plan.texture;
    drawn.texture2 = plan.texture2;
    plan = drawn;
    std::vector<int> heights = ground_runs(plan, rng);
    laid pieces;
    const int inner = plan.width() - 2;
    const int highest = highest_ground(plan.height());
    if (idea.pit > 0 && idea.pit + std::max(0, idea.ledge) <= highest) {
        // Ground deep enough everywhere to dig the pit in, so that the way to it is no climb.
        for (int& h : heights) {
            h = std::max(h, idea.pit);
        }
        heights.front() = heights.back() = 0;
    }
    // Columns counted from the far side: from the side away from the start.
    const auto column = [&](int from_far) {
        return start_on_high_side ? from_far : plan.width() - 1 - from_far;
    };
    // Each column's piece, from 1; 0 for the columns the idea leaves as they came.
    std::vector<char> laid_column(plan.width(), 0);
    int ledge_width = 0;
    if (idea.ledge > 0 && idea.ledge <= highest) {
        ledge_width = std::min(rng.between(4, 6), std::max(2, inner / 4));
        const int front = 3;
        int base = highest - idea.ledge;
        for (int k = 1; k <= ledge_width + front; ++k) {
            base = std::min(base, heights[column(k)]);
        }
        for (int k = 1; k <= ledge_width + front; ++k) {
            heights[column(k)] = k <= ledge_width ? base + idea.ledge : base;
            laid_column[column(k)] = k <= ledge_width ? 1 : 3;
        }
        // Over three, a step of ground two columns wide a column before the ledge, two under its
        // top: the stair goes up between, as tall as the ledge less one, but no more crates than
        // a level holds.
        if (idea.ledge > 3) {
            heights[column(ledge_width + 2)] = base + idea.ledge - 2;
            heights[column(ledge_width + 3)] = base + idea.ledge - 2;
        }
        pieces.built.ledge = idea.ledge;
        // Nothing else stands so high that the figure walks or climbs onto the ledge.
        for (int x = 1; x <= inner; ++x) {
            if (!laid_column[x]) {
                heights[x] = std::min(heights[x], base + idea.ledge - 2);
            }
        }
    }
    // The pit in the middle third, between the start and the ledge.
    // (A ledge's front ends ledge_width + 3 columns in, and the pit has a rim of its own.)
    const int middle_first = std::max(ledge_width + 5, inner / 3 + 1);
    const int middle_last = std::max(middle_first, inner - inner / 3);
    const auto free_span = [&](int from_far, int span) {
        for (int k = from_far - 1; k <= from_far + span; ++k) {
            if (k < 1 || k > inner || laid_column[column(k)]) {
                return false;
            }
        }
        return true;
    };
    // The ground beside the ledge stands two rows under its top at most.
    const int tallest = ledge_width > 0 ? heights[column(1)] - 2 : highest;
    if (idea.pit > 0) {
        const int span = rng.between(1, 2);
        const int at = rng.between(middle_first, std::max(middle_first, middle_last - span));
        if (free_span(at, span) && idea.pit <= tallest) {
            const int rim = std::clamp(
                std::min(heights[column(at - 1)], heights[column(at + span)]), idea.pit, tallest);
            heights[column(at - 1)] = rim;
            heights[column(at + span)] = rim;
            for (int k = at; k < at + span; ++k) {
                heights[column(k)] = rim - idea.pit;
            }
            for (int k = at - 1; k <= at + span; ++k) {
                laid_column[column(k)] = k >= at && k < at + span ? 2 : 3;
            }
            pieces.built.pit = idea.pit;
        }
    }
    for (int x = 1; x < plan.width() - 1; ++x) {
        for (int k = 0; k < heights[x]; ++k) {
            plan.set(x, floor_row(plan) - k, wall_cell);
        }
    }
    // The ledge and the pit, then the ground kept beside them.
    pieces.parts.resize(3);
    for (int x = 1; x < plan.width() - 1; ++x) {
        if (laid_column[x]) {
            const int top = floor_row(plan) - heights[x];
            std::vector<cell>& part = pieces.parts[laid_column[x] - 1];
            part.push_back({x, top});
            part.push_back({x, top + 1});
        }
    }
    for (int k = 1; k <= ledge_width; ++k) {
        pieces.ledge_top.push_back({column(k), floor_row(plan) - heights[column(k)]});
    }
    if (idea.any()) {
        // Overhangs and caves would bite into the idea's pieces, and ledges and platforms in the
        // air be ways round them.
        return pieces;
    }
    overhangs(plan, rng);
    for (int n = rng.below(3); n > 0; --n) {
        cave(plan, rng);
    }
    for (int n = rng.below(3); n > 0; --n) {
        side_ledge(plan, rng);
    }
    if (rng.one_in(3)) {
        ceiling_piece(plan, rng);
    }
    if (rng.one_in(4)) {
        platform(plan, rng);
    }
    return pieces;
}

bool terrain_sketch::reshape(level_plan& plan, random_source& rng, const std::vector<cell>& keep) {
    const int x = rng.between(1, plan.width() - 2);
    const int g = ground(plan, x);
    const int top = floor_row(plan) - g;  // the open cell on the ground of column x
    if (plan.at(x, top) != empty_cell) {
        return false;
    }
    const auto [left, right] = run_of(plan, x);
    const level_plan before = plan;
    const auto undo = [&] {
        plan = before;
        return false;
    };
    switch (rng.below(3)) {
        case 0:  // the run one row higher
            if (g + 1 > highest_ground(plan.height())) {
                return false;
            }
            for (int c = left; c <= right; ++c) {
                if (kept(keep, c, top) || plan.at(c, top - 1) != empty_cell) {
                    return undo();
                }
                plan.set(c, top, wall_cell);
            }
            return true;
        case 1:  // one row lower
            if (g == 0) {
                return false;
            }
            for (int c = left; c <= right; ++c) {
                if (kept(keep, c, top) || kept(keep, c, top + 1)) {
                    return undo();
                }
                plan.set(c, top + 1, empty_cell);
            }
            return true;
        default: {  // the run's edge column as high as its neighbour beyond it
            const int edge = rng.one_in(2) ? left : right;
            const int beyond = edge == left ? left - 1 : right + 1;
            if (beyond < 1 || beyond > plan.width() - 2 || left == right) {
                return false;
            }
            const int to = ground(plan, beyond);
            if (to == g || to > highest_ground(plan.height())) {
                return false;
            }
            for (int k = std::min(g, to); k < std::max(g, to); ++k) {
                const int y = floor_row(plan) - k;
                if (kept(keep, edge, y) || kept(keep, edge, y - 1) ||
                    plan.at(edge, y) == block_cell) {
                    return undo();
                }
                plan.set(edge, y, to > g ? wall_cell : empty_cell);
            }
            return true;
        }
    }
}
