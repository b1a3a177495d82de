// Levels textured with pictures from today's editors, drawn: the wall shows the picture's
// colour and the door's mask colour, or its transparent texels, stay see-through.

#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <string>

#include "level/level2.h"
#include "level_format/working_dir.h"
#include "support/gl_probe.h"
#include "support/gl_window.h"
#include "support/grid_level.h"

namespace {

constexpr unsigned picture = 0x2060c0;  // every wall picture of the fixtures
constexpr unsigned blue = 0x0000ff;     // right half of the doors; the left half is see-through
constexpr unsigned grey = 0x808080;

// JPEG is lossy: each channel may be off by a little.
bool near(unsigned a, unsigned b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) {
            return false;
        }
    }
    return true;
}

class picture_drawing : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(open_gl_window()); }
};

// The wall in column 0, the door in column 1.
TEST_P(picture_drawing, shows_wall_and_door) {
    level2 level;
    {
        working_dir dir(test_file(std::string("platform/fixtures/pictures/") + GetParam()));
        ASSERT_EQ(level.load(dir.file_name().c_str()), 0);
    }
    start_frame(1.0f, 0.0f, grey);
    level.draw();
    const unsigned wall = world_pixel(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(near(wall, picture)) << std::hex << wall;
    EXPECT_EQ(world_pixel(-2.5f, 0.0f, 0.0f), grey);
    EXPECT_EQ(world_pixel(-1.5f, 0.0f, 0.0f), blue);
}

INSTANTIATE_TEST_SUITE_P(formats, picture_drawing,
                         testing::Values("png.map", "jpeg.map", "bmp_v5.map", "bmp_alpha.map",
                                         "pcx.map", "alpha_door/level.map"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             const std::string name = param.param;
                             return name.substr(0, name.find_first_of("./"));
                         });

}  // namespace
