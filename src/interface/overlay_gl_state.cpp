#include "interface/overlay_gl_state.h"

#include <GL/gl.h>

overlay_gl_state::overlay_gl_state() {
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Additive, so a fading line simply grows dimmer over whatever is behind it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

overlay_gl_state::~overlay_gl_state() {
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
