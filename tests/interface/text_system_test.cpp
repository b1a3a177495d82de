/*
 * Checks how long a message lives in the overlay and in what order messages are kept. New messages
 * go to the front of get_texts, each update fades them all, and the update that brings one to zero
 * also removes it. The fixture builds a new overlay for each test, and its helpers run many
 * updates and list the remaining strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface/text_system.h"
#include "support/message_capture.h"

namespace {

class quiet_overlay : public testing::Test {
  protected:
    // Built here and not in a constructor, when messages already exists and can catch what the
    // overlay shows.
    void SetUp() override { overlay = std::make_unique<text_system>(); }

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        for (const text& t : overlay->get_texts()) {
            result.push_back(t.str);
        }
        return result;
    }
    void updates(int count) {
        for (int i = 0; i < count; ++i) {
            overlay->update();
        }
    }

    message_capture messages;
    std::unique_ptr<text_system> overlay;
};

TEST(text, fades_to_exactly_zero_at_the_501st_update) {
    text message("hello");
    for (int i = 0; i < 500; ++i) {
        message.update();
    }
    EXPECT_GT(message.alpha, 0.0f);
    message.update();
    EXPECT_EQ(message.alpha, 0.0f);
    message.update();
    EXPECT_EQ(message.alpha, 0.0f);
}

TEST_F(quiet_overlay, newest_message_is_on_top) {
    overlay->add_text("Version 0.80 BETA");
    overlay->add_text("Heftman!");
    // An empty string is kept as a line of its own.
    overlay->add_text("");
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Heftman!", "Version 0.80 BETA"}));
}

TEST_F(quiet_overlay, messages_are_dropped_by_the_update_that_fades_them_out) {
    overlay->add_text("old");
    overlay->add_text("old too");
    updates(100);
    overlay->add_text("new");
    // The old lines have now had 100 + 400 = 500 updates, one short of their end, and the new one
    // 400. It therefore needs 1 + 99 + 1 more to reach its own 501st.
    updates(400);
    EXPECT_EQ(lines(), (std::vector<std::string>{"new", "old too", "old"}));
    // The two old lines came in the same tick and leave together; the newer one keeps its place.
    updates(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"new"}));
    updates(99);
    EXPECT_EQ(lines(), (std::vector<std::string>{"new"}));
    updates(1);
    EXPECT_TRUE(overlay->get_texts().empty());
}

TEST_F(quiet_overlay, clear_removes_every_message) {
    overlay->add_text("a");
    overlay->add_text("b");
    overlay->clear();
    EXPECT_TRUE(overlay->get_texts().empty());
    overlay->add_text("c");
    EXPECT_EQ(lines(), (std::vector<std::string>{"c"}));
}

}  // namespace
