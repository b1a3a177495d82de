// Every option of solve, generate and generate-set held at its edges: the highest value
// accepted, one past it, the lowest, one below it, and an empty value. A value refused is
// refused with status 2 and the option's own words; a value accepted lets the command go on to
// the next check, here a target that cannot be written, so that no search need run. And the
// edges of the size a level may be generated at, which a level must really be made at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/grid_level.h"
#include "support/test_folder.h"
#include "support/tool_run.h"

namespace {

// One run of the tool and what it must end with. The rows are plain data, so a new edge is a new
// row and needs no code.
struct edge_case {
    const char* name;
    // The command word comes first, as in {"solve", level, "--memory", "1"}; the program's own
    // name is not part of it.
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole of standard error
};

// Runs the rows in order, each as a separate in-process run. The checks are EXPECT and not ASSERT,
// so a row that fails does not hide the ones after it.
void expect_each(const std::vector<edge_case>& cases) {
    for (const edge_case& c : cases) {
        // Every row fails at the same source lines, so the trace is what tells which row it was.
        // It lasts for one pass of the loop and never names an earlier row.
        SCOPED_TRACE(c.name);
        const tool_result result = run_tool(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.err, c.err);
        // A refused command must leave standard output empty. With status 0 it is left unchecked,
        // since solve prints its solution there.
        if (c.status == 2) {
            EXPECT_EQ(result.out, "");
        }
    }
}

// The value is quoted back just as it was typed: an empty one ends in not "", and one with too
// many digits keeps them all instead of showing a clamped or wrapped number.
std::string memory_fault(const std::string& value) {
    return "heftman-level solve: --memory wants a whole number of megabytes from 1 to 1048576, "
           "not \"" +
           value + "\"\n";
}

// Unlike generate, solve has no output path to stop at, so the accepted values 1 and 1048576 run a
// real search on the level and must end with status 0. Even the lowest memory must be enough for
// this level.
TEST(option_edges, solve) {
    const std::string level = test_file("tools/fixtures/solve_walk.map");
    // The far value, twenty nines, is above 2^64 - 1 (18446744073709551615), so it fits no 64-bit
    // integer. It must be refused while its digits are read; a wrapped value could land inside the
    // range.
    expect_each({
        {"memory_highest", {"solve", level, "--memory", "1048576"}, 0, ""},
        {"memory_one_past", {"solve", level, "--memory", "1048577"}, 2, memory_fault("1048577")},
        {"memory_lowest", {"solve", level, "--memory", "1"}, 0, ""},
        {"memory_one_below", {"solve", level, "--memory", "0"}, 2, memory_fault("0")},
        {"memory_empty", {"solve", level, "--memory", ""}, 2, memory_fault("")},
        {"memory_far_past",
         {"solve", level, "--memory", "99999999999999999999"},
         2,
         memory_fault("99999999999999999999")},
    });
}

// Builds the refusal shared by generate and generate-set. The range is passed as words, so the
// limits are spelled out in the tests and a changed limit in the tool shows up as a failure:
// "--width", "3 to 40" and "41" give: --width wants a whole number from 3 to 40, not "41".
std::string number_fault(const std::string& command, const std::string& option,
                         const std::string& range, const std::string& value) {
    return "heftman-level " + command + ": " + option + " wants a whole number from " + range +
           ", not \"" + value + "\"\n";
}

// Accepted and refused values both end with status 2 here, so only the text of standard error
// tells them apart: the message about the folder means that the option passed, the option's own
// words mean that it did not.
TEST(option_edges, generate) {
    const test_folder folder;
    // A folder: every option accepted, the command stops where it would write the level.
    const std::string out = folder.path().string();
    const std::string unwritable = "heftman-level generate: " + out + ": Is a directory\n";
    // Puts the extra options after a complete command. It already holds --moves and -o, so rows
    // that vary either of these, or that need another number of moves, write out their whole
    // argument list instead.
    const auto generate = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"generate", "--moves", "10", "-o", out};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const auto fault = [](const std::string& option, const std::string& range,
                          const std::string& value) {
        return number_fault("generate", option, range, value);
    };
    // The top is 2^63 - 1, the largest signed 64-bit number. One past it does not fit that type,
    // so the refusal cannot come from comparing an already converted signed value.
    const std::string seeds = "0 to 9223372036854775807";
    // A shortest solution visits no state twice, so n moves pass through n + 1 states: 599999
    // moves need 600000 states and just fit, while 600000 would need 600001. Both are inside the
    // option's range of 1 to 1000000, so the second is refused by the proof limit, and before the
    // output folder is looked at. The row with 100 crates also asks for the largest size, but the
    // one with 101 need not, as its range is refused first.
    expect_each({
        {"seed_highest", generate({"--seed", "9223372036854775807"}), 2, unwritable},
        {"seed_one_past", generate({"--seed", "9223372036854775808"}), 2,
         fault("--seed", seeds, "9223372036854775808")},
        {"seed_lowest", generate({"--seed", "0"}), 2, unwritable},
        {"seed_one_below", generate({"--seed", "-1"}), 2, fault("--seed", seeds, "-1")},
        {"seed_empty", generate({"--seed", ""}), 2, fault("--seed", seeds, "")},
        // The most moves that the solver's states can prove, in the largest level.
        {"moves_highest",
         {"generate", "--moves", "599999", "--width", "40", "--height", "20", "--blocks", "100",
          "-o", out},
         2,
         unwritable},
        {"moves_past_the_proof",
         {"generate", "--moves", "600000", "--width", "40", "--height", "20", "--blocks", "100",
          "-o", out},
         2,
         "heftman-level generate: a level of 600000 moves cannot be proved within the solver's "
         "600000 states\n"},
        {"moves_one_past",
         {"generate", "--moves", "1000001", "-o", out},
         2,
         fault("--moves", "1 to 1000000", "1000001")},
        {"moves_lowest", {"generate", "--moves", "1", "-o", out}, 2, unwritable},
        {"moves_one_below",
         {"generate", "--moves", "0", "-o", out},
         2,
         fault("--moves", "1 to 1000000", "0")},
        {"moves_empty",
         {"generate", "--moves", "", "-o", out},
         2,
         fault("--moves", "1 to 1000000", "")},
        {"width_highest", generate({"--width", "40"}), 2, unwritable},
        {"width_one_past", generate({"--width", "41"}), 2, fault("--width", "3 to 40", "41")},
        {"width_lowest", generate({"--width", "3"}), 2, unwritable},
        {"width_one_below", generate({"--width", "2"}), 2, fault("--width", "3 to 40", "2")},
        {"width_empty", generate({"--width", ""}), 2, fault("--width", "3 to 40", "")},
        {"height_highest", generate({"--height", "20"}), 2, unwritable},
        {"height_one_past", generate({"--height", "21"}), 2, fault("--height", "3 to 20", "21")},
        {"height_lowest", generate({"--height", "3"}), 2, unwritable},
        {"height_one_below", generate({"--height", "2"}), 2, fault("--height", "3 to 20", "2")},
        {"height_empty", generate({"--height", ""}), 2, fault("--height", "3 to 20", "")},
        {"blocks_highest", generate({"--width", "40", "--height", "20", "--blocks", "100"}), 2,
         unwritable},
        {"blocks_one_past", generate({"--blocks", "101"}), 2, fault("--blocks", "1 to 100", "101")},
        {"blocks_lowest", generate({"--blocks", "1"}), 2, unwritable},
        {"blocks_one_below", generate({"--blocks", "0"}), 2, fault("--blocks", "1 to 100", "0")},
        {"blocks_empty", generate({"--blocks", ""}), 2, fault("--blocks", "1 to 100", "")},
        {"time_limit_highest", generate({"--time-limit", "86400"}), 2, unwritable},
        {"time_limit_one_past", generate({"--time-limit", "86401"}), 2,
         fault("--time-limit", "1 to 86400", "86401")},
        {"time_limit_lowest", generate({"--time-limit", "1"}), 2, unwritable},
        {"time_limit_one_below", generate({"--time-limit", "0"}), 2,
         fault("--time-limit", "1 to 86400", "0")},
        {"time_limit_empty", generate({"--time-limit", ""}), 2,
         fault("--time-limit", "1 to 86400", "")},
        {"threads_highest", generate({"--threads", "64"}), 2, unwritable},
        {"threads_one_past", generate({"--threads", "65"}), 2, fault("--threads", "1 to 64", "65")},
        {"threads_lowest", generate({"--threads", "1"}), 2, unwritable},
        {"threads_one_below", generate({"--threads", "0"}), 2, fault("--threads", "1 to 64", "0")},
        {"threads_empty", generate({"--threads", ""}), 2, fault("--threads", "1 to 64", "")},
        {"output_empty",
         {"generate", "--moves", "10", "-o", ""},
         2,
         "heftman-level generate: -o wants a path, not \"\"\n"},
        {"value_missing",
         {"generate", "--moves", "10", "-o", out, "--width"},
         2,
         "heftman-level generate: --width wants its value (W) after it\n"},
    });
}

// As with generate, status 2 is expected throughout and the message alone shows whether a value
// was accepted.
TEST(option_edges, generate_set) {
    const test_folder folder;
    // The real game data, so that an accepted row is stopped by the output path and not by a data
    // folder that lacks files.
    const std::string data = std::string(HEFTMAN_SOURCE_DIR) + "/data";
    // A loop of links: every option accepted, the command stops where it would begin the set.
    const std::string loop = folder.file("loop");
    // The link's target is its own path, which may be created because making a link does not
    // resolve it. An ordinary folder would not stop the command as it stops generate, since
    // generate-set takes a folder as its output.
    std::filesystem::create_symlink(loop, loop);
    const std::string unusable =
        "heftman-level generate-set: " + loop + ": Too many levels of symbolic links\n";
    // The base command already names -o and --data, so the rows that give either of them an empty
    // value spell out all their arguments.
    const auto generate_set = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"generate-set", "-o", loop, "--data", data};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const auto fault = [](const std::string& option, const std::string& range,
                          const std::string& value) {
        return number_fault("generate-set", option, range, value);
    };
    // Past this a set's seed gives the levels of a smaller seed again.
    const std::string seeds = "0 to 1152921504606846975";
    // The highest seed is 2^60 - 1, well below the 2^63 - 1 that generate takes, so a seed good
    // for one command may be refused by the other. The third row is 2^60 + 1, which would repeat
    // the set of seed 1; it is refused rather than quietly reduced.
    expect_each({
        {"seed_highest", generate_set({"--seed", "1152921504606846975"}), 2, unusable},
        {"seed_one_past", generate_set({"--seed", "1152921504606846976"}), 2,
         fault("--seed", seeds, "1152921504606846976")},
        {"seed_same_set_as_1", generate_set({"--seed", "1152921504606846977"}), 2,
         fault("--seed", seeds, "1152921504606846977")},
        {"seed_lowest", generate_set({"--seed", "0"}), 2, unusable},
        {"seed_one_below", generate_set({"--seed", "-1"}), 2, fault("--seed", seeds, "-1")},
        {"seed_empty", generate_set({"--seed", ""}), 2, fault("--seed", seeds, "")},
        {"time_limit_highest", generate_set({"--time-limit", "86400"}), 2, unusable},
        {"time_limit_one_past", generate_set({"--time-limit", "86401"}), 2,
         fault("--time-limit", "1 to 86400", "86401")},
        {"time_limit_lowest", generate_set({"--time-limit", "1"}), 2, unusable},
        {"time_limit_one_below", generate_set({"--time-limit", "0"}), 2,
         fault("--time-limit", "1 to 86400", "0")},
        {"time_limit_empty", generate_set({"--time-limit", ""}), 2,
         fault("--time-limit", "1 to 86400", "")},
        {"threads_highest", generate_set({"--threads", "64"}), 2, unusable},
        {"threads_one_past", generate_set({"--threads", "65"}), 2,
         fault("--threads", "1 to 64", "65")},
        {"threads_lowest", generate_set({"--threads", "1"}), 2, unusable},
        {"threads_one_below", generate_set({"--threads", "0"}), 2,
         fault("--threads", "1 to 64", "0")},
        {"threads_empty", generate_set({"--threads", ""}), 2, fault("--threads", "1 to 64", "")},
        {"output_empty",
         {"generate-set", "-o", "", "--data", data},
         2,
         "heftman-level generate-set: -o wants a path, not \"\"\n"},
        {"data_empty",
         {"generate-set", "-o", loop, "--data", ""},
         2,
         "heftman-level generate-set: --data wants a path, not \"\"\n"},
    });
}

// The largest size the options take is a size a level is made at, as the shipped sizes are.
TEST(option_edges, generate_finds_a_level_at_the_largest_size) {
    const test_folder folder;
    // Each dimension is raised alone, with the other left at the tool's default, and then both
    // together, so a failure at one long side is seen apart from one at the full 40 x 20.
    for (const std::vector<std::string>& size :
         {std::vector<std::string>{"--width", "40"}, std::vector<std::string>{"--height", "20"},
          std::vector<std::string>{"--width", "40", "--height", "20"}}) {
        // All three runs write to the same path, so from the second on generate must accept a file
        // that is already there. The 60 seconds are a ceiling on the search: if it finds no level
        // in that time the command ends with status 3 and the test fails.
        std::vector<std::string> args = {
            "generate",     "--seed", "1", "--moves", "20", "-o", folder.file("largest.map"),
            "--time-limit", "60"};
        args.insert(args.end(), size.begin(), size.end());
        const tool_result made = run_tool(args);
        // Success is judged by the status alone; the file that was written is not read back here.
        EXPECT_EQ(made.status, 0) << size.front() << ": " << made.err;
    }
}

}  // namespace
