// Headless tests: Allegro without a system driver (config files and bitmaps work), no window,
// no textures uploaded.

#include <allegro.h>
#include <gtest/gtest.h>

#include "platform/picture_formats.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        return 1;
    }
    platform::set_headless(true);
    picture_formats::register_all();
    return RUN_ALL_TESTS();
}
