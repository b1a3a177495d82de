// The mouse's strokes on the editor's board: each is one undo step, and a button newly held
// starts the next one even when no look saw the button before it let go.

#include <gtest/gtest.h>

#include "level/level2.h"
#include "level_editor/mouse_stroke.h"

namespace {

constexpr int left = 1;
constexpr int right = 2;

level_plan with_wall_at(int x) {
    level_plan plan(6, 3);
    plan.set(x, 1, wall_cell);
    return plan;
}

TEST(mouse_stroke, a_drag_is_one_undo_step_from_where_it_started) {
    const level_plan first = with_wall_at(1);
    mouse_stroke stroke(first);
    EXPECT_FALSE(stroke.look(0, first));
    EXPECT_TRUE(stroke.look(left, first));
    const level_plan* before = stroke.first_change();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(*before == first);
    // Still held over the cells painted since: the same stroke.
    EXPECT_FALSE(stroke.look(left, with_wall_at(2)));
    EXPECT_EQ(stroke.first_change(), nullptr);
}

TEST(mouse_stroke, a_button_newly_held_starts_a_stroke_with_or_without_a_release_seen) {
    struct click {
        const char* name;
        int between;  // the buttons seen between the left click and the next press
        int next;
    };
    for (const click& c :
         {click{"left_let_go_then_right", 0, right}, click{"left_to_right_unseen", left, right},
          click{"left_then_both", left, left | right}, click{"left_let_go_then_left", 0, left}}) {
        SCOPED_TRACE(c.name);
        const level_plan first = with_wall_at(1);
        const level_plan painted = with_wall_at(2);
        mouse_stroke stroke(first);
        ASSERT_TRUE(stroke.look(left, first));
        ASSERT_NE(stroke.first_change(), nullptr);
        stroke.look(c.between, painted);
        EXPECT_TRUE(stroke.look(c.next, painted));
        const level_plan* before = stroke.first_change();
        ASSERT_NE(before, nullptr);
        EXPECT_TRUE(*before == painted) << "the next stroke undoes to the plan the first one left";
    }
}

}  // namespace
