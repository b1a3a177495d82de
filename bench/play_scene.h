#pragma once
// One level set up as the play loop shows it: loaded into current_map, the figure on its start
// cell, the camera snapped onto the figure, and five lines in the overlay. It can also draw the
// level whole, every cell, as the frame was drawn before the cells out of view were skipped.

#include <memory>
#include <string>

#include "interface/text_system.h"
#include "level/level2.h"
#include "player/player.h"

class play_scene {
  public:
    // Load `map_file` (from the data directory, which must be current) and set up the picture.
    explicit play_scene(const std::string& map_file);
    // Leaves current_map null.
    ~play_scene();
    play_scene(const play_scene&) = delete;
    play_scene& operator=(const play_scene&) = delete;

    // Draw the play loop's own frame, up to but not including the flip.
    void draw();
    // From now on draw the level whole (true) or only what is in view (false, at first).
    void set_every_cell(bool whole) { every_cell = whole; }
    // The wall and block cells that draw() sends.
    int cells_drawn();
    // The cells of the level that draw() goes through, with the camera's matrix in force (so
    // within draw()).
    cell_range cells_in_view() const;

    level2& level() { return *map; }
    player& figure() { return guy; }
    text_system& overlay() { return lines; }
    float camera_x() const { return cam_x; }
    float camera_y() const { return cam_y; }

  private:
    text_system lines;
    player guy{"textures/guy.bmp"};
    std::unique_ptr<level2> map;
    float cam_x = 0.0f;
    float cam_y = 0.0f;
    bool every_cell = false;
};
