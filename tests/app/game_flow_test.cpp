/*
 * Checks three static helpers of the game flow without starting a game: the frame-rate text, the
 * move a key asks for, and one camera step. Each test walks a table of inputs with their expected
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "interface/key_index.h"
#include "app/game_flow.h"

namespace {

TEST(game_flow, fps_line_writes_the_figure_in_the_default_stream_format) {
    // Default stream output keeps six significant digits and drops trailing zeros; 1234560 has
    // exponent 6, which reaches that precision, so it switches to scientific form.
    const std::pair<float, const char*> cases[] = {
        {60.0f, "FPS: 60"},
        {0.0f, "FPS: 0"},
        {120.0f, "FPS: 120"},
        {59.5f, "FPS: 59.5"},
        {1234560.0f, "FPS: 1.23456e+06"},
    };
    for (const auto& [figure, line] : cases) {
        EXPECT_EQ(game_flow::fps_line(figure), line);
    }
}

TEST(game_flow, arrows_move_the_figure_and_other_keys_leave_it_to_gravity) {
    // Down yields a move of its own, block, and not the none that no_key gives.
    const std::pair<int, move> cases[] = {
        {up_key, move::climb},    {down_key, move::block}, {left_key, move::left},
        {right_key, move::right}, {enter_key, move::none}, {esc_key, move::none},
        {f_key, move::none},      {no_key, move::none},
    };
    for (const auto& [pressed, expected] : cases) {
        EXPECT_EQ(game_flow::move_for_key(pressed), expected) << pressed;
    }
}

// Each axis on its own: a step that went further on one of them would make the camera jump.
TEST(game_flow, the_camera_glides_a_fortieth_of_the_remaining_way_each_step) {
    // From -6 towards 34 the way is 40, so one step adds 1 and gives -5; a camera already on its
    // target stays put.
    const struct {
        float x, y, target_x, target_y, next_x, next_y;
    } cases[] = {
        {0.0f, 0.0f, 40.0f, -80.0f, 1.0f, -2.0f},
        {10.0f, -6.0f, 10.0f, 34.0f, 10.0f, -5.0f},
        {-4.0f, 2.0f, -84.0f, 2.0f, -6.0f, 2.0f},
        {3.5f, 7.25f, 3.5f, 7.25f, 3.5f, 7.25f},
    };
    for (const auto& c : cases) {
        // glide_camera updates its first two arguments in place, so it gets copies of the const
        // row.
        float x = c.x;
        float y = c.y;
        game_flow::glide_camera(x, y, c.target_x, c.target_y);
        EXPECT_FLOAT_EQ(x, c.next_x)
            << c.x << "," << c.y << " towards " << c.target_x << "," << c.target_y;
        EXPECT_FLOAT_EQ(y, c.next_y)
            << c.x << "," << c.y << " towards " << c.target_x << "," << c.target_y;
    }
}

}  // namespace
