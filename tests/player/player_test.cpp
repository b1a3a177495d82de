// The figure around its rules: a new figure, its sprite, placing it on the start cell, the win
// test and the destructor's log line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player.h"
#include "base/globals.h"
#include "support/grid_level.h"
#include "support/log_capture.h"
#include "support/message_capture.h"

namespace {

// current_map points at a test level while the test runs.
class figure_on_level : public testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the global never points at a level that
    // is already gone.
    void TearDown() override { current_map = nullptr; }
    // Takes over the level first and then takes the pointer from the member, since made is null
    // after the move.
    void use(std::unique_ptr<level2> made) {
        level = std::move(made);
        current_map = level.get();
    }
    // Owns the level; current_map only borrows it.
    std::unique_ptr<level2> level;
};

TEST(player_sprite, new_figure_is_zeroed_with_its_sprite) {
    message_capture messages;
    player figure(test_file("level/fixtures/textures/guy.bmp").c_str());
    EXPECT_NE(figure.get_texture(), 0u);
    EXPECT_EQ(figure.get_x(), 0.0f);
    EXPECT_EQ(figure.get_y(), 0.0f);
    EXPECT_TRUE(figure.is_facing_left());
    EXPECT_FALSE(figure.is_carrying());
    EXPECT_TRUE(messages.shown().empty());
}

// Comparing with a one-element list also fails if the message is shown twice.
TEST(player_sprite, missing_bitmap_shows_texture_error_once) {
    message_capture messages;
    player figure("no/such/guy.bmp");
    EXPECT_EQ(figure.get_texture(), 0u);
    EXPECT_EQ(messages.shown(), std::vector<std::string>{"texture error"});
}

TEST(player_sprite, destructor_logs_also_without_texture) {
    message_capture messages;
    log_capture log;
    { player figure("no/such/guy.bmp"); }
    // The inner scope has ended the figure's life by now, so its line is in the log.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Player deconstuctor"});
}

// Facing right and carrying are both the opposite of a new figure's state, so a reset of either
// would be noticed.
TEST_F(figure_on_level, set_to_start_keeps_facing_and_carrying) {
    use(std::make_unique<level2>(std::vector<std::string>{"000", "000"}, 2, 1, 0, 0));
    player figure;
    figure.set_facing_left(false);
    figure.set_carrying(true);
    figure.set_to_start();
    EXPECT_EQ(figure.get_x(), 2.0f);
    EXPECT_EQ(figure.get_y(), 1.0f);
    EXPECT_FALSE(figure.is_facing_left());
    EXPECT_TRUE(figure.is_carrying());
}

TEST_F(figure_on_level, wins_only_on_the_door_cell) {
    // The last two numbers are the door cell, column 1 and row 2.
    use(std::make_unique<level2>(std::vector<std::string>{"000", "000", "000"}, 0, 0, 1, 2));
    const struct {
        float x, y;
        int won;
    } cases[] = {{1, 2, 1}, {0, 2, 0}, {2, 2, 0}, {1, 1, 0}};
    // The losing places are next to the door and share its row or its column, so matching one
    // coordinate is not enough.
    player figure;
    for (const auto& c : cases) {
        figure.set_x(c.x);
        figure.set_y(c.y);
        EXPECT_EQ(figure.check_win(), c.won) << c.x << "," << c.y;
    }
}

}  // namespace
