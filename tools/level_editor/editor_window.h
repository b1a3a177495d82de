#pragma once
// The level editor's window: the plan drawn with the game's own cubes, door and figure under the
// game's camera, a cursor for the keyboard and painting with the mouse, undo and redo, growing
// and shrinking at each edge, the live verdict and the level's faults, the safe save, and a
// play-test with the game's keys and rules, or with the solver's shortest solution played out.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/frame_pacer.h"
#include "interface/better_font.h"
#include "interface/input_system.h"
#include "level_editor/board_edits.h"
#include "level_editor/board_view.h"
#include "level_editor/edit_history.h"
#include "level_editor/live_verdict.h"
#include "level_editor/play_test.h"
#include "level_tool/level_plan.h"
#include "player/player.h"

class editor_window {
  public:
    // The end of the comment line that comes before the picture in a saved level, as in the
    // shipped ones; the comments before it are the file's own.
    static constexpr const char* picture_heading = "As the player sees it:";

    // Edit `plan`, saved as `path` (from the current folder, which holds the game's data) with
    // `comments` (the file's own, such as its title) before the picture. Verdicts and saves are
    // reported on `out`. At most `frame_limit` frames a second (0: as many as the machine
    // draws), as in the game. The verdict's search takes at most `memory_limit` bytes. Needs
    // the window open and the tick timers running.
    editor_window(const level_plan& plan, std::string path, std::vector<std::string> comments,
                  std::ostream& out, int frame_limit = 0,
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

    // Editing.
    void on_key(int scancode, int shifts);
    void on_mouse();
    void change(const level_plan& next);
    void after_change();
    void move_cursor(int dx, int dy);
    void save();
    void ask_to_leave();
    // Playing.
    void start_play(bool show_solution);
    void play_input(int pressed);
    // Drawing.
    void draw_board(level2& level, player& figure_shown, float figure_x, float figure_y);
    void draw_cursor() const;
    void draw_text(const std::vector<std::string>& top, const std::vector<std::string>& bottom);
    std::vector<std::string> status_lines() const;
    std::vector<std::string> help_lines() const;
    // The cell under the window point (x, y) in the last frame's view; false off the board.
    bool cell_at(int x, int y, level_plan::cell* cell) const;

    level_plan plan;
    level_plan saved;
    std::vector<std::string> kept_comments;
    std::string path;
    edit_history history;
    board_view view;
    live_verdict verdict;
    better_font font;
    player figure;
    input_system play_keys;

    level_plan::cell cursor;
    board_edits::kind chosen = board_edits::kind::wall;
    std::string message;
    bool message_is_fault = false;
    bool leave_asked = false;
    bool leaving = false;
    bool help_shown = false;
    int closes_seen = 0;
    bool signal_seen = false;

    // The mouse stroke under way: one edit for undo, however many cells it paints.
    int buttons_held = 0;
    level_plan stroke_start;
    bool stroke_changed = false;

    float camera_x = 0.0f;
    float camera_y = 0.0f;
    float target_x = 0.0f;
    float target_y = 0.0f;
    // Further than the game's 20, to see more of the level while building it.
    float distance = 30.0f;

    std::unique_ptr<play_test> trial;  // while a play-test runs
    frame_pacer pacer;

    // The last frame's matrices, for the mouse.
    double model_view[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
};
