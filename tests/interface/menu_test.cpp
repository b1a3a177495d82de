/*
 * Checks how a menu answers keys and how the opacity of its items changes from update to update. A
 * table drives the first test: each case builds a fresh menu, walks it to a starting item, sends
 * one key, then compares the returned number and the new selection. The other tests call update
 * without a key and read alpha from get_items, where the selected item stays at 1 and the others
 * sink to 0.2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/key_index.h"
#include "interface/menu.h"
#include "support/message_capture.h"

namespace {

// Builds a menu of `count` items, quietly: the test directory holds no font.
class quiet_menu : public testing::Test {
  protected:
    message_capture messages;
};

// The result is 0 while nothing is chosen, the item's place counted from 1 for enter_key, and -1
// for esc_key; enter_key on item 1 gives 2.
struct key_step_case {
    int items;
    int selected_before;
    key_index key;
    int result;
    int selected_after;
};

// clang-format off
const key_step_case key_step_cases[] = {
    {3, 0, up_key, 0, 2},     {3, 2, up_key, 0, 1},     {3, 2, down_key, 0, 0},
    {3, 0, down_key, 0, 1},   {3, 1, enter_key, 2, 1},  {3, 0, enter_key, 1, 0},
    {3, 2, enter_key, 3, 2},  {3, 0, esc_key, -1, 0},   {3, 2, esc_key, -1, 2},
    {3, 1, left_key, 0, 1},   {3, 1, right_key, 0, 1},  {3, 1, f_key, 0, 1},
    {3, 1, no_key, 0, 1},     {1, 0, up_key, 0, 0},     {1, 0, down_key, 0, 0},
    {1, 0, enter_key, 1, 0},  {0, 0, up_key, 0, 0},     {0, 0, down_key, 0, 0},
};
// clang-format on

TEST_F(quiet_menu, update_with_a_key_moves_the_selection_or_reports_the_choice) {
    for (const key_step_case& c : key_step_cases) {
        menu m;
        for (int i = 0; i < c.items; ++i) {
            m.add_text("item" + std::to_string(i));
        }
        // Reach the starting selection by moving down.
        for (int i = 0; i < c.selected_before; ++i) {
            m.update(down_key);
        }
        ASSERT_EQ(m.get_selected(), c.selected_before);
        EXPECT_EQ(m.update(c.key), c.result)
            << c.items << " items, on " << c.selected_before << ", key " << c.key;
        EXPECT_EQ(m.get_selected(), c.selected_after)
            << c.items << " items, on " << c.selected_before << ", key " << c.key;
    }
}

std::vector<float> alphas(const menu& m) {
    std::vector<float> result;
    for (const menu_item& item : m.get_items()) {
        result.push_back(item.alpha);
    }
    return result;
}

TEST_F(quiet_menu, unselected_items_dim_to_a_fifth_in_54_updates) {
    menu m;
    m.add_text("Play");
    m.add_text("Help");
    m.add_text("Quit");
    EXPECT_EQ(alphas(m), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // At 0.015 a step, 53 updates leave 1 - 0.795 = 0.205; the 54th would reach 0.19 but stops at
    // 0.2.
    for (int i = 0; i < 53; ++i) {
        m.update();
    }
    EXPECT_EQ(m.get_items()[0].alpha, 1.0f);
    EXPECT_GT(m.get_items()[1].alpha, 0.2f);
    m.update();
    EXPECT_EQ(alphas(m), (std::vector<float>{1.0f, 0.2f, 0.2f}));
    m.update();
    EXPECT_EQ(m.get_items()[2].alpha, 0.2f);
}

TEST_F(quiet_menu, a_new_selection_lights_at_once_and_the_old_one_dims_from_full) {
    menu m;
    m.add_text("Play");
    m.add_text("Help");
    for (int i = 0; i < 60; ++i) {
        m.update();
    }
    m.update(down_key);
    m.update();
    EXPECT_EQ(m.get_items()[1].alpha, 1.0f);
    // Two updates but one step: the update that carried the key took nothing off the old item.
    EXPECT_EQ(m.get_items()[0].alpha, static_cast<float>(1.0 - 0.015));
}

}  // namespace
