/*
 * Puts the rows under an `idea:` line, as one text picture, and returns the plan the reader makes
 * of it.
 */
#include "support/drawn_plan.h"

#include <gtest/gtest.h>

#include <optional>

#include "level_format/text_picture.h"

level_plan drawn_plan(const std::vector<std::string>& rows) {
    std::string text = "idea:\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    std::string fault;
    const std::optional<text_picture> picture = text_picture::read("drawn", text, fault);
    EXPECT_TRUE(picture.has_value()) << fault;
    // EXPECT_TRUE lets the test run on, so a failed read still returns a plan.
    return picture ? picture->plan : level_plan(3, 3);
}
