// Fuzz target: a level file loaded as heftman-level loads it, then searched as solve searches it,
// with a small memory limit and a state limit so that each input ends soon. The search must end
// without a fault and within its limit, leave the grid as loaded, and any answer it gives must
// win in play in as many moves as it says. Only small grids are searched: a large one is the
// memory limit's to refuse, which the tests see to.
// The texture names of the shipped and test levels are small valid bitmaps in the scratch folder.

#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "level/level2.h"
#include "level_format/level_file.h"
#include "player/play_step.h"
#include "player/player.h"
#include "search/move_runner.h"
#include "search/solver.h"

namespace {

fuzz_input* input = nullptr;

constexpr long long most_cells = 400;
constexpr std::size_t memory_limit = std::size_t{1} << 20;
constexpr std::size_t state_limit = 20'000;

std::vector<int> cells_of(const level2& level) {
    std::vector<int> cells;
    for (int y = 0; y < level.get_height(); ++y) {
        for (int x = 0; x < level.get_width(); ++x) {
            cells.push_back(level.check_cord(x, y));
        }
    }
    return cells;
}

bool wins(level2& level, const std::string& moves) {
    player figure;
    move_runner runner(level, figure);
    runner.start();
    bool won = runner.on_door();
    for (const char letter : moves) {
        if (won) {
            return false;  // won before the last move
        }
        move next = move::none;
        if (!move_of_letter(letter, &next)) {
            return false;
        }
        won = runner.step(next);
    }
    return won;
}

void search_level(const std::uint8_t* data, std::size_t size) {
    level_file file(input->write(data, size));
    if (file.code() != 0) {
        return;
    }
    level2& level = file.level();
    if (static_cast<long long>(level.get_width()) * level.get_height() > most_cells) {
        return;
    }
    const std::vector<int> loaded = cells_of(level);
    solver search(level);
    search.limit_memory(memory_limit);
    const solver::outcome result = search.run(state_limit);
    if (search.memory_used() > memory_limit || cells_of(level) != loaded) {
        std::abort();
    }
    if (result == solver::outcome::solved && !wins(level, search.moves())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_input scratch("level.map");
    input = &scratch;
    input->write_textures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loader leaves its file loaded as the current configuration; freeing it with each
    // input keeps allocations balanced, which spares libFuzzer a leak search after every run.
    push_config_state();
    search_level(data, size);
    pop_config_state();
    return 0;
}
