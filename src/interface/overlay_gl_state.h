#pragma once
// The OpenGL state in which the menu and the overlay print: for as long as it lives, an identity
// model-view matrix, no depth test and additive blending; afterwards the matrix, the colour
// white, the depth test on and blending off, as the rest of the frame expects.

class overlay_gl_state {
  public:
    overlay_gl_state();
    ~overlay_gl_state();
    overlay_gl_state(const overlay_gl_state&) = delete;
    overlay_gl_state& operator=(const overlay_gl_state&) = delete;
};
