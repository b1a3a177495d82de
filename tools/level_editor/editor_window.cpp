/*
 * Runs the editor's window: each pass polls input, steps the logic and draws, through the
 * callbacks of edit_pass. Whatever replaces the plan ends in after_change(), which drops old
 * messages and has the verdict judged again; the mouse records history by the stroke, other edits
 * by the change. While `trial` is set a play-test has the keys, the camera and the figure, and its
 * end brings the editor's camera back. Esc, the close button and signals all leave through
 * ask_to_leave(), which asks first when edits are unsaved.
 */
#include "level_editor/editor_window.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "base/fixed_rate_pass.h"
#include "base/globals.h"
#include "level/level2.h"
#include "level_editor/overlay_space.h"
#include "level_editor/status_words.h"
#include "platform/quit_request.h"

namespace {

// How far the editor's camera goes towards its target in a tick; the play-test glides as the
// game does.
constexpr float edit_glide = 1.0f / 8.0f;
constexpr float play_glide = 1.0f / 40.0f;
// The kind that `scancode` chooses to paint: one of a kind's letters, or 1 to 9 in the palette's
// order. False for any other key.
bool kind_of_key(int scancode, board_edits::kind* what) {
    std::optional<board_edits::kind> picked;
    if (scancode >= KEY_A && scancode <= KEY_Z) {
        picked = board_edits::picked_by_letter(static_cast<char>('A' + (scancode - KEY_A)));
    } else if (scancode >= KEY_1 && scancode <= KEY_9) {
        picked = board_edits::picked_by_number(1 + (scancode - KEY_1));
    }
    // `*what` is left alone when the key picks nothing, so on_key() can pass `chosen` itself.
    if (picked) {
        *what = *picked;
    }
    return picked.has_value();
}

// Allegro calls the callback outside the editor's loop, so it only adds to an atomic count, which
// poll() compares with closes_seen.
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
        // Clicks are answered one by one: with unsaved edits, two clicks since the last poll first
        // ask and then leave.
        while (editor.closes_seen < clicks && !editor.leaving) {
            ++editor.closes_seen;
            editor.ask_to_leave();
        }
        // Answered once: on the next poll a second ask_to_leave() would find leave_asked set and
        // leave before the designer could save.
        if (quit_requested() && !editor.signal_seen) {
            editor.signal_seen = true;
            editor.ask_to_leave();
        }
        if (editor.trial) {
            editor.play_keys.poll();
            return;
        }
        typed_keys::key typed;
        // A key can set `leaving`; what was typed after it is then not acted on.
        while (!editor.leaving && editor.keys.next(typed)) {
            editor.on_key(typed.scancode, typed.character, typed.shifts);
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
            editor.play_tick();
        }
        editor.camera.tick(editor.trial ? play_glide : edit_glide);
    }
    void frame() {
        editor.draw_frame();
        allegro_gl_flip();
    }
    void yield() { rest(0); }
    void sleep() { sleep_until_tick(); }
};

// The figure's picture is named from the current folder, so edit_command() makes the data folder
// current before it builds the window.
editor_window::editor_window(const level_plan& start_plan, edited_file edited, std::ostream& stream,
                             int frame_limit, std::size_t memory_limit)
    : plan(start_plan),
      file(std::move(edited)),
      verdict(stream, solver::no_state_limit, memory_limit),
      figure("textures/guy.bmp"),
      cursor(start_plan.start),
      stroke(start_plan),
      pacer(frame_limit) {
    // In the order of key_index, then the play-test's own.
    for (int code : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_ESC, KEY_F,
                     KEY_BACKSPACE, KEY_R, KEY_SPACE}) {
        play_keys.add_button(code);
    }
    set_close_button_callback(on_close_button);
    set_window_title(("heftman-level edit " + file.name()).c_str());
    // The whole level in view from the first frame.
    bands.lay_out(SCREEN_W, SCREEN_H, top_lines(verdict.read()), status_words::top_rows,
                  status_words::bottom(overlay, help_shown), status_words::bottom_rows,
                  palette::rows);
    // The bands are laid out before this because they decide the board's area, and the camera has
    // that area before it is asked to fit the level.
    camera.set_area(bands.board());
    camera.fit(plan.width(), plan.height(), true);
    verdict.judge(plan);
}

// The global current_map may still point at the level of a play-test that was running when the
// window closed, so it is cleared before the members go.
editor_window::~editor_window() {
    set_close_button_callback(nullptr);
    current_map = nullptr;
}

// Keys typed and ticks counted while the window was being set up are dropped, so that the loop
// starts with nothing owed from before it.
void editor_window::run() {
    keys.clear();
    logic_timer_var = 0;
    input_timer_var = 0;
    edit_pass pass{*this};
    while (!leaving) {
        run_pass(pass, pacer);
    }
}

// The order decides who gets a key: an open prompt, then a kind's own letter or number, then the
// commands. A plain letter in the switch below therefore works only if no kind has it; with Ctrl
// the kinds are skipped.
void editor_window::on_key(int scancode, int character, int shifts) {
    if (prompt.is_open()) {
        on_prompt(scancode, character);
        return;
    }
    const bool ctrl = (shifts & KB_CTRL_FLAG) != 0;
    const bool shift = (shifts & KB_SHIFT_FLAG) != 0;
    // With Ctrl the same keys are commands: Ctrl+S saves.
    if (!ctrl && kind_of_key(scancode, &chosen)) {
        return;
    }
    switch (scancode) {
        // Arrows as seen: Left is towards the larger column.
        case KEY_LEFT:
            return on_arrow(1, 0, ctrl, shift);
        case KEY_RIGHT:
            return on_arrow(-1, 0, ctrl, shift);
        case KEY_UP:
            return on_arrow(0, -1, ctrl, shift);
        case KEY_DOWN:
            return on_arrow(0, 1, ctrl, shift);
        case KEY_Z:
        case KEY_Y:
            if (ctrl) {
                const bool undo = scancode == KEY_Z;
                // The history changes `plan` itself, so this goes straight to after_change();
                // change() would record the undo as a new edit.
                if (undo ? history.undo(plan) : history.redo(plan)) {
                    after_change();
                } else {
                    say(undo ? "nothing to undo" : "nothing to redo", false);
                }
            }
            return;
        case KEY_S:
            if (ctrl && shift) {
                // Set with each opening of the prompt, since on_prompt() has only this to tell a
                // file name from an idea.
                prompt_for = asking::file_name;
                prompt.open("save as: ", file.name());
            } else if (ctrl) {
                save();
            }
            return;
        case KEY_SPACE:
        case KEY_ENTER:
            return paint(chosen);
        case KEY_DEL:
        case KEY_BACKSPACE:
            return paint(board_edits::kind::empty);
        case KEY_P:
        case KEY_A:
            return start_play(scancode == KEY_A);
        case KEY_T:
            prompt_for = asking::idea;
            prompt.open("idea: ", file.idea());
            return;
        case KEY_O:
            overlay.toggle();
            return;
        case KEY_F:
        case KEY_HOME:
            camera.fit(plan.width(), plan.height(), false);
            return;
        case KEY_H:
        case KEY_F1:
            help_shown = !help_shown;
            return;
        case KEY_EQUALS:
        case KEY_PLUS_PAD:
        case KEY_MINUS:
        case KEY_MINUS_PAD:
            camera.zoom(scancode == KEY_EQUALS || scancode == KEY_PLUS_PAD ? 1 : -1);
            return;
        case KEY_ESC:
            ask_to_leave();
            return;
        default:
            return;
    }
}

// `dx` and `dy` count cells, so `dx` = 1 is a step left on the screen. Plain arrows move the
// cursor and Shift pans; Ctrl adds a line at the edge the arrow points to, and Ctrl+Shift takes
// one away.
void editor_window::on_arrow(int dx, int dy, bool ctrl, bool shift) {
    if (!ctrl && shift) {
        camera.pan(-dx, dy);
        return;
    }
    if (!ctrl) {
        cursor.x = std::clamp(cursor.x + dx, 0, plan.width() - 1);
        cursor.y = std::clamp(cursor.y + dy, 0, plan.height() - 1);
        camera.keep_in_view(cursor.x, cursor.y);
        return;
    }
    const board_edits::edge side = dx > 0   ? board_edits::edge::left
                                   : dx < 0 ? board_edits::edge::right
                                   : dy < 0 ? board_edits::edge::top
                                            : board_edits::edge::bottom;
    // Worked out on a copy, so that a refused shrink leaves the plan, the cursor and the history
    // as they were.
    level_plan next = plan;
    std::string why;
    if (shift && !board_edits::shrink(next, side, why)) {
        say("cannot shrink: " + why, true);
        return;
    }
    if (!shift) {
        next = board_edits::grown(plan, side);
    }
    // The cursor stays on its cell as the cells move, as the start does.
    cursor.x += next.start.x - plan.start.x;
    // Growing at the right edge puts in a new column 1: a start at column 5 goes to 6, and the
    // cursor goes up by one with it. Growing at the left moves neither. after_change() clamps a
    // cursor that a shrink leaves outside.
    cursor.y += next.start.y - plan.start.y;
    change(next);
}

void editor_window::on_prompt(int scancode, int character) {
    const line_prompt::outcome outcome = prompt.key(scancode, character);
    if (outcome == line_prompt::outcome::dropped) {
        // A replace declined with Esc is asked again the next time.
        replace_asked.clear();
    }
    if (outcome != line_prompt::outcome::taken) {
        return;
    }
    if (prompt_for == asking::file_name) {
        save_as(prompt.text());
        return;
    }
    file.set_idea(prompt.text());
    // A new idea is something new to lose, so an earlier question about leaving no longer counts.
    // The idea is kept in `file` and not in the plan, so undo does not take it back.
    leave_asked = false;
    say(file.unsaved(plan) ? "idea set; Ctrl+S saves it" : "idea as saved", false);
}

void editor_window::on_mouse() {
    if (mouse_needs_poll()) {
        poll_mouse();
    }
    // Bit 0 is the left button and bit 1 the right; the middle button is masked out.
    const int held = mouse_b & 3;
    // Called before any return, so that the stroke follows the buttons over the palette and the
    // help too, and with the plan as it is before this poll paints.
    const bool pressed = stroke.look(held, plan);
    board_edits::kind picked;
    // Only a new press picks a kind, so a stroke dragged across the palette keeps the one it began
    // with.
    if (pressed && !trial && kinds.kind_at(mouse_x, mouse_y, &picked)) {
        chosen = picked;
        return;
    }
    level_plan::cell under;
    // With every key listed the board is not drawn, and a click there paints nothing.
    if (!held || help_shown || !camera.cell_at(mouse_x, mouse_y, &under) ||
        !plan.inside(under.x, under.y)) {
        return;
    }
    cursor = under;
    level_plan next = plan;
    std::string why;
    // The left button paints, the right one clears.
    if (board_edits::place(next, under.x, under.y, (held & 1) ? chosen : board_edits::kind::empty,
                           &why)) {
        // History is recorded only when the stroke hands over a plan, so that a drag across ten
        // cells is undone as one edit. That is why this does not go through change(), which
        // records every time.
        if (const level_plan* before = stroke.first_change()) {
            history.record(*before);
        }
        plan = next;
        after_change();
    } else if (!why.empty()) {
        say(why, true);
    }
}

void editor_window::paint(board_edits::kind what) {
    level_plan next = plan;
    std::string why;
    if (board_edits::place(next, cursor.x, cursor.y, what, &why)) {
        change(next);
    } else if (!why.empty()) {
        // When `why` is empty there is nothing to tell, as when the cell already was what was
        // asked for.
        say(why, true);
    }
}

void editor_window::edit_to(const level_plan& next) {
    change(next);
}

// A plan equal to the present one stops here: recording it would add an undo step that does
// nothing and forget the edits that could be redone. The old plan is recorded before it is
// overwritten.
void editor_window::change(const level_plan& next) {
    if (next == plan) {
        return;
    }
    history.record(plan);
    plan = next;
    after_change();
}

// Withdraws the question about leaving, since there are new edits to lose, and any message about
// the former plan. The cursor is clamped because an undo or a shrink can make the plan smaller:
// column 11 becomes 9 in a plan 10 wide.
void editor_window::after_change() {
    leave_asked = false;
    message.clear();
    message_is_fault = false;
    cursor.x = std::clamp(cursor.x, 0, plan.width() - 1);
    cursor.y = std::clamp(cursor.y, 0, plan.height() - 1);
    // A view that is not fitted stays where the designer put it.
    if (camera.fitted()) {
        camera.fit(plan.width(), plan.height(), false);
    }
    overlay.edited();
    verdict.judge(plan);
}

// On failure the prompt opens with the present name in it, so a bare Enter tries the same file
// again.
void editor_window::save() {
    std::string why;
    if (file.save(plan, why)) {
        leave_asked = false;
        say("saved " + file.name(), false);
        verdict.write_line("saved " + file.name());
        return;
    }
    // The edits are kept: another name may take them.
    say("not saved: " + why + "; save as another file, or Esc", true);
    verdict.write_line("not saved: " + why);
    prompt_for = asking::file_name;
    prompt.open("save as: ", file.name());
}

void editor_window::save_as(const std::string& typed) {
    // The first Enter on another existing file only notes its name; a second Enter with the same
    // name goes on to write. A different existing name typed in between is asked about in its
    // turn.
    if (file.would_replace(typed) && replace_asked != typed) {
        replace_asked = typed;
        say(typed + " exists: Enter again replaces it", true);
        prompt.open("save as: ", typed);
        return;
    }
    // The consent is used up by this one attempt: if the write fails, the same existing name is
    // asked about again.
    replace_asked.clear();
    std::string why;
    if (!file.save_as(typed, plan, why)) {
        say("not saved: " + why + "; another name, or Esc", true);
        verdict.write_line("not saved: " + why);
        prompt.open("save as: ", typed);
        return;
    }
    leave_asked = false;
    set_window_title(("heftman-level edit " + file.name()).c_str());
    say("saved " + file.name(), false);
    verdict.write_line("saved " + file.name());
}

// With unsaved edits the first call only asks and the second leaves. An edit, a new idea or a
// successful save clears leave_asked in between, so the consent covers just the edits that were
// asked about.
void editor_window::ask_to_leave() {
    if (!file.unsaved(plan) || leave_asked) {
        leaving = true;
        return;
    }
    leave_asked = true;
    say("unsaved edits: Ctrl+S saves, Esc or close again leaves", true);
    verdict.write_line("unsaved edits: asked before leaving");
}

void editor_window::say(const std::string& words, bool fault) {
    message = words;
    message_is_fault = fault;
}

// `solution` stays empty for a play-test by hand. To show a solution it is taken from the verdict,
// and without one the editor stays as it is, with the verdict's text as the reason.
void editor_window::start_play(bool show_solution) {
    std::string solution;
    if (show_solution) {
        const live_verdict::reading reading = verdict.read();
        if (reading.solution.empty()) {
            say("no solution to show: " + reading.text, true);
            return;
        }
        solution = reading.solution;
    }
    trial = std::make_unique<play_test>(view, plan, figure, solution);
    // Copied before frame_play() moves the camera, for play_input() to put back.
    editing_camera = camera;
    camera.frame_play(figure.get_x(), figure.get_y(), plan.door, true);
    verdict.write_line(show_solution ? "solution shown" : "play-test");
}

// A win is written down but leaves the play-test open; only `ended` goes on to take it down and
// return to editing.
void editor_window::play_input(int pressed) {
    switch (trial->input(pressed)) {
        case play_test::outcome::going:
            return;
        case play_test::outcome::won:
            verdict.write_line(
                (trial->replaying() ? "solution played: won in " : "play-test: won in ") +
                std::to_string(trial->moves_made()) + " moves");
            return;
        case play_test::outcome::ended:
            break;
    }
    trial.reset();
    // draw_board() leaves this pointing at the play-test's level, which must not be used once the
    // trial is gone.
    current_map = nullptr;
    camera = editing_camera;
    // What was typed in the play-test is not for the editor.
    keys.clear();
    verdict.write_line("editing");
}

void editor_window::play_tick() {
    play_keys.update();
    if (trial->tick() == play_test::outcome::won) {
        verdict.write_line("solution played: won in " + std::to_string(trial->moves_made()) +
                           " moves");
    }
    // Done after the tick, so that the camera aims at where the figure is now.
    camera.frame_play(figure.get_x(), figure.get_y(), plan.door, false);
}

void editor_window::draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One reading serves the whole frame, so the overlay and the top lines speak of the same
    // verdict.
    const live_verdict::reading reading = verdict.read();
    if (!trial && overlay.follow(plan, reading)) {
        verdict.write_line("change: " + overlay.change());
    }
    // With every key listed the board gives way, so that the keys have the room.
    const bool board_shown = trial || !help_shown;
    // While editing the bands keep their rows whatever they say, so that the cell under the
    // pointer stays put; the play-test and the list of keys are not painted on.
    const bool painting = board_shown && !trial;
    bands.lay_out(
        SCREEN_W, SCREEN_H, top_lines(reading),
        trial ? text_bands::as_tall_as_its_lines : status_words::top_rows,
        trial ? std::vector<text_bands::line>{} : status_words::bottom(overlay, help_shown),
        painting ? status_words::bottom_rows : text_bands::as_tall_as_its_lines,
        painting ? palette::rows : 0);
    camera.set_area(bands.board());
    camera.apply();
    level2& shown = trial ? trial->level() : view.show(plan);
    if (trial) {
        draw_board(shown, figure.get_x(), figure.get_y());
    } else if (board_shown) {
        draw_board(shown, static_cast<float>(plan.start.x), static_cast<float>(plan.start.y));
        if (overlay.shown()) {
            overlay.draw();
        }
        draw_cursor();
    }
    // Made once the board is drawn and kept to the end of the function, since both the bands and
    // the palette draw with it.
    const overlay_space space;
    bands.draw(space, font);
    // Laid out in every frame, so that no click picks a kind where the palette is not shown.
    kinds.lay_out(bands.kept(), SCREEN_H);
    if (board_shown && !trial) {
        kinds.draw(space, font, shown, figure, chosen);
    }
}

// `figure_x` and `figure_y` count only while editing; in a play-test the figure stays where the
// game put it. There current_map also stays set after the frame, until play_input() or the
// destructor clears it.
void editor_window::draw_board(level2& level, float figure_x, float figure_y) {
    current_map = &level;
    level.draw();
    if (!trial) {
        // The figure stands on the start cell, facing the way it starts.
        figure.set_x(figure_x);
        figure.set_y(figure_y);
        figure.set_facing_left(true);
    }
    figure.draw();
    if (!trial) {
        current_map = nullptr;
    }
}

// A cell is 2 units wide and centred at -2 times its column and row: cell (3, 4) has its centre at
// (-6, -8) and its outline from -7 to -5 across and -9 to -7 up. The minus on x puts column 0 at
// the right.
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
    // OpenGL keeps its state between calls, so width, colour and texturing are put back for what
    // the frame draws next.
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

// The constructor calls this too, before the first judge(), so `reading` need not hold a verdict
// on the plan yet.
std::vector<text_bands::line> editor_window::top_lines(const live_verdict::reading& reading) const {
    if (trial) {
        // The close button asks during a play-test too.
        return status_words::playing(trial->status(), leave_asked ? message : "");
    }
    return status_words::top(
        {file, plan, cursor, reading, overlay, prompt, message, message_is_fault});
}
