#include "render/visible_cells.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// a x + b y + c z + d >= 0 on the inner side.
struct plane {
    double a, b, c, d;

    double at(const double p[3]) const { return a * p[0] + b * p[1] + c * p[2] + d; }
};

// The view's six planes, in the level's coordinates, and the two faces of the layer of cubes.
constexpr int plane_count = 8;

// OpenGL turns each triangle into the pixels whose centres it covers, after clipping it to the
// view; the planes are moved out by two pixels, and the depth planes by a little, so that a
// rounding of the renderer's own never shows a cell that is left out here.
constexpr double edge_pixels = 2.0;
constexpr double depth_slack = 1e-4;

// Where the three planes meet; false when they meet in no single point.
bool meet(const plane& p, const plane& q, const plane& r, double point[3]) {
    const double det = p.a * (q.b * r.c - q.c * r.b) - p.b * (q.a * r.c - q.c * r.a) +
                       p.c * (q.a * r.b - q.b * r.a);
    if (!(std::abs(det) > 1e-12)) {
        return false;
    }
    const double u = -p.d;
    const double v = -q.d;
    const double w = -r.d;
    point[0] =
        (u * (q.b * r.c - q.c * r.b) - p.b * (v * r.c - q.c * w) + p.c * (v * r.b - q.b * w)) / det;
    point[1] =
        (p.a * (v * r.c - q.c * w) - u * (q.a * r.c - q.c * r.a) + p.c * (q.a * w - v * r.a)) / det;
    point[2] =
        (p.a * (q.b * w - v * r.b) - p.b * (q.a * w - v * r.a) + u * (q.a * r.b - q.b * r.a)) / det;
    return true;
}

// The grid index range [0, size - 1] taken as doubles, so that no far-off value overflows an int.
int clamp_index(double value, int low, int high) {
    return static_cast<int>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

}  // namespace

visible_cells::visible_cells(const float projection[16], const float model_view[16],
                             const int viewport[4]) {
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        return;
    }
    // Row i of projection times model-view gives clip coordinate i of a point of the level.
    double row[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += static_cast<double>(projection[k * 4 + i]) * model_view[column * 4 + k];
            }
            row[i][column] = sum;
        }
    }
    // Inside the view: -w <= x <= w, and the same for y and z, each widened by its slack.
    const double slack[3] = {2.0 * edge_pixels / viewport[2], 2.0 * edge_pixels / viewport[3],
                             depth_slack};
    plane planes[plane_count];
    int used = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const double sign : {-1.0, 1.0}) {
            double v[4];
            for (int k = 0; k < 4; ++k) {
                v[k] = row[3][k] * (1.0 + slack[axis]) + sign * row[axis][k];
            }
            const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (length > 0.0) {
                planes[used++] = {v[0] / length, v[1] / length, v[2] / length, v[3] / length};
            } else if (!(v[3] >= 0.0)) {
                return;  // the same for every point, and outside: nothing can show
            }
        }
    }
    planes[used++] = {0.0, 0.0, 1.0, 1.0};   // z >= -1
    planes[used++] = {0.0, 0.0, -1.0, 1.0};  // z <= 1

    // The part of the view inside the layer is a closed convex solid: its box is the box of its
    // corners, and each corner is where three of the planes meet, on the inner side of the rest.
    for (int i = 0; i < used; ++i) {
        for (int j = i + 1; j < used; ++j) {
            for (int k = j + 1; k < used; ++k) {
                double point[3];
                if (!meet(planes[i], planes[j], planes[k], point)) {
                    continue;
                }
                const double size =
                    1.0 + std::max({std::abs(point[0]), std::abs(point[1]), std::abs(point[2])});
                bool inside = true;
                for (int n = 0; n < used && inside; ++n) {
                    inside = planes[n].at(point) >= -1e-9 * size;
                }
                if (!inside) {
                    continue;
                }
                if (!seen) {
                    min_x = max_x = point[0];
                    min_y = max_y = point[1];
                    seen = true;
                }
                min_x = std::min(min_x, point[0]);
                max_x = std::max(max_x, point[0]);
                min_y = std::min(min_y, point[1]);
                max_y = std::max(max_y, point[1]);
            }
        }
    }
}

visible_cells visible_cells::in_force() {
    float projection[16];
    float model_view[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, model_view);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return visible_cells(projection, model_view, viewport);
}

cell_range visible_cells::of_grid(int width, int height) const {
    cell_range cells;
    if (!seen || width <= 0 || height <= 0) {
        return cells;
    }
    // Cell (x, y) fills -2x - 1 to -2x + 1 across and -2y - 1 to -2y + 1 up: a larger column lies
    // further towards -x.
    cells.first_column = clamp_index(std::ceil((-max_x - 1.0) / 2.0), 0, width);
    cells.last_column = clamp_index(std::floor((1.0 - min_x) / 2.0), -1, width - 1);
    cells.first_row = clamp_index(std::ceil((-max_y - 1.0) / 2.0), 0, height);
    cells.last_row = clamp_index(std::floor((1.0 - min_y) / 2.0), -1, height - 1);
    return cells;
}
