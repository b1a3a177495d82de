#include "interface/text.h"

void text::update() {
    // The step is taken in double so that a new message lands on exactly 0 at its 501st update.
    alpha = static_cast<float>(alpha - 0.002);
    if (alpha < 0.0f) {
        alpha = 0.0f;
    }
}
