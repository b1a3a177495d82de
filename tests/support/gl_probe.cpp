/*
 * Sets up the game's view for a drawing test and reads back the colour at a world point. A test
 * calls start_frame, draws, then calls world_pixel. Both go through the current OpenGL matrices,
 * so a transform left behind by the drawing moves the point that is read.
 */
#include "support/gl_probe.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "support/gl_window.h"

void start_frame(float cx, float cy, unsigned clear_rgb) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<float>(viewport[2]) / viewport[3], 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(cx, cy, -20.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glClearColor(((clear_rgb >> 16) & 255) / 255.0f, ((clear_rgb >> 8) & 255) / 255.0f,
                 (clear_rgb & 255) / 255.0f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Later clears in the test are black again, whatever colour this frame began with.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
}

unsigned world_pixel(float x, float y, float z) {
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    // Window coordinates count y from the bottom, as read_pixel_rgb does; 12.7 falls in pixel 12.
    return read_pixel_rgb(static_cast<int>(std::floor(wx)), static_cast<int>(std::floor(wy)));
}
