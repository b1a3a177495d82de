#pragma once
// Where the editor looks at the level from. It opens on the whole level and fits it again on
// demand, zooms in steps that multiply the distance, pans, and keeps the cursor in view; in a
// play-test it frames the figure and the door, gliding as the game's camera does. It sets the
// projection of the board's part of the window and finds the cell under a point of it.

#include "level_editor/screen_area.h"
#include "level_format/level_plan.h"

class board_camera {
  public:
    // The part of the window that the board is drawn in, for the next frame; a fitted view is
    // fitted to it again.
    void set_area(const screen_area& area);
    // Look at the whole of a level `width` x `height` cells; at once, or gliding there. The
    // view stays fitted until it is zoomed, panned or moved to keep the cursor in view.
    void fit(int width, int height, bool at_once);
    bool fitted() const { return fitting_level; }
    // `steps` zoom steps nearer (less than 0: further off), each a factor of 1.5.
    void zoom(int steps);
    // Move the view `columns` cells to the right and `rows` cells down, as seen.
    void pan(int columns, int rows);
    // Pan as little as needed to bring cell (x, y), and one cell round it, into view.
    void keep_in_view(int x, int y);
    // Head for a view that frames the figure at (figure_x, figure_y) and the door cell, never
    // nearer than the game's own camera; at once, or gliding there.
    void frame_play(float figure_x, float figure_y, const level_plan::cell& door, bool at_once);
    // One logic tick: `glide` of the remaining way towards the view asked for.
    void tick(float glide);

    // Set the board's viewport, projection and camera for drawing the level, and keep them
    // for cell_at.
    void apply();
    // The cell under the window point (x, y), counted from the top left as the mouse counts,
    // in the last frame's view; false outside the board.
    bool cell_at(int x, int y, level_plan::cell* cell) const;

  private:
    // The distance at which a box `width` x `height` world units, centred in the view, fits.
    float fitting(float width, float height) const;

    screen_area board{0, 0, 1, 1};
    bool fitting_level = false;
    int level_width = 0;
    int level_height = 0;
    float x = 0.0f, y = 0.0f, distance = 30.0f;
    float target_x = 0.0f, target_y = 0.0f, target_distance = 30.0f;

    // The last frame's matrices and viewport.
    double model_view[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
};
