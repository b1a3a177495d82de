#include "level_editor/editor_window.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/fixed_rate_pass.h"
#include "base/globals.h"
#include "interface/overlay_gl_state.h"
#include "level/level2.h"
#include "level_tool/level_picture.h"
#include "platform/quit_request.h"
#include "platform/whole_file.h"

namespace {

// How far the editor's camera goes towards its target in a tick; the play-test glides as the
// game does.
constexpr float edit_glide = 1.0f / 8.0f;
constexpr float play_glide = 1.0f / 40.0f;
// Where the text rows lie: the overlay's plane, rows 2.5 units apart from the top and bottom.
constexpr float text_left = -33.0f;
constexpr float text_top = 24.5f;
constexpr float text_bottom = -22.5f;
constexpr float text_row = 2.5f;
constexpr float text_depth = -60.0f;

std::atomic<int> close_clicks{0};

void on_close_button() {
    close_clicks.fetch_add(1);
}

}  // namespace

// Editing, or a play-test: keys and the mouse in the poll, the game's input steps in a play-test,
// the camera in the logic step.
struct editor_window::edit_pass {
    editor_window& editor;

    void poll() {
        // The close button counts in a play-test too, and so does SIGINT or SIGTERM, whose
        // next one ends the program.
        const int clicks = close_clicks.load();
        while (editor.closes_seen < clicks && !editor.leaving) {
            ++editor.closes_seen;
            editor.ask_to_leave();
        }
        if (quit_requested() && !editor.signal_seen) {
            editor.signal_seen = true;
            editor.ask_to_leave();
        }
        if (editor.trial) {
            editor.play_keys.poll();
            return;
        }
        while (keypressed() && !editor.leaving) {
            const int pressed = readkey();
            // A letter typed with Ctrl comes as a control character, whatever the keys held
            // by the time it is read.
            const int scancode = pressed >> 8;
            const int ascii = pressed & 0xff;
            const bool letter = scancode >= KEY_A && scancode <= KEY_Z;
            const int control = letter && ascii >= 1 && ascii <= 26 ? KB_CTRL_FLAG : 0;
            editor.on_key(scancode, key_shifts | control);
        }
        editor.on_mouse();
    }
    void input_step() {
        if (editor.trial) {
            editor.play_input(editor.play_keys.check_for_button());
        }
    }
    void logic_step() {
        if (editor.trial) {
            editor.play_keys.update();
            if (editor.trial->tick() == play_test::outcome::won) {
                editor.verdict.write_line("solution played: won in " +
                                          std::to_string(editor.trial->moves_made()) + " moves");
            }
            editor.target_x = 2.0f * editor.figure.get_x();
            editor.target_y = 2.0f * editor.figure.get_y();
        }
        const float glide = editor.trial ? play_glide : edit_glide;
        editor.camera_x -= (editor.camera_x - editor.target_x) * glide;
        editor.camera_y -= (editor.camera_y - editor.target_y) * glide;
    }
    void frame() {
        editor.draw_frame();
        allegro_gl_flip();
    }
    void yield() { rest(0); }
    void sleep() { sleep_until_tick(); }
};

editor_window::editor_window(const level_plan& start_plan, std::string file,
                             std::vector<std::string> comments, std::ostream& stream,
                             int frame_limit, std::size_t memory_limit)
    : plan(start_plan),
      saved(start_plan),
      kept_comments(std::move(comments)),
      path(std::move(file)),
      verdict(stream, solver::no_state_limit, memory_limit),
      figure("textures/guy.bmp"),
      cursor(start_plan.start),
      stroke_start(start_plan),
      pacer(frame_limit) {
    // In the order of key_index, then the play-test's own.
    for (int code :
         {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_ESC, KEY_F, KEY_BACKSPACE, KEY_R}) {
        play_keys.add_button(code);
    }
    set_close_button_callback(on_close_button);
    target_x = camera_x = 2.0f * cursor.x;
    target_y = camera_y = 2.0f * cursor.y;
    verdict.judge(plan);
}

editor_window::~editor_window() {
    set_close_button_callback(nullptr);
    current_map = nullptr;
}

void editor_window::run() {
    clear_keybuf();
    logic_timer_var = 0;
    input_timer_var = 0;
    edit_pass pass{*this};
    while (!leaving) {
        run_pass(pass, pacer);
    }
}

void editor_window::on_key(int scancode, int shifts) {
    const bool ctrl = (shifts & KB_CTRL_FLAG) != 0;
    const bool shift = (shifts & KB_SHIFT_FLAG) != 0;
    // Arrows as seen: Left is towards the larger column.
    int dx = 0;
    int dy = 0;
    board_edits::edge side = board_edits::edge::left;
    switch (scancode) {
        case KEY_LEFT:
            dx = 1;
            side = board_edits::edge::left;
            break;
        case KEY_RIGHT:
            dx = -1;
            side = board_edits::edge::right;
            break;
        case KEY_UP:
            dy = -1;
            side = board_edits::edge::top;
            break;
        case KEY_DOWN:
            dy = 1;
            side = board_edits::edge::bottom;
            break;
        default:
            break;
    }
    if (dx != 0 || dy != 0) {
        if (ctrl) {
            level_plan next = plan;
            std::string why;
            if (shift && !board_edits::shrink(next, side, why)) {
                message = "cannot shrink: " + why;
                message_is_fault = true;
                return;
            }
            if (!shift) {
                next = board_edits::grown(plan, side);
            }
            // The cursor stays on its cell as the cells move, as the start does.
            cursor.x += next.start.x - plan.start.x;
            cursor.y += next.start.y - plan.start.y;
            change(next);
            move_cursor(0, 0);
        } else if (shift) {
            target_x += 2.0f * dx;
            target_y += 2.0f * dy;
        } else {
            move_cursor(dx, dy);
        }
        return;
    }
    level_plan next = plan;
    switch (scancode) {
        case KEY_Z:
            if (ctrl) {
                if (history.undo(plan)) {
                    after_change();
                } else {
                    message = "nothing to undo";
                }
                return;
            }
            break;
        case KEY_Y:
            if (ctrl) {
                if (history.redo(plan)) {
                    after_change();
                } else {
                    message = "nothing to redo";
                }
                return;
            }
            break;
        case KEY_S:
            if (ctrl) {
                save();
                return;
            }
            chosen = board_edits::kind::start;
            return;
        case KEY_W:
        case KEY_1:
            chosen = board_edits::kind::wall;
            return;
        case KEY_B:
        case KEY_C:
        case KEY_2:
            chosen = board_edits::kind::block;
            return;
        case KEY_E:
        case KEY_3:
            chosen = board_edits::kind::empty;
            return;
        case KEY_4:
            chosen = board_edits::kind::start;
            return;
        case KEY_D:
        case KEY_5:
            chosen = board_edits::kind::door;
            return;
        case KEY_SPACE:
        case KEY_ENTER:
            board_edits::place(next, cursor.x, cursor.y, chosen);
            change(next);
            return;
        case KEY_DEL:
        case KEY_BACKSPACE:
            board_edits::place(next, cursor.x, cursor.y, board_edits::kind::empty);
            change(next);
            return;
        case KEY_P:
            start_play(false);
            return;
        case KEY_A:
            start_play(true);
            return;
        case KEY_H:
        case KEY_F1:
            help_shown = !help_shown;
            return;
        case KEY_EQUALS:
        case KEY_PLUS_PAD:
            distance = std::max(10.0f, distance - 5.0f);
            return;
        case KEY_MINUS:
        case KEY_MINUS_PAD:
            distance = std::min(200.0f, distance + 5.0f);
            return;
        case KEY_ESC:
            ask_to_leave();
            return;
        default:
            break;
    }
}

void editor_window::on_mouse() {
    if (mouse_needs_poll()) {
        poll_mouse();
    }
    const int held = mouse_b & 3;
    if (held && !buttons_held) {
        stroke_start = plan;
        stroke_changed = false;
    }
    buttons_held = held;
    level_plan::cell under;
    if (!held || !cell_at(mouse_x, mouse_y, &under) || !plan.inside(under.x, under.y)) {
        return;
    }
    cursor = under;
    level_plan next = plan;
    // The left button paints, the right one clears.
    if (board_edits::place(next, under.x, under.y,
                           (held & 1) ? chosen : board_edits::kind::empty)) {
        if (!stroke_changed) {
            history.record(stroke_start);
            stroke_changed = true;
        }
        plan = next;
        after_change();
    }
}

void editor_window::edit_to(const level_plan& next) {
    change(next);
}

void editor_window::change(const level_plan& next) {
    if (next == plan) {
        return;
    }
    history.record(plan);
    plan = next;
    after_change();
}

void editor_window::after_change() {
    leave_asked = false;
    message.clear();
    message_is_fault = false;
    cursor.x = std::clamp(cursor.x, 0, plan.width() - 1);
    cursor.y = std::clamp(cursor.y, 0, plan.height() - 1);
    verdict.judge(plan);
}

void editor_window::move_cursor(int dx, int dy) {
    cursor.x = std::clamp(cursor.x + dx, 0, plan.width() - 1);
    cursor.y = std::clamp(cursor.y + dy, 0, plan.height() - 1);
    target_x = 2.0f * cursor.x;
    target_y = 2.0f * cursor.y;
}

void editor_window::save() {
    std::vector<std::string> comments = kept_comments;
    comments.push_back("Made with heftman-level edit. " + std::string(picture_heading));
    for (const std::string& row : level_picture::as_seen(*plan.make())) {
        comments.push_back("  " + row);
    }
    std::string why;
    if (whole_file::write(path, plan.file_text(comments), why)) {
        saved = plan;
        leave_asked = false;
        message = "saved " + path;
        message_is_fault = false;
        verdict.write_line("saved " + path);
    } else {
        message = "not saved: " + why;
        message_is_fault = true;
        verdict.write_line("not saved: " + why);
    }
}

void editor_window::ask_to_leave() {
    if (plan == saved || leave_asked) {
        leaving = true;
        return;
    }
    leave_asked = true;
    message = "unsaved edits: Ctrl+S saves, Esc or close again leaves";
    message_is_fault = true;
    verdict.write_line("unsaved edits: asked before leaving");
}

void editor_window::start_play(bool show_solution) {
    std::string solution;
    if (show_solution) {
        const live_verdict::reading reading = verdict.read();
        if (reading.solution.empty()) {
            message = "no solution to show: " + reading.text;
            message_is_fault = true;
            return;
        }
        solution = reading.solution;
    }
    trial = std::make_unique<play_test>(view, plan, figure, solution);
    verdict.write_line(show_solution ? "solution shown" : "play-test");
}

void editor_window::play_input(int pressed) {
    switch (trial->input(pressed)) {
        case play_test::outcome::going:
            return;
        case play_test::outcome::won:
            verdict.write_line("play-test: won in " + std::to_string(trial->moves_made()) +
                               " moves");
            return;
        case play_test::outcome::ended:
            break;
    }
    trial.reset();
    current_map = nullptr;
    // What was typed in the play-test is not for the editor.
    clear_keybuf();
    target_x = 2.0f * cursor.x;
    target_y = 2.0f * cursor.y;
    verdict.write_line("editing");
}

void editor_window::draw_frame() {
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A play-test sees the level as the game does.
    glTranslatef(camera_x, camera_y, trial ? -20.0f : -distance);
    glGetDoublev(GL_MODELVIEW_MATRIX, model_view);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (trial) {
        draw_board(trial->level(), figure, figure.get_x(), figure.get_y());
    } else if (!help_shown) {
        // With every key listed the board gives way, so that nothing draws over the keys.
        draw_board(view.show(plan), figure, static_cast<float>(plan.start.x),
                   static_cast<float>(plan.start.y));
        draw_cursor();
    }
    draw_text(status_lines(), help_lines());
}

void editor_window::draw_board(level2& level, player& shown_figure, float figure_x,
                               float figure_y) {
    current_map = &level;
    level.draw();
    if (!trial) {
        // The figure stands on the start cell, facing the way it starts.
        shown_figure.set_x(figure_x);
        shown_figure.set_y(figure_y);
        shown_figure.set_facing_left(true);
    }
    shown_figure.draw();
    if (!trial) {
        current_map = nullptr;
    }
}

void editor_window::draw_cursor() const {
    const float x = -2.0f * cursor.x;
    const float y = -2.0f * cursor.y;
    glDisable(GL_TEXTURE_2D);
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.85f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(x - 1.0f, y - 1.0f, 1.05f);
    glVertex3f(x + 1.0f, y - 1.0f, 1.05f);
    glVertex3f(x + 1.0f, y + 1.0f, 1.05f);
    glVertex3f(x - 1.0f, y + 1.0f, 1.05f);
    glEnd();
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

std::vector<std::string> editor_window::status_lines() const {
    if (trial) {
        std::vector<std::string> lines = trial->status();
        // The close button asks during a play-test too.
        if (leave_asked) {
            lines.push_back(message);
        }
        return lines;
    }
    std::vector<std::string> lines;
    const live_verdict::reading reading = verdict.read();
    lines.push_back(path + (plan == saved ? "" : " *") + "  " + std::to_string(plan.width()) +
                    " x " + std::to_string(plan.height()) + "  cell " + std::to_string(cursor.x) +
                    "," + std::to_string(cursor.y) + "  painting " + board_edits::name(chosen));
    lines.push_back(reading.text);
    for (const std::string& fault : reading.faults) {
        lines.push_back("- " + fault);
    }
    if (!message.empty()) {
        lines.push_back(message);
    }
    return lines;
}

std::vector<std::string> editor_window::help_lines() const {
    if (trial) {
        return {};
    }
    if (!help_shown) {
        return {"H: all keys  P: play  A: solution  Ctrl+S: save"};
    }
    return {
        "arrows: cursor  Shift+arrows: pan  + -: zoom",
        "W wall  B crate  E empty  S start  D door:",
        "  the kind to paint (or 1 to 5)",
        "Space, Enter: paint  Del, Backspace: clear",
        "mouse: left paints, right clears",
        "Ctrl+arrows: grow at that edge",
        "Ctrl+Shift+arrows: shrink at that edge",
        "Ctrl+Z: undo  Ctrl+Y: redo  Ctrl+S: save",
        "P: play-test  A: the shortest solution",
        "Esc: leave (asks first if unsaved)  H: hide",
        "to play: heftman FILE.map, or heftman --levels DIR",
    };
}

void editor_window::draw_text(const std::vector<std::string>& top_lines,
                              const std::vector<std::string>& bottom) {
    // The font fills some 55 characters across a 4:3 window; longer lines go on in the next.
    const std::size_t across = static_cast<std::size_t>(
        std::max(20.0f, 41.0f * static_cast<float>(SCREEN_W) / std::max(SCREEN_H, 1)));
    std::vector<std::string> top;
    for (const std::string& line : top_lines) {
        std::string rest = line;
        while (rest.size() > across) {
            std::size_t cut = rest.rfind(' ', across);
            cut = cut == std::string::npos || cut == 0 ? across : cut;
            top.push_back(rest.substr(0, cut));
            rest = "  " + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
        }
        top.push_back(rest);
    }
    const overlay_gl_state state;
    const int white = makecol(255, 255, 255);
    const int grey = makecol(170, 170, 170);
    const int red = makecol(255, 110, 90);
    const int green = makecol(120, 255, 120);
    for (std::size_t i = 0; i < top.size(); ++i) {
        int colour = white;
        if (!trial && i == 1) {
            colour = top[i].rfind("won in", 0) == 0 ? green : top[i][0] == 's' ? grey : red;
        } else if (!trial && i > 1) {
            colour = top[i][0] == '-' || top[i][0] == ' ' || message_is_fault ? red : white;
        }
        font.display(top[i], text_left, text_top - text_row * static_cast<float>(i), text_depth,
                     1.0f, colour);
    }
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        const float y = text_bottom + text_row * static_cast<float>(bottom.size() - 1 - i);
        font.display(bottom[i], text_left, y, text_depth, 1.0f, grey);
    }
}

bool editor_window::cell_at(int x, int y, level_plan::cell* cell) const {
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        return false;
    }
    const double window_y = viewport[3] - 1 - y;
    double near_point[3];
    double far_point[3];
    if (gluUnProject(x, window_y, 0.0, model_view, projection, viewport, &near_point[0],
                     &near_point[1], &near_point[2]) != GL_TRUE ||
        gluUnProject(x, window_y, 1.0, model_view, projection, viewport, &far_point[0],
                     &far_point[1], &far_point[2]) != GL_TRUE ||
        far_point[2] == near_point[2]) {
        return false;
    }
    // Where the ray meets the cubes' front faces, at z = 1.
    const double t = (1.0 - near_point[2]) / (far_point[2] - near_point[2]);
    const double world_x = near_point[0] + t * (far_point[0] - near_point[0]);
    const double world_y = near_point[1] + t * (far_point[1] - near_point[1]);
    // Cell (x, y) covers -2x - 1 to -2x + 1 across and -2y - 1 to -2y + 1 up.
    cell->x = static_cast<int>(std::floor((1.0 - world_x) / 2.0));
    cell->y = static_cast<int>(std::floor((1.0 - world_y) / 2.0));
    return true;
}
