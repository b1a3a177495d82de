#include "search/move_runner.h"

#include "level/level2.h"
#include "player/player.h"
#include "base/globals.h"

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

void move_runner::start() {
    map_in_play scope(level);
    figure.set_to_start();
}

bool move_runner::step(move next) {
    map_in_play scope(level);
    return play_step(figure, next);
}

bool move_runner::on_door() const {
    map_in_play scope(level);
    return figure.check_win() != 0;
}
