// The cube in a real OpenGL window: where it lands on the screen and what becomes of its
// texture names.

#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include "render/cube.h"
#include "support/gl_probe.h"
#include "support/gl_window.h"

namespace {

constexpr unsigned red = 0xff0000;
constexpr unsigned grey = 0x808080;

class cube_drawing : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(open_gl_window());
        BITMAP* bitmap = create_bitmap_ex(32, 8, 8);
        clear_to_color(bitmap, makecol32(255, 0, 0));
        shape.set_texture(bitmap);
        destroy_bitmap(bitmap);
        ASSERT_NE(shape.get_texture(), 0u);
    }
    cube shape;
};

// Centred at (-2, -4, 0): x from -3 to -1, y from -5 to -3, z from -1 to 1.
TEST_F(cube_drawing, location_2_4_0_covers_its_cell) {
    start_frame(0.0f, 0.0f, grey);
    shape.set_location(2.0f, 4.0f, 0.0f);
    shape.draw();
    const float inside[][3] = {
        {-2, -4, 1}, {-2.9f, -4.9f, 1}, {-1.1f, -3.1f, 1}, {-2.9f, -3.1f, 1}, {-1.1f, -4.9f, 1}};
    for (const auto& p : inside) {
        EXPECT_EQ(world_pixel(p[0], p[1], p[2]), red) << p[0] << "," << p[1];
    }
    // Just beyond each edge, past what the side and top faces cover in perspective.
    const float outside[][3] = {{-3.2f, -4, 1}, {-0.6f, -4, 1}, {-2, -5.2f, 1}, {-2, -2.6f, 1}};
    for (const auto& p : outside) {
        EXPECT_EQ(world_pixel(p[0], p[1], p[2]), grey) << p[0] << "," << p[1];
    }
}

TEST_F(cube_drawing, leaves_the_matrix_as_found) {
    start_frame(0.0f, 0.0f, grey);
    GLfloat before[16];
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    shape.set_location(2.0f, 4.0f, 0.0f);
    shape.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(before[i], after[i]);
    }
}

TEST_F(cube_drawing, delete_texture_releases_the_name_once) {
    const GLuint name = shape.get_texture();
    EXPECT_TRUE(glIsTexture(name));
    shape.delete_texture();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(shape.get_texture(), 0u);
    shape.delete_texture();
    EXPECT_EQ(shape.get_texture(), 0u);
}

TEST_F(cube_drawing, adopting_a_name_keeps_the_old_one) {
    const GLuint old_name = shape.get_texture();
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    shape.set_texture(static_cast<int>(other));
    EXPECT_EQ(shape.get_texture(), other);
    EXPECT_TRUE(glIsTexture(old_name));
    glDeleteTextures(1, &old_name);
}

}  // namespace
