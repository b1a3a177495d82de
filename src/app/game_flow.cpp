#include "app/game_flow.h"

#include <allegro.h>
#include <alleggl.h>

#include <sstream>

#include "interface/key_index.h"
#include "level/level2.h"
#include "player/play_step.h"
#include "base/fixed_rate_pass.h"
#include "app/game_frames.h"
#include "base/globals.h"
#include "platform/quit_request.h"
#include "base/tick_counters.h"

namespace {
// The menu's "Quit" item, which the close button and SIGINT and SIGTERM stand for.
constexpr int quit_item = 3;
}  // namespace

game_flow::game_flow(int frame_limit, int levels, bool keep_progress, float distance)
    : pacer(frame_limit), level_count(levels), camera_distance(distance) {
    if (keep_progress) {
        progress.emplace(level_progress::file_name, levels);
    }
}

// The start menu, until an item is chosen or Esc is pressed.
struct game_flow::menu_pass {
    game_flow& flow;

    void poll() { flow.keys->poll(); }
    void input_step() { flow.menu_choice = flow.start_menu->update(flow.keys->check_for_button()); }
    void logic_step() {
        flow.start_menu->update();
        flow.overlay->update();
        flow.keys->update();
    }
    void frame() {
        draw_menu_frame(*flow.start_menu, *flow.overlay);
        allegro_gl_flip();
    }
    void yield() { rest(0); }
    void sleep() { sleep_until_tick(); }
};

// One level in play, until it is won or left with Esc.
struct game_flow::play_pass {
    game_flow& flow;

    void poll() { flow.keys->poll(); }
    void input_step() {
        const int pressed = flow.keys->check_for_button();
        if (pressed == esc_key) {
            flow.back_to_menu = true;
        } else if (pressed == f_key) {
            flow.overlay->add_text(fps_line(fps));
        }
        // The figure falls 20 times a second whether or not a key was pressed. The door is
        // tested in the logic step.
        play_step(*flow.figure, move_for_key(pressed));
    }
    void logic_step() {
        if (flow.figure->check_win()) {
            flow.level_won = true;
        }
        flow.overlay->update();
        flow.keys->update();
        current_map->map_to_real(flow.figure->get_x(), flow.figure->get_y(), &flow.camera_target_x,
                                 &flow.camera_target_y);
        glide_camera(flow.camera_x, flow.camera_y, flow.camera_target_x, flow.camera_target_y);
        ++logic_loops;
    }
    void frame() {
        draw_play_frame(*current_map, *flow.figure, *flow.overlay, flow.camera_x, flow.camera_y,
                        flow.camera_distance);
        allegro_gl_flip();
        count_frame(flow.pacer.limited());
    }
    void yield() { rest(0); }
    void sleep() { sleep_until_tick(); }
};

void game_flow::run() {
    set_up();
    while (!quit_game) {
        overlay->clear();
        overlay->add_text("Version 0.80 BETA");
        overlay->add_text("Heftman!");
        run_menu();
        act_on_choice();
        // After the last level there is none to play.
        while (level_number != level_count + 1 && !back_to_menu) {
            start_level();
            run_level();
            end_level();
        }
    }
    tear_down();
}

move game_flow::move_for_key(int pressed) {
    // Indexed by key index, up to right_key.
    constexpr move arrow_moves[] = {move::climb, move::block, move::left, move::right};
    return pressed >= up_key && pressed <= right_key ? arrow_moves[pressed] : move::none;
}

void game_flow::glide_camera(float& x, float& y, float target_x, float target_y) {
    // A fortieth of the remaining way each tick: the camera glides rather than jumps.
    x -= (x - target_x) / 40.0f;
    y -= (y - target_y) / 40.0f;
}

void reset_pending_ticks() {
    logic_timer_var = 0;
    input_timer_var = 0;
}

std::string game_flow::fps_line(float figure) {
    std::ostringstream line;
    line << "FPS: " << figure;
    return line.str();
}

void game_flow::set_up() {
    level_number = progress ? progress->resume() : 1;
    overlay = std::make_unique<text_system>();
    log_file << "Making menu" << std::endl;
    start_menu = std::make_unique<menu>();
    start_menu->add_text("Play");
    start_menu->add_text("Help");
    start_menu->add_text("Quit");
    quit_game = false;
    back_to_menu = false;
    level_won = false;
    reset_pending_ticks();
    camera_x = camera_y = camera_target_x = camera_target_y = 0.0f;
    log_file << "Making controller" << std::endl;
    keys = std::make_unique<input_system>();
    // In the order of key_index.
    for (int code : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_ESC, KEY_F}) {
        keys->add_button(code);
    }
    log_file << "Running menu" << std::endl;
}

void game_flow::run_menu() {
    menu_choice = 0;
    menu_pass pass{*this};
    while (menu_choice == 0) {
        if (quit_requested()) {
            menu_choice = quit_item;
            break;
        }
        run_pass(pass, pacer);
    }
}

void game_flow::act_on_choice() {
    if (menu_choice == quit_item || menu_choice == -1) {
        quit_game = true;
        back_to_menu = true;
    } else if (menu_choice == 2) {
        back_to_menu = true;
        run_help();
    } else {
        back_to_menu = false;
    }
    overlay->clear();
    overlay->add_text("Welcome to Heftman, have fun!!");
    reset_pending_ticks();
    log_file << "Starting game" << std::endl;
}

void game_flow::run_help() {
    // Added bottom line first: the newest line stands on top.
    overlay->clear();
    for (const char* line :
         {"Press enter...", " ", " ", "door! have fun.", "or drop a block. Try to get to the",
          "next highest block, down will pickup", "right, up makes the guy climb onto the ",
          "arrow keys left and right go left and", "blocks to climb his way out. to play use the ",
          "    Heftman is a strong little guy who stacks"}) {
        overlay->add_text(line);
    }
    // Drawn once and never updated, so the lines stay at full brightness while the player reads.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    overlay->draw();
    allegro_gl_flip();

    logic_timer_var = 0;
    keys->poll();
    keys->update();
    menu_choice = 0;
    while (menu_choice != enter_key && menu_choice != esc_key && !quit_requested()) {
        if (logic_timer_var > 0) {
            --logic_timer_var;
            keys->update();
        }
        // Nothing changes on this screen between logic ticks; its input ticks pile up unused.
        if (pacer.limited()) {
            sleep_until_logic_tick();
        } else {
            rest(0);
        }
        keys->poll();
        menu_choice = keys->check_for_button();
    }
    menu_choice = 0;
    reset_pending_ticks();
    if (quit_requested()) {
        quit_game = true;
    }
}

void game_flow::start_level() {
    log_file << "Clearing old level values" << std::endl;
    if (current_map) {
        log_file << "Clearing map" << std::endl;
        delete current_map;
        current_map = nullptr;
    }
    if (level_file) {
        log_file << "Clearing Map name" << std::endl;
        level_file.reset();
    }
    if (figure) {
        log_file << "Clearing Player" << std::endl;
        figure.reset();
    }
    log_file << "Loading level" << level_number << std::endl;
    figure = std::make_unique<player>("textures/guy.bmp");
    level_file = std::make_unique<std::string>("level" + std::to_string(level_number) + ".map");
    // A level that fails to load reports itself and is still safe to play, draw and destroy.
    current_map = new level2(level_file->c_str());
    // The progress stays at the last level that loaded: a next start at one that did not would
    // show its box and an empty level again.
    if (progress && current_map->loaded()) {
        progress->keep(level_number);
    }
    log_file << "Level Loaded" << std::endl;
    figure->set_to_start();
    current_map->map_to_real(figure->get_x(), figure->get_y(), &camera_x, &camera_y);
    level_won = false;
}

void game_flow::run_level() {
    play_pass pass{*this};
    while (!back_to_menu && !level_won) {
        if (quit_requested()) {
            quit_game = back_to_menu = true;
            break;
        }
        run_pass(pass, pacer);
    }
}

void game_flow::end_level() {
    if (!level_won) {
        back_to_menu = true;
        return;
    }
    ++level_number;
    // Added second, so it reads on top of the new level's number.
    overlay->add_text("You are on level " + std::to_string(level_number) + "!");
    overlay->add_text("You beat the level!");
    // So that the next start begins the set again rather than at its last level.
    if (progress && level_number == level_count + 1) {
        progress->keep(level_number);
    }
}

void game_flow::tear_down() {
    log_file << "Closeing crap now!" << std::endl;
    delete current_map;
    current_map = nullptr;
    figure.reset();
    log_file << "Deconstuction done" << std::endl;
    keys.reset();
    start_menu.reset();
    overlay.reset();
}
