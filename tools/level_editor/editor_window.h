#pragma once
// The level editor's window: the plan drawn with the game's own cubes, door and figure, fitted
// to the board between two bands of words, a palette, a cursor for the keyboard and painting
// with the mouse, undo and redo, growing and shrinking at each edge, the live verdict and the
// level's faults, where the shortest solution goes, the idea line, the safe save and Save As,
// and a play-test with the game's keys and rules, or with the solver's shortest solution
// played out. It wires together the classes that do each of these.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/frame_pacer.h"
#include "interface/better_font.h"
#include "interface/input_system.h"
#include "level_editor/board_camera.h"
#include "level_editor/board_edits.h"
#include "level_editor/board_view.h"
#include "level_editor/edit_history.h"
#include "level_editor/edited_file.h"
#include "level_editor/line_prompt.h"
#include "level_editor/live_verdict.h"
#include "level_editor/mouse_stroke.h"
#include "level_editor/palette.h"
#include "level_editor/play_test.h"
#include "level_editor/solution_overlay.h"
#include "level_editor/text_bands.h"
#include "level_editor/typed_keys.h"
#include "level_format/level_plan.h"
#include "player/player.h"

class editor_window {
  public:
    // Edit `plan`, which `file` holds. Verdicts and saves are reported on `out`. At most
    // `frame_limit` frames a second (0: as many as the machine draws), as in the game. The
    // verdict's search takes at most `memory_limit` bytes. Needs the window open and the tick
    // timers running.
    editor_window(const level_plan& plan, edited_file file, std::ostream& out, int frame_limit = 0,
                  std::size_t memory_limit = solver::default_memory_limit);
    ~editor_window();
    editor_window(const editor_window&) = delete;
    editor_window& operator=(const editor_window&) = delete;

    // Edit until the designer leaves.
    void run();

    // For the benchmark, one step of editing at a time: make the plan `next`, as an edit.
    void edit_to(const level_plan& next);
    // Draw the editor's picture, up to but not including the flip.
    void draw_frame();
    // Whether the verdict of the plan as it is has been found.
    bool verdict_settled() const { return verdict.read().settled; }

  private:
    struct edit_pass;
    // What the line typed in the status band is for.
    enum class asking { idea, file_name };

    // Editing.
    void on_key(int scancode, int character, int shifts);
    void on_arrow(int dx, int dy, bool ctrl, bool shift);
    void on_prompt(int scancode, int character);
    void on_mouse();
    void paint(board_edits::kind what);
    void change(const level_plan& next);
    void after_change();
    void save();
    void save_as(const std::string& typed);
    void ask_to_leave();
    void say(const std::string& words, bool fault);
    // Playing.
    void start_play(bool show_solution);
    void play_input(int pressed);
    void play_tick();
    // Drawing.
    void draw_board(level2& level, float figure_x, float figure_y);
    void draw_cursor() const;
    std::vector<text_bands::line> top_lines(const live_verdict::reading& reading) const;

    level_plan plan;
    edited_file file;
    edit_history history;
    board_view view;
    live_verdict verdict;
    better_font font;
    player figure;
    typed_keys keys;
    input_system play_keys;
    board_camera camera;
    board_camera editing_camera;  // the view to go back to after a play-test
    text_bands bands;
    palette kinds;
    solution_overlay overlay;
    line_prompt prompt;
    asking prompt_for = asking::idea;
    std::string replace_asked;  // the existing file that Save As was told once to replace

    level_plan::cell cursor;
    board_edits::kind chosen = board_edits::kind::wall;
    std::string message;
    bool message_is_fault = false;
    bool leave_asked = false;
    bool leaving = false;
    bool help_shown = false;
    int closes_seen = 0;
    bool signal_seen = false;

    mouse_stroke stroke;

    std::unique_ptr<play_test> trial;  // while a play-test runs
    frame_pacer pacer;
};
