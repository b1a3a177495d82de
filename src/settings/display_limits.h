#pragma once
// The largest window the system can hold, as the X server and the OpenGL implementation report
// it, so that a size beyond it is refused before the mode set rather than crashing inside it.

#include <string>

class display_limits {
  public:
    // Limits for a display whose desktop is `width` x `height` (0 x 0 when unknown). The driver
    // that draws the desktop can draw a window that fits on it.
    display_limits(int width, int height);

    // Empty when a window of `width` x `height` fits, else why it does not. A window larger
    // than the desktop is measured against what the OpenGL implementation reports, asked
    // through a throw-away context; where none can be had, only the X protocol's bound applies.
    std::string refusal(int width, int height) const;

  private:
    int desktop_width;
    int desktop_height;
};
