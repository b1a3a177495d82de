// heftman-level edit's arguments, refused before any window opens: the program itself, with no
// display.

#include <gtest/gtest.h>

#include <string>

#include "support/tool_run.h"

namespace {

// Runs the built program once for each row of a table of bad `edit` calls and checks how it ends
// and what it prints. Each row becomes a test of its own, and the operator below makes a failure
// show the row's command line instead of raw bytes.
struct refusal {
    const char* arguments;
    int status;
    const char* says;
};

std::ostream& operator<<(std::ostream& out, const refusal& r) {
    return out << r.arguments;
}

// 2 and 1001 lie just outside the range 3 to 1000, and "5x" must not pass as 5. The shell splits
// each string, so the path built from the source folder stands in single quotes.
const refusal refusals[] = {
    {"edit", 2, "usage:"},
    {"edit new.map --width 8", 2, "usage:"},
    {"edit new.map --width 8 --depth 5", 2, "usage:"},
    {"edit new.map --width 8 --width 5", 2, "usage:"},
    {"edit new.map --width 2 --height 5", 2, "--width must be a whole number from 3 to 1000"},
    {"edit new.map --width 8 --height 1001", 2, "--height must be a whole number from 3 to 1000"},
    {"edit new.map --width 8 --height 5x", 2, "--height must be a whole number from 3 to 1000"},
    {"edit '" HEFTMAN_SOURCE_DIR "/data/level1.map' --width 8 --height 5", 2,
     "exists; edit it without --width and --height"},
    {"edit /nonexistent/level.map", 2,
     "/nonexistent/level.map: No such file or directory\nheftman-level: a new level wants"},
    {"edit /dev/zero", 2, "/dev/zero: a device, not a regular file"},
    {"edit new.map --width 8 --height 5 --memory 0", 2,
     "heftman-level edit: --memory wants a whole number of megabytes from 1 to 1048576, not \"0\""},
    {"edit new.map --memory lots", 2, "--memory wants a whole number of megabytes"},
    {"edit new.map --memory 64 --width 8 --height 5", 2, "usage:"},
};

class edit_refusals : public testing::TestWithParam<refusal> {};

TEST_P(edit_refusals, exit_with_the_status_and_say_why) {
    const refusal& r = GetParam();
    const tool_result result = run_tool_program(r.arguments);
    EXPECT_EQ(result.status, r.status) << result.out;
    // `says` may be any part of the output, which holds both streams.
    EXPECT_NE(result.out.find(r.says), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(edit_command, edit_refusals, testing::ValuesIn(refusals));

}  // namespace
