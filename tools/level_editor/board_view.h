#pragma once
// The plan on the editor's board as the game draws it: a level2 with the textures of the game's
// data folder (the current one), kept in step with the plan. A level in memory has no
// textures, so a textured level is loaded from the plan's level text in a scratch file.

#include <optional>
#include <string>

#include "level_format/level_plan.h"

class board_view {
  public:
    // Plain cubes when the current folder has no textures/ with the game's three bitmaps.
    board_view();
    // Removes the scratch file.
    ~board_view();
    board_view(const board_view&) = delete;
    board_view& operator=(const board_view&) = delete;

    // A new level of `plan`, textured when the textures are there.
    made_level fresh(const level_plan& plan);
    // The level kept for drawing, made to show `plan`: only a change of size, start or door
    // makes it anew.
    level2& show(const level_plan& plan);

  private:
    std::string scratch;  // empty without textures
    made_level level;
    std::optional<level_plan> shown;
};
