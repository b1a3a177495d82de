// The level in a real OpenGL window: where its cells land on the screen, the door's
// transparent parts, the door without its picture, and the same picture whether or not the
// cells out of view are skipped.

#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include <GL/glu.h>

#include <string>
#include <vector>

#include "level/level2.h"
#include "level_format/working_dir.h"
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

// A level much larger than the view, with walls, blocks and gaps in an uneven pattern.
std::vector<std::string> big_rows() {
    constexpr int width = 48;
    constexpr int height = 30;
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const int mix = (x * 7 + y * 13 + x * y) % 11;
            row += mix < 4 ? '1' : mix < 7 ? '2' : '0';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<unsigned char> whole_back_buffer() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(SCREEN_W) * SCREEN_H * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, SCREEN_W, SCREEN_H, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

struct camera_place {
    const char* name;
    float cell_x, cell_y;
};

class level_culling : public level_drawing {
  protected:
    void TearDown() override { glViewport(0, 0, SCREEN_W, SCREEN_H); }

    // Draw the level from the camera as the play loop does, once skipping what is out of view
    // and once drawing every cell; `set_view` may change the projection or the viewport first.
    void expect_same_picture(level2& level, const camera_place& place, void (*set_view)()) {
        const cell_range whole{0, level.get_width() - 1, 0, level.get_height() - 1};
        start_frame(2.0f * place.cell_x, 2.0f * place.cell_y, grey);
        set_view();
        const cell_range seen =
            visible_cells::in_force().of_grid(level.get_width(), level.get_height());
        level.draw();
        const std::vector<unsigned char> skipping = whole_back_buffer();
        start_frame(2.0f * place.cell_x, 2.0f * place.cell_y, grey);
        set_view();
        level.draw(whole);
        const std::vector<unsigned char> every_cell = whole_back_buffer();
        long differing = 0;
        long lit = 0;
        for (std::size_t i = 0; i < skipping.size(); i += 3) {
            differing += skipping[i] != every_cell[i] || skipping[i + 1] != every_cell[i + 1] ||
                         skipping[i + 2] != every_cell[i + 2];
            lit += every_cell[i] != 0x80 || every_cell[i + 1] != 0x80;
        }
        EXPECT_EQ(differing, 0) << place.name;
        EXPECT_GT(lit, 0) << place.name << ": nothing of the level in view";
        EXPECT_LT((seen.last_column - seen.first_column + 1) * (seen.last_row - seen.first_row + 1),
                  level.get_width() * level.get_height())
            << place.name << ": nothing was skipped";
    }
};

// The camera in the middle, between cells, on each edge and corner, and half off the level.
constexpr camera_place places[] = {
    {"middle", 24.0f, 15.0f},         {"between_cells", 20.43f, 11.71f},
    {"top_right_corner", 0.0f, 0.0f}, {"bottom_left_corner", 47.0f, 29.0f},
    {"right_edge", 0.0f, 15.0f},      {"left_edge", 47.0f, 15.0f},
    {"top_edge", 24.0f, 0.0f},        {"bottom_edge", 24.0f, 29.0f},
    {"half_off_right", -4.5f, 10.0f}, {"half_off_bottom", 30.0f, 33.0f},
};

TEST_F(level_culling, same_picture_with_the_play_loop_projection) {
    auto level = make_grid_level(big_rows(), 3, 3, 20, 12);
    for (const camera_place& place : places) {
        expect_same_picture(*level, place, [] {});
    }
}

// Another aspect, other clip planes, and a viewport that covers part of the window.
TEST_F(level_culling, same_picture_with_another_view) {
    auto level = make_grid_level(big_rows(), 3, 3, 20, 12);
    const auto wide_view = [] {
        glViewport(30, 40, 260, 90);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, 260.0 / 90.0, 19.5, 20.8);
        glMatrixMode(GL_MODELVIEW);
    };
    for (const camera_place& place : places) {
        expect_same_picture(*level, place, wide_view);
    }
}

// A range reaching past the grid on every side draws the grid and reads nothing outside it.
TEST_F(level_culling, range_past_the_grid_draws_the_grid) {
    auto level = make_grid_level(big_rows(), 3, 3, 20, 12);
    const int width = level->get_width();
    const int height = level->get_height();
    start_frame(2.0f * 24.0f, 2.0f * 15.0f, grey);
    level->draw(cell_range{0, width - 1, 0, height - 1});
    const std::vector<unsigned char> whole = whole_back_buffer();
    start_frame(2.0f * 24.0f, 2.0f * 15.0f, grey);
    level->draw(cell_range{-5, width + 5, -5, height + 5});
    EXPECT_EQ(whole_back_buffer(), whole);
}

}  // namespace
