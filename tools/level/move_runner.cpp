#include "level/move_runner.h"

#include <cstring>

#include "level/level2.h"
#include "player/player.h"
#include "shell/globals.h"

namespace {

// The player's rules reach the level only through current_map; point it at ours for the
// length of one call and leave it as it was.
class map_in_play {
  public:
    explicit map_in_play(level2& level) : saved(current_map) { current_map = &level; }
    ~map_in_play() { current_map = saved; }
    map_in_play(const map_in_play&) = delete;
    map_in_play& operator=(const map_in_play&) = delete;

  private:
    level2* saved;
};

}  // namespace

move_runner::move_runner(level2& played, player& steered) : level(played), figure(steered) {}

bool move_runner::is_move(char move) {
    return move != '\0' && std::strchr("LRUD.", move) != nullptr;
}

void move_runner::start() {
    map_in_play scope(level);
    figure.set_to_start();
}

bool move_runner::step(char move) {
    map_in_play scope(level);
    switch (move) {
        case 'L':
            figure.move_left();
            break;
        case 'R':
            figure.move_right();
            break;
        case 'U':
            figure.move_up();
            break;
        case 'D':
            figure.do_block();
            break;
        default:
            break;
    }
    figure.do_gravity();
    return figure.check_win() != 0;
}

bool move_runner::on_door() const {
    map_in_play scope(level);
    return figure.check_win() != 0;
}
