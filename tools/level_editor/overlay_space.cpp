#include "level_editor/overlay_space.h"

#include <allegro.h>
#include <GL/gl.h>

#include <algorithm>

#include "interface/better_font.h"

namespace {

// The game's overlay prints 60 units in front of a 45-degree view: the window is this many font
// units high, and its rows are 2.5 units apart.
constexpr float window_in_font_units = 49.706f;
constexpr float row_in_font_units = 2.5f;
// The font fills some 41 characters down the window's height.
constexpr float chars_per_height = 41.0f;

// Set before the overlay's state is made, which keeps the model-view matrix.
int window_projection(int height) {
    glViewport(0, 0, SCREEN_W, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, SCREEN_W, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    return height;
}

}  // namespace

float overlay_space::row_height(int window_height) {
    return static_cast<float>(window_height) * row_in_font_units / window_in_font_units;
}

float overlay_space::char_width(int window_height) {
    return static_cast<float>(window_height) / chars_per_height;
}

overlay_space::overlay_space() : height(window_projection(std::max(SCREEN_H, 1))) {}

overlay_space::~overlay_space() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void overlay_space::print(better_font& face, const std::string& text, float x, float y,
                          int colour) const {
    // The font hangs its letters down from the point it is given.
    const float scale = static_cast<float>(height) / window_in_font_units;
    glPushMatrix();
    glTranslatef(x, y + 2.0f * scale, 0.0f);
    glScalef(scale, scale, 1.0f);
    face.display(text, 0.0f, 0.0f, 0.0f, 1.0f, colour);
    glPopMatrix();
}

namespace {

// The rectangle from (x, y), w wide and h high, as `shape`, untextured and opaque where alpha is.
void rectangle(GLenum shape, float x, float y, float w, float h, float r, float g, float b,
               float alpha) {
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(2.0f);
    glColor4f(r, g, b, alpha);
    glBegin(shape);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
}

}  // namespace

void overlay_space::fill(float x, float y, float w, float h, float r, float g, float b,
                         float alpha) const {
    rectangle(GL_QUADS, x, y, w, h, r, g, b, alpha);
}

void overlay_space::frame(float x, float y, float w, float h, float r, float g, float b) const {
    rectangle(GL_LINE_LOOP, x, y, w, h, r, g, b, 1.0f);
}
