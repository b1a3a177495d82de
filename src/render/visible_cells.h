#pragma once
// Which grid cells the camera can see. From the projection and model-view matrices and the
// viewport in force when the level is drawn, the range of columns and rows whose cubes can put a
// pixel on the screen. The range is conservative: a cell that may show even in part is inside
// it, so a level that skips the cells outside draws the same picture, whatever the window's size
// and aspect or the clip planes.

// Columns first_column to last_column and rows first_row to last_row, both ends included.
struct cell_range {
    int first_column = 0;
    int last_column = -1;
    int first_row = 0;
    int last_row = -1;

    bool empty() const { return first_column > last_column || first_row > last_row; }
};

class visible_cells {
  public:
    // Matrices column-major, as glGetFloatv gives them; the viewport as x, y, width, height.
    visible_cells(const float projection[16], const float model_view[16], const int viewport[4]);
    // The matrices and the viewport of the current OpenGL context.
    static visible_cells in_force();

    // The cells of a grid of `width` by `height` whose cubes can show; empty when none can.
    cell_range of_grid(int width, int height) const;

  private:
    // The box, in the level's own coordinates, around the part of the view that the layer of
    // cubes (-1 <= z <= 1) passes through; nothing when the layer is out of view.
    bool seen = false;
    double min_x = 0.0;
    double max_x = 0.0;
    double min_y = 0.0;
    double max_y = 0.0;
};
