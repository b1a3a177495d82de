// The cells the camera can see, against a brute-force look at every cell: points spread over
// each cube's faces, projected one by one. A cell with a point in view must be in the range
// (nothing that shows is skipped), and the range reaches at most one cell past those seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "render/visible_cells.h"

namespace {

using matrix = std::array<float, 16>;  // column-major

// Computes a * b, which applies b to a point first and a second. Element (row, column) sits at
// column * 4 + row, the layout OpenGL uses.
matrix product(const matrix& a, const matrix& b) {
    matrix m{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) {
                m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
            }
        }
    }
    return m;
}

// Builds the matrix gluPerspective would. Dividing by 360 instead of 180 halves the angle while
// turning it into radians: 45 degrees gives tan(22.5 degrees) = 0.414 and f = 2.414. The -1 in
// m[11] makes a point's w its distance in front of the camera, and near and far are positive
// distances that end up at depth -1 and 1.
matrix perspective(double fovy_degrees, double aspect, double near, double far) {
    const double f = 1.0 / std::tan(fovy_degrees * M_PI / 360.0);
    matrix m{};
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((far + near) / (near - far));
    m[11] = -1.0f;
    m[14] = static_cast<float>(2.0 * far * near / (near - far));
    return m;
}

// A box centred on the line of sight, given by half its width and height. With m[15] = 1 and m[11]
// = 0, w stays 1, so things do not shrink with distance.
matrix orthographic(double half_width, double half_height, double near, double far) {
    matrix m{};
    m[0] = static_cast<float>(1.0 / half_width);
    m[5] = static_cast<float>(1.0 / half_height);
    m[10] = static_cast<float>(-2.0 / (far - near));
    m[14] = static_cast<float>(-(far + near) / (far - near));
    m[15] = 1.0f;
    return m;
}

// The offsets go in the last column, which in this layout is elements 12 to 14.
matrix translation(float x, float y, float z) {
    matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// A positive angle turns +y towards +z.
matrix rotation_about_x(double degrees) {
    const float c = static_cast<float>(std::cos(degrees * M_PI / 180.0));
    const float s = static_cast<float>(std::sin(degrees * M_PI / 180.0));
    matrix m{};
    m[0] = m[15] = 1.0f;
    m[5] = c;
    m[6] = s;
    m[9] = -s;
    m[10] = c;
    return m;
}

// One camera to test. The viewport is in glViewport's order: x, y, width, height.
struct view_case {
    std::string name;
    matrix projection;
    matrix model_view;
    std::array<int, 4> viewport;
};

std::ostream& operator<<(std::ostream& out, const view_case& c) {
    return out << c.name;
}

// The game's camera: 45 degrees, clip planes 0.1 and 500, the model-view translated by the
// camera's place, the world position of a cell (x, y) being (2x, 2y).
view_case game_view(const std::string& name, int width, int height, float cell_x, float cell_y) {
    // The offset is positive because cube_shows puts the cube of cell (x, y) at (-2x, -2y): for
    // cell_x = 35 the +70 cancels the cube's -70 and brings it to the middle of the view. The -20
    // leaves the cubes, which reach from z = -1 to 1, at 19 to 21 units from the camera. The cast
    // keeps the aspect from being an integer division, which would turn 800 / 600 into 1.
    return {name,
            perspective(45.0, static_cast<double>(width) / height, 0.1, 500.0),
            translation(2.0f * cell_x, 2.0f * cell_y, -20.0f),
            {0, 0, width, height}};
}

// Whether some point of the cube of cell (x, y) lands inside the view.
bool cube_shows(const matrix& clip, int x, int y) {
    // Gives 13 by 13 points on each face, edges included, spaced 1/6 of a unit apart.
    constexpr int steps = 12;
    for (int face = 0; face < 6; ++face) {
        // Faces 0 and 1 lie across x, 2 and 3 across y, 4 and 5 across z; the even one is at -1,
        // the odd one at +1.
        const int axis = face / 2;
        const float side = face % 2 == 0 ? -1.0f : 1.0f;
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; j <= steps; ++j) {
                float p[3];
                p[axis] = side;
                // The two other axes sweep the face: i = 0, 6 and 12 give -1, 0 and 1.
                p[(axis + 1) % 3] = -1.0f + 2.0f * i / steps;
                p[(axis + 2) % 3] = -1.0f + 2.0f * j / steps;
                // Moves the point from the cube's own space to its cell: cell (3, 1) is centred at
                // (-6, -2, 0).
                const float point[4] = {p[0] - 2.0f * x, p[1] - 2.0f * y, p[2], 1.0f};
                float c[4] = {0, 0, 0, 0};
                for (int row = 0; row < 4; ++row) {
                    for (int k = 0; k < 4; ++k) {
                        c[row] += clip[k * 4 + row] * point[k];
                    }
                }
                // The clip test is done before dividing by w. A point behind a perspective camera
                // has a negative w, which no absolute value can be below, so it is rejected; after
                // a division it could seem to be in view.
                if (std::abs(c[0]) <= c[3] && std::abs(c[1]) <= c[3] && std::abs(c[2]) <= c[3]) {
                    return true;
                }
            }
        }
    }
    return false;
}

class visible_cells_view : public testing::TestWithParam<view_case> {};

// Checks the range from both sides. Each cell that shows must lie inside it, and the smallest
// rectangle around those cells, collected on the way, limits how far it may reach.
TEST_P(visible_cells_view, holds_every_cell_that_shows_and_little_more) {
    constexpr int width = 70;
    constexpr int height = 40;
    const view_case& view = GetParam();
    const cell_range range =
        visible_cells(view.projection.data(), view.model_view.data(), view.viewport.data())
            .of_grid(width, height);
    const matrix clip = product(view.projection, view.model_view);
    // Starts inside out, first beyond last, so the first cell found sets all four bounds through
    // min and max, and a grid with nothing in view leaves it empty.
    cell_range shown{width, -1, height, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (cube_shows(clip, x, y)) {
                // EXPECT rather than ASSERT, so a failure lists all the skipped cells and not just
                // the first.
                EXPECT_TRUE(x >= range.first_column && x <= range.last_column &&
                            y >= range.first_row && y <= range.last_row)
                    << "cell " << x << ", " << y << " shows but is skipped";
                shown.first_column = std::min(shown.first_column, x);
                shown.last_column = std::max(shown.last_column, x);
                shown.first_row = std::min(shown.first_row, y);
                shown.last_row = std::max(shown.last_row, y);
            }
        }
    }
    // With nothing in view, as in far_off_the_grid, the bounds still hold their starting values
    // and the comparisons below would mean nothing.
    if (shown.empty()) {
        EXPECT_TRUE(range.empty());
        return;
    }
    // Together with the check in the loop this leaves two possible values for each bound: if
    // columns 31 to 39 show, the range may start at 30 or 31 and end at 39 or 40.
    EXPECT_GE(range.first_column, shown.first_column - 1);
    EXPECT_LE(range.last_column, shown.last_column + 1);
    EXPECT_GE(range.first_row, shown.first_row - 1);
    EXPECT_LE(range.last_row, shown.last_row + 1);
}

INSTANTIATE_TEST_SUITE_P(
    views, visible_cells_view,
    testing::Values(
        game_view("middle_800x600", 800, 600, 35.0f, 20.0f),
        game_view("middle_1920x1080", 1920, 1080, 35.0f, 20.0f),
        game_view("tall_narrow_window", 200, 700, 35.0f, 20.0f),
        game_view("between_cells", 800, 600, 35.37f, 19.61f),
        game_view("top_right_corner", 800, 600, 0.0f, 0.0f),
        game_view("bottom_left_corner", 1920, 1080, 69.0f, 39.0f),
        game_view("beside_the_grid", 800, 600, -5.0f, 20.0f),
        game_view("far_off_the_grid", 800, 600, 500.0f, -300.0f),
        view_case{"far_plane_inside_the_cubes",
                  perspective(45.0, 4.0 / 3.0, 1.0, 20.3),
                  translation(60.0f, 30.0f, -20.0f),
                  {0, 0, 800, 600}},
        view_case{"near_plane_inside_the_cubes",
                  perspective(45.0, 4.0 / 3.0, 19.6, 500.0),
                  translation(60.0f, 30.0f, -20.0f),
                  {0, 0, 800, 600}},
        view_case{"viewport_off_the_origin",
                  perspective(60.0, 2.0, 1.0, 500.0),
                  translation(40.0f, 40.0f, -20.0f),
                  {100, 50, 400, 200}},
        view_case{"tilted_camera",
                  perspective(45.0, 4.0 / 3.0, 1.0, 500.0),
                  product(translation(0.0f, 0.0f, -20.0f),
                          product(rotation_about_x(-35.0), translation(70.0f, 40.0f, 0.0f))),
                  {0, 0, 800, 600}},
        view_case{"looking_away",
                  perspective(45.0, 4.0 / 3.0, 1.0, 500.0),
                  product(translation(0.0f, 0.0f, -20.0f),
                          product(rotation_about_x(180.0), translation(70.0f, 40.0f, 0.0f))),
                  {0, 0, 800, 600}},
        view_case{"orthographic",
                  orthographic(9.0, 5.0, 1.0, 100.0),
                  translation(50.0f, 20.0f, -20.0f),
                  {0, 0, 640, 360}}),
    [](const testing::TestParamInfo<view_case>& param) { return param.param.name; });

TEST(visible_cells, nothing_of_an_empty_grid_or_through_an_empty_viewport) {
    const matrix projection = perspective(45.0, 4.0 / 3.0, 1.0, 500.0);
    const matrix model_view = translation(0.0f, 0.0f, -20.0f);
    const int viewport[4] = {0, 0, 800, 600};
    const int no_viewport[4] = {0, 0, 0, 600};
    const visible_cells view(projection.data(), model_view.data(), viewport);
    EXPECT_TRUE(view.of_grid(0, 10).empty());
    EXPECT_TRUE(view.of_grid(10, 0).empty());
    // The same camera does see a 10 by 10 grid, as cell (0, 0) is straight ahead, so the empty
    // results around this line come from the zero sizes and not from where it looks.
    EXPECT_FALSE(view.of_grid(10, 10).empty());
    EXPECT_TRUE(
        visible_cells(projection.data(), model_view.data(), no_viewport).of_grid(10, 10).empty());
}

// A camera further off than any int: the range is clamped while still a double.
TEST(visible_cells, far_off_camera_does_not_overflow) {
    const matrix projection = perspective(45.0, 4.0 / 3.0, 1.0, 500.0);
    const int viewport[4] = {0, 0, 800, 600};
    // At two units a cell, 1e12 is 5e11 cells away, while a 32-bit int ends at 2147483647, and
    // converting a double that does not fit is undefined behaviour. Both signs are tried so that
    // each end of the range is pushed out of bounds.
    for (const float offset : {-1e12f, 1e12f}) {
        const matrix model_view = translation(offset, offset, -20.0f);
        EXPECT_TRUE(visible_cells(projection.data(), model_view.data(), viewport)
                        .of_grid(1000, 1000)
                        .empty());
    }
}

}  // namespace
