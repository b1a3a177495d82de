// The editor's palette: a click picks the kind laid out under it, the mouse counting from the
// window's top, and nothing between the kinds, outside the palette or where it has no room.

#include <gtest/gtest.h>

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

}  // namespace
