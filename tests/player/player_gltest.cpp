// The figure's sprite in a real OpenGL window: mirrored while it faces the x+1 side.

#include <gtest/gtest.h>
#include <allegro.h>
#include <alleggl.h>

#include "player/player.h"
#include "base/globals.h"
#include "support/gl_probe.h"
#include "support/gl_window.h"
#include "support/grid_level.h"

namespace {

constexpr unsigned yellow = 0xffff00;  // left half of guy.bmp
constexpr unsigned cyan = 0x00ffff;    // right half of guy.bmp

TEST(player_drawing, sprite_is_mirrored_when_facing_the_x_plus_side) {
    ASSERT_TRUE(open_gl_window());
    auto level = make_grid_level({"000", "000"});
    current_map = level.get();
    player figure(test_file("level/fixtures/textures/guy.bmp").c_str());
    ASSERT_NE(figure.get_texture(), 0u);
    figure.set_x(1.0f);
    figure.set_y(1.0f);
    const struct {
        bool facing_left;
        unsigned screen_left;
        unsigned screen_right;
    } cases[] = {{false, yellow, cyan}, {true, cyan, yellow}};
    for (const auto& c : cases) {
        figure.set_facing_left(c.facing_left);
        start_frame(2.0f, 2.0f, 0x000000);
        figure.draw();
        // The figure stands centred at (-2, -2, 0).
        EXPECT_EQ(world_pixel(-2.5f, -2.0f, 0.0f), c.screen_left) << c.facing_left;
        EXPECT_EQ(world_pixel(-1.5f, -2.0f, 0.0f), c.screen_right) << c.facing_left;
        EXPECT_EQ(world_pixel(-0.5f, -2.0f, 0.0f), 0x000000u) << c.facing_left;
    }
    current_map = nullptr;
}

}  // namespace
