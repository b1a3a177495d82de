#pragma once
// The two pictures of the game, drawn up to but not including the flip, so that the game and
// the frame benchmarks time the very same drawing.

#include "settings/game_state.h"

class level2;
class menu;
class player;
class text_system;

// The start menu under the overlay's lines.
void draw_menu_frame(menu& start_menu, text_system& overlay);
// A level in play seen by the camera at (camera_x, camera_y), `distance` in front of it: the
// level, the figure, then the overlay. `level` is the one in current_map.
void draw_play_frame(level2& level, player& figure, text_system& overlay, float camera_x,
                     float camera_y, float distance = game_state::default_camera_distance);
