/*
 * Draws one textured quad in immediate mode, with the alpha test on for it and off afterwards,
 * whatever its state before.
 */
#include "render/flat_square.h"

#include <GL/gl.h>

void draw_flat_square(unsigned texture, float wx, float wy, bool mirrored) {
    // Mirrored, s0 is 1 and s1 is 0.
    const float s0 = mirrored ? 1.0f : 0.0f;
    const float s1 = 1.0f - s0;
    glPushMatrix();
    glTranslatef(-wx, -wy, 0.0f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(s1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(s1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(s0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}
