#pragma once
// The largest window the system can hold, as the X server and the OpenGL implementation report
// it, so that a size beyond it is refused before the mode set rather than crashing inside it.

#include <string>

class display_limits {
  public:
    // Ask the display named by DISPLAY, through a throw-away OpenGL context on a window of one
    // pixel. Where no context can be had, only the X protocol's own bound applies.
    display_limits();

    // Empty when a window of `width` x `height` fits, else why it does not.
    std::string refusal(int width, int height) const;

  private:
    // 0 when the OpenGL implementation could not be asked.
    int viewport_width = 0;
    int viewport_height = 0;
};
