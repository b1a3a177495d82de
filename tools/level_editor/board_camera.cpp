#include "level_editor/board_camera.h"

#include <allegro.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// Half the view's height, a unit away: the game's 45-degree view.
constexpr float half_view = 0.41421356f;
constexpr float zoom_step = 1.5f;
constexpr float nearest = 6.0f;
// The game's camera, which the play-test comes no nearer than.
constexpr float game_distance = 20.0f;

}  // namespace

float board_camera::fitting(float width, float height) const {
    const float aspect =
        static_cast<float>(board.width) / static_cast<float>(std::max(board.height, 1));
    // The cubes' front faces lie one unit nearer than their centres.
    return 1.0f + std::max(height / 2.0f / half_view, width / 2.0f / (half_view * aspect));
}

void board_camera::set_area(const screen_area& area) {
    const bool moved = area.width != board.width || area.height != board.height;
    board = area;
    if (moved && fitting_level) {
        fit(level_width, level_height, false);
    }
}

void board_camera::fit(int width, int height, bool at_once) {
    fitting_level = true;
    level_width = width;
    level_height = height;
    // Cell (x, y) lies at (-2x, -2y): the middle of the level is at -(width - 1), -(height - 1).
    target_x = static_cast<float>(width - 1);
    target_y = static_cast<float>(height - 1);
    // Half a cell of room at each edge.
    target_distance = std::max(nearest, fitting(2.0f * static_cast<float>(width) + 1.0f,
                                                2.0f * static_cast<float>(height) + 1.0f));
    if (at_once) {
        x = target_x;
        y = target_y;
        distance = target_distance;
    }
}

void board_camera::zoom(int steps) {
    fitting_level = false;
    target_distance = std::clamp(target_distance * std::pow(zoom_step, -static_cast<float>(steps)),
                                 nearest, 5000.0f);
}

void board_camera::pan(int columns, int rows) {
    fitting_level = false;
    target_x -= 2.0f * static_cast<float>(columns);
    target_y += 2.0f * static_cast<float>(rows);
}

void board_camera::keep_in_view(int cell_x, int cell_y) {
    const float aspect =
        static_cast<float>(board.width) / static_cast<float>(std::max(board.height, 1));
    const float half_height = (target_distance - 1.0f) * half_view;
    const float half_width = half_height * aspect;
    // The cell shows at its world place plus the camera's; keep that a cell and a half inside.
    const auto keep = [](float& camera, float place, float half) {
        const float room = std::max(0.0f, half - 3.0f);
        camera = std::clamp(camera, -place - room, -place + room);
    };
    const float before_x = target_x;
    const float before_y = target_y;
    keep(target_x, -2.0f * static_cast<float>(cell_x), half_width);
    keep(target_y, -2.0f * static_cast<float>(cell_y), half_height);
    fitting_level = fitting_level && target_x == before_x && target_y == before_y;
}

void board_camera::frame_play(float figure_x, float figure_y, const level_plan::cell& door,
                              bool at_once) {
    fitting_level = false;
    target_x = figure_x + static_cast<float>(door.x);
    target_y = figure_y + static_cast<float>(door.y);
    // Two cells of room round the two.
    const float across = 2.0f * std::abs(figure_x - static_cast<float>(door.x)) + 10.0f;
    const float down = 2.0f * std::abs(figure_y - static_cast<float>(door.y)) + 10.0f;
    target_distance = std::max(game_distance, fitting(across, down));
    if (at_once) {
        x = target_x;
        y = target_y;
        distance = target_distance;
    }
}

void board_camera::tick(float glide) {
    x -= (x - target_x) * glide;
    y -= (y - target_y) * glide;
    distance -= (distance - target_distance) * glide;
}

void board_camera::apply() {
    glViewport(board.x, board.y, board.width, board.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near and far close round the layer of cubes, so that depth stays exact from afar.
    gluPerspective(
        45.0, static_cast<double>(board.width) / static_cast<double>(std::max(board.height, 1)),
        std::max(0.1, 0.25 * distance), distance + 4.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, -distance);
    glGetDoublev(GL_MODELVIEW_MATRIX, model_view);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

bool board_camera::cell_at(int point_x, int point_y, level_plan::cell* cell) const {
    const int window_y = SCREEN_H - 1 - point_y;
    if (viewport[2] <= 0 || viewport[3] <= 0 ||
        !screen_area{viewport[0], viewport[1], viewport[2], viewport[3]}.contains(point_x,
                                                                                  window_y)) {
        return false;
    }
    double near_point[3];
    double far_point[3];
    if (gluUnProject(point_x, window_y, 0.0, model_view, projection, viewport, &near_point[0],
                     &near_point[1], &near_point[2]) != GL_TRUE ||
        gluUnProject(point_x, window_y, 1.0, model_view, projection, viewport, &far_point[0],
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
