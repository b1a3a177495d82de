// The head of a level file: its idea line read from the files every version of the tools wrote,
// and kept exactly through export and import, whatever the files are named, with no file name
// gathered before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level_format/level_comments.h"
#include "level_format/level_plan.h"
#include "support/test_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

struct head_case {
    const char* name;
    std::string text;
    std::string idea;
    std::vector<std::string> others;
};

std::ostream& operator<<(std::ostream& out, const head_case& c) {
    return out << c.name;
}

const head_case head_cases[] = {
    {"idea_line",
     "# idea: two crates\n# by me\n# Made with x. As the player sees it:\n#   ###\n",
     "two crates",
     {"by me"}},
    // The idea is read from its own line, whatever it says, the picture's heading included.
    {"idea_holding_the_picture_heading",
     "# idea: As the player sees it: a stair\n# by me\n# Made with x. As the player sees it:\n",
     "As the player sees it: a stair",
     {"by me"}},
    {"idea_ending_with_the_picture_heading",
     "# idea: up, As the player sees it:\n# Made with x. As the player sees it:\n#   ###\n",
     "up, As the player sees it:",
     {}},
    {"idea_line_after_another",
     "# by me\n# idea:  two crates \nwidth=3\n",
     " two crates ",
     {"by me"}},
    {"own_name_before_the_idea",
     "# mine2: two crates\n# Made by y. As the player sees it:\n",
     "two crates",
     {}},
    // A name that is not the file's own may be part of the idea: it stays.
    {"another_name_before_the_idea", "# mine4: two crates\n", "mine4: two crates", {}},
    {"windows_line_ends_and_a_byte_order_mark",
     "\xEF\xBB\xBF# idea: a step\r\n# more\r\n",
     "a step",
     {"more"}},
    {"no_comments", "texture=textures/wall.bmp\n", "", {}},
    {"comments_after_the_keys_are_not_the_head", "width=3\n# idea: late\n", "", {}},
};

class level_head : public testing::TestWithParam<head_case> {};

TEST_P(level_head, gives_the_idea_and_the_other_lines_before_the_picture) {
    const level_comments comments = level_comments::of_text(GetParam().text, "dir/mine2.map");
    EXPECT_EQ(comments.idea, GetParam().idea);
    EXPECT_EQ(comments.others, GetParam().others);
}

INSTANTIATE_TEST_SUITE_P(level_comments, level_head, testing::ValuesIn(head_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(level_comments, cleans_an_idea_for_its_comment_line_and_writes_it_first) {
    EXPECT_EQ(level_plan::one_line("a\nb\rc\x7f"
                                   "d\te"),
              "a?b?c?d\te");
    level_comments comments;
    comments.idea = "x";
    comments.others = {"kept"};
    level_plan plan(3, 3);
    plan.start = {1, 1};
    plan.door = {1, 1};
    const std::vector<std::string> lines = comments.lines("Made by me.", plan);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "idea: x");
    EXPECT_EQ(lines[1], "kept");
    EXPECT_EQ(lines[2], "Made by me. As the player sees it:");
    EXPECT_EQ(lines[3], "  ###");
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A level copied under new names, exported and imported again and again: its idea comes back
// exactly each time, blanks, colons and all.
TEST(level_comments, export_then_import_keeps_the_idea_through_copies_and_new_names) {
    for (const std::string idea :
         {" two crates: mine2, then more  ", "As the player sees it: a stair"}) {
        SCOPED_TRACE(idea);
        const test_folder folder;
        fs::create_directory_symlink(HEFTMAN_SOURCE_DIR "/data/textures",
                                     folder.path() / "textures");
        std::ofstream(folder.path() / "mine1.txt") << "idea: " << idea << "\n#####\n#D.@#\n#####\n";
        ASSERT_EQ(
            run_tool({"import", folder.file("mine1.txt"), "-o", folder.file("mine2.map")}).status,
            0);
        std::string previous = "mine2";
        for (const char* next : {"mine4", "mine5", "mine6"}) {
            fs::copy_file(folder.path() / (previous + ".map"), folder.path() / "copy.map",
                          fs::copy_options::overwrite_existing);
            const tool_result exported = run_tool({"export", folder.file("copy.map")});
            ASSERT_EQ(exported.status, 0) << exported.err;
            EXPECT_EQ(exported.out.substr(0, exported.out.find('\n')), "idea: " + idea) << next;
            std::ofstream(folder.path() / "copy.txt") << exported.out;
            const std::string name = std::string(next) + ".map";
            ASSERT_EQ(run_tool({"import", folder.file("copy.txt"), "-o", folder.file(name)}).status,
                      0);
            const std::string file = text_of(folder.path() / name);
            EXPECT_EQ(file.substr(0, file.find('\n')), "# idea: " + idea);
            previous = next;
        }
    }
}

}  // namespace
