// The editor's camera in a real OpenGL window: a fitted level shows whole inside the board's part
// of the window, a few zoom steps take a fitted small level out to a 100 x 60 one, and the cell
// under a point of the board is the one drawn there, wherever the board lies in the window; a
// play-test frames the figure and the door.

#include <gtest/gtest.h>
#include <allegro.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "level_editor/board_camera.h"
#include "support/gl_window.h"

namespace {

// The board between a band of 40 pixels above it and one of 60 below, in the 320 x 240 window.
const screen_area board{0, 60, 320, 140};

// Where the world point (wx, wy) on the cubes' front faces shows, in window pixels counted from
// the bottom.
bool projected(double wx, double wy, double& window_x, double& window_y) {
    double model_view[16];
    double projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model_view);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double z = 0.0;
    return gluProject(wx, wy, 1.0, model_view, projection, viewport, &window_x, &window_y, &z) ==
           GL_TRUE;
}

// Where the front face of cell (x, y) shows, in window pixels counted from the bottom.
bool on_screen(int x, int y, double& window_x, double& window_y) {
    return projected(-2.0 * x, -2.0 * y, window_x, window_y);
}

// Whether cell (x, y) shows inside the board.
bool cell_shown(int x, int y) {
    double wx = 0.0;
    double wy = 0.0;
    return on_screen(x, y, wx, wy) && board.contains(static_cast<int>(wx), static_cast<int>(wy));
}

// Whether the whole of a `width` x `height` level, its outer edges, shows inside the board.
bool whole_level_shown(int width, int height) {
    return cell_shown(0, 0) && cell_shown(width - 1, 0) && cell_shown(0, height - 1) &&
           cell_shown(width - 1, height - 1);
}

class board_camera_view : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(open_gl_window()); }
};

TEST_F(board_camera_view, a_fitted_level_shows_whole_in_the_board) {
    for (const auto& [width, height] : {std::pair{12, 9}, {40, 20}, {100, 60}, {200, 10}}) {
        board_camera camera;
        camera.set_area(board);
        camera.fit(width, height, true);
        camera.apply();
        EXPECT_TRUE(whole_level_shown(width, height)) << width << " x " << height;
        EXPECT_TRUE(camera.fitted());
        // One step nearer, part of it is out of view.
        camera.zoom(1);
        for (int tick = 0; tick < 200; ++tick) {
            camera.tick(0.5f);
        }
        camera.apply();
        EXPECT_FALSE(whole_level_shown(width, height)) << width << " x " << height;
        EXPECT_FALSE(camera.fitted());
    }
}

TEST_F(board_camera_view, a_few_zoom_steps_from_a_small_level_take_in_a_100_by_60_one) {
    board_camera camera;
    camera.set_area(board);
    camera.fit(12, 9, true);
    int steps = 0;
    for (; steps < 10; ++steps) {
        camera.apply();
        // The camera stays on the small level's middle, the big level's middle nearby: it is
        // the size that has to fit, so the big level is centred the same way.
        board_camera big = camera;
        big.pan(-44, 25);
        for (int tick = 0; tick < 200; ++tick) {
            big.tick(0.5f);
        }
        big.apply();
        if (whole_level_shown(100, 60)) {
            break;
        }
        camera.zoom(-1);
        for (int tick = 0; tick < 200; ++tick) {
            camera.tick(0.5f);
        }
    }
    EXPECT_GT(steps, 0) << "the small level's view took in the big one already";
    EXPECT_LE(steps, 5);
}

TEST_F(board_camera_view, the_cell_under_a_point_is_the_one_drawn_there) {
    board_camera camera;
    camera.set_area(board);
    camera.fit(12, 9, true);
    camera.apply();
    for (const auto& [x, y] : {std::pair{0, 0}, {11, 8}, {3, 5}, {7, 1}}) {
        double wx = 0.0;
        double wy = 0.0;
        ASSERT_TRUE(on_screen(x, y, wx, wy));
        level_plan::cell under;
        // The mouse counts from the window's top.
        ASSERT_TRUE(
            camera.cell_at(static_cast<int>(wx), SCREEN_H - 1 - static_cast<int>(wy), &under));
        EXPECT_EQ(under, (level_plan::cell{x, y}));
    }
    level_plan::cell under;
    EXPECT_FALSE(camera.cell_at(160, 10, &under)) << "in the band above the board";
    EXPECT_FALSE(camera.cell_at(160, 230, &under)) << "in the band below it";
}

// A point a pixel inside any edge of a cell is that cell; a pixel past the edge, the
// neighbour on that side: no row or column is taken one off at the edges.
TEST_F(board_camera_view, the_cell_under_a_point_holds_up_to_the_cell_edges) {
    board_camera camera;
    camera.set_area(board);
    camera.fit(12, 9, true);
    camera.apply();
    // The window pixel, counted from the top as the mouse counts, of world point (wx, wy) on
    // the front faces.
    const auto pixel = [](double wx, double wy, int& px, int& py) {
        double x = 0.0, y = 0.0;
        projected(wx, wy, x, y);
        px = static_cast<int>(std::lround(x));
        py = SCREEN_H - 1 - static_cast<int>(std::lround(y));
    };
    for (const auto& [cx, cy] : {std::pair{3, 5}, {7, 1}, {10, 7}}) {
        int centre_x = 0, centre_y = 0;
        pixel(-2.0 * cx, -2.0 * cy, centre_x, centre_y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            // The middle of the edge shared with the neighbour (cx + dx, cy + dy).
            int edge_x = 0, edge_y = 0;
            pixel(-2.0 * cx - dx, -2.0 * cy - dy, edge_x, edge_y);
            const int step_x = edge_x > centre_x ? 1 : edge_x < centre_x ? -1 : 0;
            const int step_y = edge_y > centre_y ? 1 : edge_y < centre_y ? -1 : 0;
            level_plan::cell inside;
            level_plan::cell outside;
            ASSERT_TRUE(camera.cell_at(edge_x - step_x, edge_y - step_y, &inside));
            ASSERT_TRUE(camera.cell_at(edge_x + step_x, edge_y + step_y, &outside));
            EXPECT_EQ(inside, (level_plan::cell{cx, cy})) << cx << "," << cy << " +" << dx << dy;
            EXPECT_EQ(outside, (level_plan::cell{cx + dx, cy + dy})) << cx << "," << cy;
        }
    }
}

// The play-test frames the figure and the door, however far apart, both where they stand and
// after the figure has walked and the camera has glided after it.
TEST_F(board_camera_view, a_play_test_frames_the_figure_and_the_door) {
    struct framing {
        float figure_x, figure_y;
        level_plan::cell door;
    };
    for (const framing& f : {framing{10.0f, 7.0f, {1, 7}}, framing{38.0f, 18.0f, {1, 1}},
                             framing{2.0f, 1.0f, {37, 18}}, framing{5.0f, 5.0f, {6, 5}}}) {
        board_camera camera;
        camera.set_area(board);
        camera.fit(40, 20, true);
        camera.frame_play(f.figure_x, f.figure_y, f.door, true);
        camera.apply();
        const int x = static_cast<int>(f.figure_x);
        const int y = static_cast<int>(f.figure_y);
        EXPECT_TRUE(cell_shown(x, y)) << "figure " << x << "," << y;
        EXPECT_TRUE(cell_shown(f.door.x, f.door.y)) << "door " << f.door.x << "," << f.door.y;
    }
    // The figure walks next to the door; the camera glides as the game's does and ends on both.
    board_camera camera;
    camera.set_area(board);
    camera.frame_play(30.0f, 15.0f, {2, 15}, true);
    for (int tick = 0; tick < 2000; ++tick) {
        camera.frame_play(3.0f, 15.0f, {2, 15}, false);
        camera.tick(1.0f / 40.0f);
    }
    camera.apply();
    EXPECT_TRUE(cell_shown(3, 15));
    EXPECT_TRUE(cell_shown(2, 15));
}

}  // namespace
