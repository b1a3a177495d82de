#pragma once
// A rectangle of the window in pixels, as OpenGL counts them: x from the left, y up from the
// bottom edge.

struct screen_area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Whether the point (px, py), counted as OpenGL counts, lies inside.
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};
