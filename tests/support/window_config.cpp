/*
 * Builds the text of a [screen] section from a size.
 */
#include "support/window_config.h"

std::string window_config(int width, int height) {
    return "[screen]\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
           "\nbpp=-1\nfullscreen=0\n";
}
