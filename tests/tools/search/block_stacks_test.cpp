// Numbering sets of blocks by their stacks: every set that the rules can leave (each block on a
// wall or a block) gets its own number and comes back from it, any other set is refused, and a
// level whose blocks hang in the air is not numbered at all. A state of a wide room of crates
// then packs into one word where the places of its crates take two, and the search still agrees
// with the reference on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/level2.h"
#include "search/block_stacks.h"
#include "search/search_places.h"
#include "search/solver.h"
#include "search/state_codec.h"
#include "support/reference_solver.h"

namespace {

// Every choice of `count` places among `places`, ascending.
void each_choice(std::size_t places, std::size_t count,
                 const std::function<void(const std::vector<std::uint32_t>&)>& use) {
    std::vector<std::uint32_t> chosen;
    std::function<void(std::uint32_t)> from = [&](std::uint32_t next) {
        if (chosen.size() == count) {
            use(chosen);
            return;
        }
        for (std::uint32_t p = next; p < places; ++p) {
            chosen.push_back(p);
            from(p + 1);
            chosen.pop_back();
        }
    };
    from(0);
}

// Whether every block of `blocks` lies on a wall or on another of them.
bool resting(const level2& level, const search_places& places,
             const std::vector<std::uint32_t>& blocks) {
    for (std::uint32_t p : blocks) {
        const int x = places.x(p);
        const int y = places.y(p) + 1;
        const std::uint32_t under = places.open_at(x, y);
        const bool on_block = under < places.count() &&
                              std::find(blocks.begin(), blocks.end(), under) != blocks.end();
        if (level.check_cord(x, y) != wall_cell && !on_block) {
            return false;
        }
    }
    return true;
}

TEST(block_stacks, each_set_that_rests_has_its_own_number_and_no_other_set_has_one) {
    // Stacks of one to four cells, under a ledge and an overhang.
    level2 level({"1111111", "1000001", "1001101", "1000101", "1220001", "1111111"}, 5, 4, 1, 1);
    const search_places places(level);
    const block_stacks stacks(places);
    ASSERT_TRUE(stacks.usable());
    for (const std::size_t count : {std::size_t{2}, std::size_t{1}}) {
        SCOPED_TRACE(count);
        std::set<std::uint64_t> numbers;
        int resting_sets = 0;
        each_choice(places.count() - 1, count, [&](const std::vector<std::uint32_t>& blocks) {
            std::uint64_t value = 0;
            const bool numbered = stacks.number(blocks, value);
            ASSERT_EQ(numbered, resting(level, places, blocks));
            if (!numbered) {
                return;
            }
            ++resting_sets;
            EXPECT_TRUE(numbers.insert(value).second) << "a number given twice";
            EXPECT_LT(value, std::uint64_t{1} << stacks.bits());
            std::vector<std::uint32_t> back;
            stacks.blocks(value, count, back);
            EXPECT_EQ(back, blocks);
        });
        EXPECT_GT(resting_sets, 5);
    }
}

TEST(block_stacks, blocks_in_the_air_as_loaded_leave_the_sets_unnumbered) {
    level2 hanging({"11111", "10201", "10001", "10001", "11111"}, 1, 3, 3, 3);
    EXPECT_FALSE(block_stacks(search_places(hanging)).usable());
    level2 on_the_figure({"11111", "12001", "10001", "11111"}, 1, 2, 3, 2);
    EXPECT_FALSE(block_stacks(search_places(on_the_figure)).usable());
    level2 stacked({"11111", "10001", "12001", "12001", "11111"}, 3, 3, 2, 1);
    EXPECT_TRUE(block_stacks(search_places(stacked)).usable());
}

// Seven crates in a room 32 cells wide: their places take 8 bits each.
level2 wide_room() {
    return level2({"1111111111111111111111111111111111", "1000000000000000000000000000000001",
                   "1000000000000000000000000000000001", "1000000000000000000000000000000001",
                   "1000000000000000000000000000000111", "1020020002000200020002000200000111",
                   "1111111111111111111111111111111111"},
                  1, 5, 31, 3);
}

TEST(block_stacks, a_wide_room_of_crates_packs_a_state_into_one_word_and_is_solved_as_before) {
    level2 level = wide_room();
    const search_places places(level);
    const state_codec codec(places);
    EXPECT_EQ(codec.words(), 1u);
    std::vector<std::uint64_t> key;
    ASSERT_TRUE(codec.pack(7, true, false, places.blocks(), key));
    std::vector<std::uint32_t> back;
    codec.blocks(key.data(), back);
    EXPECT_EQ(back, places.blocks());
    EXPECT_EQ(codec.place(key.data()), 7u);

    reference_solver reference(level);
    ASSERT_EQ(reference.run(2'000'000), reference_solver::outcome::solved);
    solver search(level);
    ASSERT_EQ(search.run(), solver::outcome::solved);
    EXPECT_EQ(search.moves().size(), reference.moves().size());
}

}  // namespace

namespace {

// A room `width` wide and `height` high with a ledge under its top right, and a row of `crates`
// crates on its floor from the left wall.
level2 row_of_crates(int width, int height, int crates) {
    std::vector<std::string> rows(
        static_cast<std::size_t>(height),
        "1" + std::string(static_cast<std::size_t>(width - 2), '0') + "1");
    rows.front() = rows.back() = std::string(static_cast<std::size_t>(width), '1');
    if (height > 4) {
        rows[static_cast<std::size_t>(height) - 4].replace(static_cast<std::size_t>(width) - 4, 3,
                                                           "111");
    }
    rows[static_cast<std::size_t>(height) - 2].replace(
        1, static_cast<std::size_t>(crates), std::string(static_cast<std::size_t>(crates), '2'));
    return level2(rows, width - 3, height - 2, width - 2, 1);
}

struct crowd_case {
    const char* name;
    int width, height, crates;
    bool searched;  // small enough to search to an answer
};

std::ostream& operator<<(std::ostream& out, const crowd_case& c) {
    return out << c.name;
}

// Rooms whose sets of crates are past counting in 63 bits, or just short of it; in the tall
// ones the table of ways is small beside the room, so the count is tried.
const crowd_case crowd_cases[] = {
    {"ledge_30_crates", 40, 7, 30, true},       {"ledge_31_crates", 40, 7, 31, true},
    {"ledge_36_crates", 40, 7, 36, true},       {"low_row_33_crates", 39, 3, 33, true},
    {"low_row_37_crates", 39, 3, 37, true},     {"tall_room_24_crates", 40, 60, 24, false},
    {"tall_room_31_crates", 40, 60, 31, false}, {"tall_room_60_crates", 70, 120, 60, false},
};

class crowded_rooms : public testing::TestWithParam<crowd_case> {};

// Past 63 bits the numbers are no longer told apart: the codec must fall back to the crates'
// places, and every state it packs must come back as it went in.
TEST_P(crowded_rooms, pack_every_state_back_as_it_went_in) {
    const crowd_case& c = GetParam();
    level2 level = row_of_crates(c.width, c.height, c.crates);
    const search_places places(level);
    ASSERT_EQ(places.blocks().size(), static_cast<std::size_t>(c.crates));
    const block_stacks stacks(places);
    if (stacks.usable()) {
        EXPECT_LE(stacks.bits(), 63u);
        std::uint64_t value = 0;
        ASSERT_TRUE(stacks.number(places.blocks(), value));
        EXPECT_LT(value, std::uint64_t{1} << stacks.bits());
        std::vector<std::uint32_t> back;
        stacks.blocks(value, places.blocks().size(), back);
        EXPECT_EQ(back, places.blocks());
    }
    const state_codec codec(places);
    std::vector<std::uint32_t> lying = places.blocks();
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying);
        std::vector<std::uint64_t> key;
        ASSERT_TRUE(codec.pack(3, true, carrying, lying, key));
        EXPECT_EQ(codec.carrying(key.data()), carrying);
        EXPECT_EQ(codec.place(key.data()), 3u);
        std::vector<std::uint32_t> back;
        codec.blocks(key.data(), back);
        EXPECT_EQ(back, lying);
        // While one is carried, the rest: the top of the row's last column is lifted.
        lying.pop_back();
    }
}

TEST_P(crowded_rooms, are_searched_to_an_answer) {
    const crowd_case& c = GetParam();
    if (!c.searched) {
        GTEST_SKIP() << "a room this tall takes a long search";
    }
    level2 level = row_of_crates(c.width, c.height, c.crates);
    solver search(level);
    search.limit_memory(std::size_t{64} << 20);
    EXPECT_NE(search.run(200'000), solver::outcome::gave_up);
}

INSTANTIATE_TEST_SUITE_P(rows, crowded_rooms, testing::ValuesIn(crowd_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
