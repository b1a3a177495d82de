/*
 * Keeps one X server and one game window for the whole test process and reads pixels from it. The
 * first successful server start leads on to the game's start-up; later calls only report its
 * outcome. Pixels come from the back buffer, so they must be read before a swap.
 */
#include "support/gl_window.h"

// gtest before AllegroGL: X11, which it pulls in, defines None.
#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "settings/game_state.h"
#include "base/globals.h"
#include "platform/picture_formats.h"
#include "support/test_folder.h"
#include "support/window_config.h"
#include "support/xvfb_server.h"

namespace {
// Declared before settings, so it is destroyed after it and the display outlasts the window.
std::unique_ptr<xvfb_server> server;
std::unique_ptr<game_state> settings;
}  // namespace

bool open_gl_window() {
    // A failed game start-up is not tried again, but a failed server start is.
    if (settings) {
        return !something_is_really_wrong;
    }
    server = std::make_unique<xvfb_server>();
    if (!server->running()) {
        return false;
    }
    // Must come before game_state, which opens its window on this display.
    setenv("DISPLAY", server->display().c_str(), 1);
    const test_folder dir;
    const std::string config = dir.file("config.cfg");
    if (FILE* f = std::fopen(config.c_str(), "w")) {
        std::fputs(window_config(320, 240).c_str(), f);
        std::fclose(f);
    }
    settings = std::make_unique<game_state>(config.c_str());
    EXPECT_FALSE(something_is_really_wrong) << "no OpenGL window under Xvfb";
    glAlphaFunc(GL_GREATER, 0.5f);
    picture_formats::register_all();
    return !something_is_really_wrong;
}

unsigned read_pixel_rgb(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Red 255, green 128, blue 0 give 0xFF8000.
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
}
