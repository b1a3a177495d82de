// A command's table of options: what its parser takes and refuses, and the usage made of it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level_tool/command_options.h"

namespace {

// Both tests read this one table. The true makes -o required and the false leaves --memory
// optional, so {"a"} is refused while {"a", "-o", "b"} is taken.
const command_options table("FILE", {{"-o", "OUT", true, "where it goes"},
                                     {"--memory", "MB", false, "how much it may take"}});

// One command line and what parse must make of it. A refused row leaves operands and values empty
// because they are not compared then.
struct parse_case {
    std::vector<std::string> args;
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;
    std::string why;  // empty: taken
};

const parse_case parse_cases[] = {
    {{"a", "-o", "b"}, {"a"}, {{"-o", "b"}}, ""},
    {{"-o", "b", "a", "--memory", "5"}, {"a"}, {{"-o", "b"}, {"--memory", "5"}}, ""},
    // A lone "-" is standard input, an operand; a value may itself begin with "-".
    {{"-", "-o", "-"}, {"-"}, {{"-o", "-"}}, ""},
    {{"-o", "--memory"}, {}, {{"-o", "--memory"}}, ""},
    {{"a"}, {}, {}, "-o is missing"},
    {{"a", "-o"}, {}, {}, "-o wants its value (OUT) after it"},
    {{"a", "-o", "b", "-o", "c"}, {}, {}, "-o is given twice"},
    {{"a", "-x", "1", "-o", "b"}, {}, {}, "no option -x; it takes -o and --memory"},
    {{"a", "--memory=5", "-o", "b"}, {}, {}, "no option --memory=5; it takes -o and --memory"},
    // After "--" every argument is an operand, one that looks like an option too.
    {{"-o", "b", "--", "--memory", "-x", "--"}, {"--memory", "-x", "--"}, {{"-o", "b"}}, ""},
    {{"--", "-o", "b"}, {}, {}, "-o is missing"},
};

TEST(command_options, parse_takes_what_the_table_holds_and_refuses_the_rest) {
    for (const parse_case& c : parse_cases) {
        std::vector<char*> argv;
        // A copy, because the case is const and parse is handed char* pointers. They point into
        // these strings, so args must outlive the call and not change after the loop. No program
        // name goes in front: argv[0] is already the first argument.
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        std::vector<std::string> operands;
        std::map<std::string, std::string> values;
        std::string why;
        const bool taken =
            table.parse(static_cast<int>(argv.size()), argv.data(), operands, values, why);
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(taken, c.why.empty()) << line;
        EXPECT_EQ(why, c.why) << line;
        // After a refusal only the message is checked, so what parse leaves in operands and values
        // is not pinned down.
        if (taken) {
            EXPECT_EQ(operands, c.operands) << line;
            EXPECT_EQ(values, c.values) << line;
        }
    }
}

TEST(command_options, usage_and_help_are_made_of_the_table) {
    EXPECT_EQ(table.synopsis(), "FILE -o OUT [--memory MB]");
    // The descriptions line up two spaces past the longest option: "--memory MB" has 11
    // characters, so "-o OUT" with 6 is followed by 7 spaces.
    EXPECT_EQ(table.option_lines(),
              "  -o OUT       where it goes\n"
              "  --memory MB  how much it may take\n");
    // With no options the synopsis must end at the operand, without a trailing space.
    const command_options none("FILE...", {});
    EXPECT_EQ(none.synopsis(), "FILE...");
    EXPECT_EQ(none.option_lines(), "");
}

}  // namespace
