/*
 * Checks the text of the frame rate line: at most six significant digits without trailing zeros,
 * so 59.5 stays "59.5" and 1234560 becomes "1.23456e+06".
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/game_flow.h"

namespace {

TEST(game_flow, fps_line_writes_the_figure_in_the_default_stream_format) {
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

}  // namespace
