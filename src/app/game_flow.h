#pragma once
// What the program does between start-up and the end: the start menu, the help screen, the play
// of the set's levels (1 to 11 of the shipped set) with the camera following the figure, and the
// ordered teardown.

#include <memory>
#include <optional>
#include <string>

#include "base/frame_pacer.h"
#include "interface/input_system.h"
#include "interface/menu.h"
#include "interface/text_system.h"
#include "player/play_step.h"
#include "player/player.h"
#include "settings/game_state.h"
#include "settings/level_progress.h"

class game_flow {
  public:
    // Draws at most `frame_limit` frames a second and sleeps between ticks; 0 draws as fast as
    // the machine allows. Plays levels 1 to `levels`; with `keep_progress` it begins at the
    // level kept in the working directory and keeps the level reached there. The camera stands
    // `camera_distance` in front of the level.
    explicit game_flow(int frame_limit = 0, int levels = game_state::shipped_level_count,
                       bool keep_progress = false, float camera_distance = game_state::default_camera_distance);

    // Set up the overlay, the menu and the watched keys, run the menu cycle until the player
    // quits, then tear everything down. Returns when the game is over.
    void run();

    // The line that F adds in play: "FPS: " and the figure in the stream's default format.
    static std::string fps_line(float figure);
    // What a key index asks of the figure in play: the arrows move it, every other key (Esc
    // and F are the flow's own) leaves it to gravity.
    static move move_for_key(int pressed);
    // One logic step of the camera's glide towards the target: a fortieth of the remaining way
    // on each axis.
    static void glide_camera(float& x, float& y, float target_x, float target_y);

  private:
    struct menu_pass;
    struct play_pass;

    void set_up();
    void run_menu();
    void act_on_choice();
    void run_help();
    void start_level();
    void run_level();
    void end_level();
    void tear_down();

    frame_pacer pacer;
    std::unique_ptr<text_system> overlay;
    std::unique_ptr<menu> start_menu;
    std::unique_ptr<input_system> keys;
    std::unique_ptr<player> figure;
    std::unique_ptr<std::string> level_file;
    int level_count;
    std::optional<level_progress> progress;
    int level_number = 1;
    int menu_choice = 0;
    bool quit_game = false;
    bool back_to_menu = false;
    bool level_won = false;
    float camera_x = 0.0f;
    float camera_y = 0.0f;
    float camera_target_x = 0.0f;
    float camera_target_y = 0.0f;
    float camera_distance;
};
