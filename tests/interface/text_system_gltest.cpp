// gtest before AllegroGL: X11, which it pulls in, defines None.
#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interface/gl_printf_ex2.h"
#include "interface/menu.h"
#include "interface/text_system.h"
#include "support/converted_font.h"
#include "support/gl_window.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The game's font, converted in the real window, from a directory of the test's own.
class printing : public testing::Test {
  protected:
    // A failed assertion here makes gtest skip the test body, so no test draws without a window.
    // The font has to be in place and the directory entered before a body builds its text objects,
    // and the clear gives the pixel counts a black start.
    void SetUp() override {
        ASSERT_TRUE(open_gl_window());
        fs::copy_file(fs::path(HEFTMAN_SOURCE_DIR) / "data" / "courier.dat",
                      dir.file("courier.dat"));
        dir.enter();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Lit pixels in the rectangle [x0, x1) x [y0, y1), y counted from the bottom.
    static int lit(int x0, int y0, int x1, int y1) {
        // Any colour but black counts as lit, so the count means something only on a cleared black
        // background.
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += read_pixel_rgb(x, y) != 0;
            }
        }
        return count;
    }

    test_folder dir;
};

// Reads the state back from OpenGL itself. The check is strongest when the caller has first set
// the opposite state, because a draw that touched nothing would then fail it.
void expect_state_after_draw() {
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(printing, overlay_prints_at_the_top_left_and_leaves_white_no_blend_depth_on) {
    text_system overlay;
    overlay.add_text("Version 0.80 BETA");
    overlay.add_text("Heftman!");
    // Each of these is the opposite of what draw has to leave behind: blending on, depth test off
    // and a colour that is not white.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(0.5f, 0.25f, 0.0f, 0.5f);
    overlay.draw();
    expect_state_after_draw();
    // y counts from the bottom, so this is the left half of the top 40 rows; the whole lower half
    // of the window must stay black.
    EXPECT_GT(lit(0, 200, 160, 240), 20);
    EXPECT_EQ(lit(0, 0, 320, 120), 0);
}

TEST_F(printing, an_empty_overlay_draws_nothing_and_leaves_the_same_state) {
    text_system overlay;
    overlay.add_text("gone");
    overlay.clear();
    // With no message to print, draw must still turn blending off, so an early return that skips
    // the state changes would fail here.
    glEnable(GL_BLEND);
    overlay.draw();
    expect_state_after_draw();
    EXPECT_EQ(lit(0, 0, 320, 240), 0);
}

TEST_F(printing, menu_prints_its_words_in_the_middle) {
    menu start;
    start.add_text("Play");
    start.add_text("Help");
    start.add_text("Quit");
    start.draw();
    expect_state_after_draw();
    // A square of 60 by 60 pixels around the window's centre at 160, 120. The strips between it
    // and the dark sides, 100 to 130 and 190 to 220, are left unchecked, so a small change in word
    // width does no harm.
    EXPECT_GT(lit(130, 90, 190, 150), 50);
    EXPECT_EQ(lit(0, 0, 100, 240), 0);
    EXPECT_EQ(lit(220, 0, 320, 240), 0);
}

TEST_F(printing, printing_leaves_winding_culling_blending_texture_and_scissor_as_found) {
    text_system overlay;
    // This local name hides Allegro's global font inside the test.
    better_font font;
    ASSERT_TRUE(font.loaded());
    for (const bool scissor_on : {false, true}) {
        SCOPED_TRACE(scissor_on ? "scissor test on" : "scissor test off");
        // The state is set to known values on each pass instead of being queried first, so the
        // second pass does not depend on what the first one left.
        glFrontFace(GL_CCW);
        glCullFace(GL_FRONT);
        glBlendFunc(GL_ONE, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, 0);
        glScissor(10, 20, 300, 200);
        if (scissor_on) {
            glEnable(GL_SCISSOR_TEST);
        }
        font.display("abc", -10, 0, -60, 1, makecol(255, 255, 255));
        GLint front, cull, src, dst, texture, box[4];
        glGetIntegerv(GL_FRONT_FACE, &front);
        glGetIntegerv(GL_CULL_FACE_MODE, &cull);
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(front, GL_CCW);
        EXPECT_EQ(cull, GL_FRONT);
        EXPECT_EQ(src, GL_ONE);
        EXPECT_EQ(dst, GL_ZERO);
        EXPECT_EQ(texture, 0);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), scissor_on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, 20, 300, 200}));
        // Later drawing must not be cut to the small scissor box or cull front faces, so the full
        // window and back-face culling are put back.
        glDisable(GL_SCISSOR_TEST);
        glScissor(0, 0, SCREEN_W, SCREEN_H);
        glCullFace(GL_BACK);
    }
}

TEST_F(printing, a_message_of_512_bytes_or_more_prints_its_first_511) {
    const converted_font game_font;
    FONT* const converted = game_font.get();
    ASSERT_NE(converted, nullptr);
    const int white = makecol(255, 255, 255);
    // The lengths lie well below the limit, exactly on it, one past it and far past it. The return
    // value counts the printed characters: 10 gives 10 and 511 gives 511, while 512 and 4000 both
    // give 511.
    for (std::size_t length : {10u, 511u, 512u, 4000u}) {
        const std::string message(length, 'x');
        EXPECT_EQ(allegro_gl_printf_ex2(converted, 0, 0, -60, 1, white, "%s", message.c_str()),
                  static_cast<int>(std::min<std::size_t>(length, 511)))
            << length;
    }
    // A null format, a null font and a font of the wrong kind each print nothing and return 0.
    EXPECT_EQ(allegro_gl_printf_ex2(converted, 0, 0, -60, 1, white, nullptr), 0);
    EXPECT_EQ(allegro_gl_printf_ex2(nullptr, 0, 0, -60, 1, white, "%s", "x"), 0);
    EXPECT_EQ(allegro_gl_printf_ex2(font, 0, 0, -60, 1, white, "%s", "x"), 0)
        << "Allegro's own font is not a converted one";
}

// The game's printing draws the glyphs of one character in a row; the picture must be the one
// AllegroGL's own printing gives, pixel for pixel, and so must the glyph count, also when the
// printing is compiled into a display list.
TEST_F(printing, prints_the_same_pixels_and_glyph_count_as_allegro_gl) {
    const converted_font game_font;
    FONT* const converted = game_font.get();
    ASSERT_NE(converted, nullptr);
    const struct {
        const char* text;
        float x, y;
    } lines[] = {
        {"Welcome to Heftman, have fun!!", -33.0f, 22.0f},
        {"Line 20 of twenty, all of them shown", -33.0f, 19.5f},
        {"abababab  ~}|{`_^]\\[@?>=<;:/.-,+*)('&%$#\"!", -30.3f, 7.1f},
        {"not in the font: \xc3\xa9\x7f", -20.0f, -5.0f},
        {"", 0.0f, 0.0f},
        {"FPS: 120", 3.3f, -20.0f},
    };
    // Runs one way of printing over all the lines and returns its glyph counts with the finished
    // picture. Clearing the buffers and setting the same matrix, blending and colour on each call
    // leaves the printing as the only thing that can differ.
    auto picture = [&lines](auto print) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // allegro_gl_printf_ex is given no colour, so it prints in this one; allegro_gl_printf_ex2
        // gets the same white and 0.7 as arguments. The two must be changed together.
        glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
        std::vector<int> counts;
        for (const auto& line : lines) {
            counts.push_back(print(line.text, line.x, line.y));
        }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        std::vector<unsigned> pixels;
        // The pixels are read back now because the next call clears the window. The vector holds
        // 320 x 240 = 76800 values, row by row from the bottom.
        for (int py = 0; py < 240; ++py) {
            for (int px = 0; px < 320; ++px) {
                pixels.push_back(read_pixel_rgb(px, py));
            }
        }
        return std::pair{counts, pixels};
    };
    const int white = makecol(255, 255, 255);
    const auto ours = picture([&](const char* text, float x, float y) {
        // The text goes through "%s" because one of the lines contains a percent sign, which would
        // be read as a conversion if the line were the format itself.
        return allegro_gl_printf_ex2(converted, x, y, -60.0f, 0.7f, white, "%s", text);
    });
    const auto theirs = picture([&](const char* text, float x, float y) {
        return allegro_gl_printf_ex(converted, x, y, -60.0f, "%s", text);
    });
    // Compiled into a display list, the printing is recorded as AllegroGL's own.
    const auto in_a_list = picture([&](const char* text, float x, float y) {
        const GLuint list = glGenLists(1);
        // GL_COMPILE only records, so nothing reaches the window until glCallList; the count is
        // already known while recording.
        glNewList(list, GL_COMPILE);
        const int count = allegro_gl_printf_ex2(converted, x, y, -60.0f, 0.7f, white, "%s", text);
        glEndList();
        glCallList(list);
        glDeleteLists(list, 1);
        return count;
    });
    EXPECT_EQ(ours.first, theirs.first);
    EXPECT_EQ(in_a_list.first, theirs.first);
    EXPECT_TRUE(in_a_list.second == theirs.second) << "the picture from a display list differs";
    // Two black pictures would also be equal, so the reference must have more than 1000 lit pixels
    // for the comparisons to prove anything.
    EXPECT_GT(std::count_if(theirs.second.begin(), theirs.second.end(),
                            [](unsigned p) { return p != 0; }),
              1000);
    EXPECT_TRUE(ours.second == theirs.second) << "the printed pictures differ";
}

TEST_F(printing, colour_comes_from_the_colour_value_and_opacity_from_alpha_alone) {
    better_font font_of_test;
    ASSERT_TRUE(font_of_test.loaded());
    // The blue value 51 becomes 51 / 255 = 0.2, and the fourth component is the 0.25 passed as
    // alpha. Unlike the draw calls above, display leaves its own colour current, which is what
    // lets the test read it.
    font_of_test.display("x", 0, 0, -60, 0.25f, makecol(255, 0, 51));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.2f);
    EXPECT_FLOAT_EQ(colour[3], 0.25f);
}

}  // namespace
