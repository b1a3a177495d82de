#include "generator/walk_reach.h"

#include "level/level2.h"
#include "search/move_runner.h"
#include "player/player.h"

std::vector<char> walk_reach::of(const level_plan& plan) {
    made_level level = plan.walled().make();
    player figure;
    move_runner runner(*level, figure);
    runner.start();
    // Gravity first, as the first step of play does, for a start in mid-air.
    runner.step(move::none);
    std::vector<char> reached(static_cast<std::size_t>(plan.width()) * plan.height(), 0);
    std::vector<level_plan::cell> todo;
    const auto visit = [&] {
        const int x = static_cast<int>(figure.get_x());
        const int y = static_cast<int>(figure.get_y());
        if (plan.inside(x, y) && !reached[y * plan.width() + x]) {
            reached[y * plan.width() + x] = 1;
            todo.push_back({x, y});
        }
    };
    visit();
    while (!todo.empty()) {
        const level_plan::cell from = todo.back();
        todo.pop_back();
        // A walk turns the figure; a climb goes the way it faces, so it follows each walk.
        for (const move turn : {move::left, move::right}) {
            for (const move next : {turn, move::climb}) {
                figure.set_x(static_cast<float>(from.x));
                figure.set_y(static_cast<float>(from.y));
                runner.step(next);
                visit();
            }
        }
    }
    return reached;
}
