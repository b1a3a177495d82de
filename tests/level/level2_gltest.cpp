// The level in a real OpenGL window: where its cells land on the screen and the door's
// transparent parts, and the door without its picture.

#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include "level/level2.h"
#include "level_tool/working_dir.h"
#include "support/gl_probe.h"
#include "support/gl_window.h"
#include "support/grid_level.h"
#include "support/message_capture.h"

namespace {

constexpr unsigned red = 0xff0000;    // wall.bmp
constexpr unsigned green = 0x00ff00;  // block.bmp
constexpr unsigned blue = 0x0000ff;   // right half of door.bmp; its left half is the mask colour
constexpr unsigned grey = 0x808080;
constexpr unsigned white = 0xffffff;  // a quad without a texture, in the frame's colour

class level_drawing : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(open_gl_window()); }
};

// The camera centres column 1: column 0 is at the right of the screen, column 2 at the left.
TEST_F(level_drawing, column_0_is_drawn_right_of_column_2) {
    auto level = make_grid_level({"102"});
    start_frame(2.0f, 0.0f, grey);
    level->draw();
    const int middle_x = 160;
    const int middle_y = 120;
    const int two_units = 30;  // a cell's front face, 19 units from the eye, in pixels
    EXPECT_EQ(read_pixel_rgb(middle_x + two_units, middle_y), red);
    EXPECT_EQ(read_pixel_rgb(middle_x, middle_y), grey);
    EXPECT_EQ(read_pixel_rgb(middle_x - two_units, middle_y), green);
}

TEST_F(level_drawing, door_transparent_texels_are_not_drawn) {
    auto level = make_grid_level({"00", "00"}, 1, 1, 0, 0);
    ASSERT_NE(level->get_door_texture(), 0u);
    start_frame(0.0f, 0.0f, grey);
    level->draw();
    EXPECT_EQ(world_pixel(-0.5f, 0.0f, 0.0f), grey);
    EXPECT_EQ(world_pixel(0.5f, 0.0f, 0.0f), blue);
    EXPECT_EQ(world_pixel(1.5f, 0.0f, 0.0f), grey);
}

// Without "textures/door.bmp" the door is still drawn, as a plain square that marks the goal.
TEST_F(level_drawing, door_without_its_picture_is_a_plain_square) {
    message_capture messages;
    level2 level;
    {
        working_dir dir(test_file("level/fixtures/nodoor/level.map"));
        ASSERT_EQ(level.load(dir.file_name().c_str()), 0);
    }
    ASSERT_EQ(level.get_door_texture(), 0u);
    start_frame(0.0f, 0.0f, grey);
    level.draw();
    EXPECT_EQ(world_pixel(-0.5f, 0.5f, 0.0f), white);
    EXPECT_EQ(world_pixel(0.5f, -0.5f, 0.0f), white);
    EXPECT_EQ(world_pixel(1.5f, 0.0f, 0.0f), grey);
}

// Nothing but the door, at the default cell 0, 0.
TEST_F(level_drawing, level_that_loaded_nothing_draws_only_its_door) {
    level2 level;
    start_frame(0.0f, 0.0f, grey);
    level.draw();
    EXPECT_EQ(world_pixel(0.0f, 0.0f, 0.0f), white);
    EXPECT_EQ(world_pixel(-2.0f, 0.0f, 0.0f), grey);
    EXPECT_EQ(world_pixel(0.0f, -2.0f, 0.0f), grey);
}

}  // namespace
