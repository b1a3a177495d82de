#include "level_tool/stair_reach.h"

#include <vector>

#include "level/level2.h"

bool stair_reach::door_possible(const level_plan& plan) {
    const int width = plan.width();
    const int height = plan.height();
    const auto wall = [&](int x, int y) { return plan.at(x, y) == wall_cell; };
    // need[y * width + x]: the open cells from (x, y + 1) down to the first wall, each a crate
    // while the figure stands on (x, y). Cells outside the level read as walls.
    std::vector<int> need(static_cast<std::size_t>(width) * height, 0);
    int crates = 0;
    for (int x = 0; x < width; ++x) {
        int below = height;
        bool resting = true;  // every cell from here down to the wall holds a crate
        for (int y = height - 1; y >= 0; --y) {
            if (wall(x, y)) {
                below = y;
                resting = true;
                continue;
            }
            need[y * width + x] = below - y - 1;
            if (plan.at(x, y) == block_cell) {
                if (!resting) {
                    return true;
                }
                ++crates;
            } else {
                resting = false;
            }
        }
    }
    const auto needs = [&](int x, int y) { return need[y * width + x]; };
    std::vector<char> reached(need.size(), 0);
    std::vector<int> todo;
    const auto reach = [&](int x, int y) {
        if (!reached[y * width + x]) {
            reached[y * width + x] = 1;
            todo.push_back(y * width + x);
        }
    };
    // Into column x from row y on: the figure comes to rest on any of its open cells down to
    // the wall, with crates under it, when `under` crates stand under where it came from.
    const auto fall = [&](int x, int y, int under) {
        for (int row = y; row < height && !wall(x, row); ++row) {
            if (under + needs(x, row) <= crates) {
                reach(x, row);
            }
        }
    };
    if (plan.start == plan.door) {
        // Won where it stands, before its first fall.
        return true;
    }
    if (!plan.inside(plan.start.x, plan.start.y) || wall(plan.start.x, plan.start.y)) {
        return false;
    }
    // The first move is made from the start cell as loaded, with nothing under it if so; its
    // fall comes after.
    reach(plan.start.x, plan.start.y);
    fall(plan.start.x, plan.start.y, 0);
    while (!todo.empty()) {
        const int x = todo.back() % width;
        const int y = todo.back() / width;
        todo.pop_back();
        const int under = plan.start == level_plan::cell{x, y} ? 0 : needs(x, y);
        for (const int side : {x - 1, x + 1}) {
            if (side < 0 || side >= width) {
                continue;
            }
            // A climb onto the cell in front, a wall or a crate with its column under it.
            if (!wall(side, y - 1) && under + needs(side, y - 1) <= crates) {
                reach(side, y - 1);
            }
            // A step into the cell in front, and the fall after it.
            if (!wall(side, y)) {
                fall(side, y, under);
            }
        }
    }
    return plan.inside(plan.door.x, plan.door.y) && reached[plan.door.y * width + plan.door.x];
}
