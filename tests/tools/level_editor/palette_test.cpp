// The editor's palette: a click picks the kind laid out under it, the mouse counting from the
// window's top, and nothing between the kinds, outside the palette or where it has no room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_editor/overlay_space.h"
#include "level_editor/palette.h"

namespace {

using kind = board_edits::kind;

// The palette's row in the lower band of an 800 x 600 window: 40 pixels high, 30 up from the
// bottom edge, so from the top the mouse finds it from y = 530 to 569.
const screen_area row{0, 30, 800, 40};
constexpr int window_height = 600;
constexpr int row_middle = window_height - 1 - (30 + 20);

TEST(palette, a_click_picks_the_kind_laid_out_under_it) {
    palette kinds;
    kinds.lay_out(row, window_height);
    const kind order[] = {kind::wall, kind::block, kind::empty, kind::start, kind::door};
    for (int i = 0; i < 5; ++i) {
        kind picked = kind::empty;
        // Each kind has a fifth of the row: its picture at the left of it, its label after.
        for (int x : {i * 160 + 12, i * 160 + 80, i * 160 + 140}) {
            ASSERT_TRUE(kinds.kind_at(x, row_middle, &picked)) << x;
            EXPECT_EQ(picked, order[i]) << x;
        }
    }
}

TEST(palette, a_click_elsewhere_picks_nothing) {
    palette kinds;
    kinds.lay_out(row, window_height);
    kind picked = kind::door;
    struct point {
        int x, y;
    };
    for (const point& p : {point{400, row_middle - 40}, point{400, row_middle + 40}, point{400, 20},
                           point{2, row_middle}, point{799, row_middle}}) {
        EXPECT_FALSE(kinds.kind_at(p.x, p.y, &picked)) << p.x << "," << p.y;
    }
    // With every key listed the palette has no room, and nothing is picked where it was.
    kinds.lay_out({0, 30, 800, 0}, window_height);
    EXPECT_FALSE(kinds.kind_at(80, row_middle, &picked));
    EXPECT_EQ(picked, kind::door);
}

// However many kinds there are, each keeps a picture at least half a row of text high, and its
// picture and label stay inside its own part of the palette, which no other part overlaps.
TEST(palette, more_kinds_keep_pictures_of_a_sensible_size_and_labels_in_their_places) {
    const std::vector<std::string> today = {"W wall", "B crate", "E empty", "S start", "D door"};
    std::vector<std::string> eight = today;
    eight.insert(eight.begin() + 2, {"L ladder", "I ice"});
    eight.insert(eight.begin() + 4, "R rope");
    std::vector<std::string> eleven = eight;
    eleven.insert(eleven.begin() + 4, {"P pipe", "G grate", "K key"});
    struct layout_case {
        int width, height;  // of the window
        std::vector<std::string> labels;
    };
    for (const layout_case& c : {layout_case{800, 600, today}, layout_case{800, 600, eight},
                                 layout_case{640, 480, eight}, layout_case{1280, 720, eleven}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                     std::to_string(c.labels.size()) + " kinds");
        // As tall as the editor makes it: the palette's rows of text.
        const float row_height = overlay_space::row_height(c.height);
        const float char_width = overlay_space::char_width(c.height);
        const screen_area area{0, 30, c.width, static_cast<int>(row_height * palette::rows)};
        const palette::layout laid = palette::arranged(area, c.height, c.labels);
        ASSERT_EQ(laid.places.size(), c.labels.size());
        EXPECT_GE(laid.side, row_height / 2.0f);
        for (std::size_t i = 0; i < laid.places.size(); ++i) {
            const screen_area& part = laid.places[i].area;
            const float picture_y = laid.places[i].picture_y;
            EXPECT_GE(part.x, area.x) << i;
            EXPECT_LE(part.x + part.width, area.x + area.width) << i;
            EXPECT_GE(picture_y, static_cast<float>(part.y)) << i;
            EXPECT_LE(picture_y + laid.side, static_cast<float>(part.y + part.height)) << i;
            EXPECT_GE(part.y, area.y) << i;
            EXPECT_LE(part.y + part.height, area.y + area.height) << i;
            // The label starts half a character after the picture.
            const float label_end = static_cast<float>(part.x) + laid.side +
                                    (0.5f + static_cast<float>(c.labels[i].size())) * char_width;
            EXPECT_LE(label_end, static_cast<float>(part.x + part.width) + 1.0f) << c.labels[i];
            for (std::size_t j = i + 1; j < laid.places.size(); ++j) {
                const screen_area& other = laid.places[j].area;
                const bool apart =
                    part.x + part.width <= other.x || other.x + other.width <= part.x ||
                    part.y + part.height <= other.y || other.y + other.height <= part.y;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

}  // namespace
