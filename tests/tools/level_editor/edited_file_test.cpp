// The file the editor edits: what a save writes (the idea first, the other comments kept, the
// picture), whether there are edits to lose, and Save As, which a failed save leads to: a name
// that cannot be written keeps the edits and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "level/level2.h"
#include "level_editor/edited_file.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

level_plan small_level() {
    level_plan plan(5, 3);
    plan.start = {3, 1};
    plan.door = {1, 1};
    return plan;
}

struct fixture {
    test_folder folder;
    level_comments head{"two crates", {"by me"}};
    edited_file file{"mine.map", folder.file("mine.map"), folder.path().string(), head,
                     small_level()};
};

TEST(edited_file, saves_the_idea_first_the_other_lines_and_the_picture) {
    fixture f;
    level_plan plan = small_level();
    plan.set(2, 1, block_cell);
    EXPECT_TRUE(f.file.unsaved(plan));
    f.file.set_idea("one\ncrate");
    std::string why;
    ASSERT_TRUE(f.file.save(plan, why)) << why;
    EXPECT_FALSE(f.file.unsaved(plan));
    EXPECT_EQ(text_of(f.folder.path() / "mine.map"),
              "# idea: one?crate\n# by me\n"
              "# Made with heftman-level edit. As the player sees it:\n"
              "#   #####\n#   #@BD#\n#   #####\n" +
                  plan.file_text({}));
    // The idea alone is an edit too.
    f.file.set_idea("three crates");
    EXPECT_TRUE(f.file.unsaved(plan));
}

TEST(edited_file, a_save_that_fails_keeps_the_edits_and_names_the_file_as_named) {
    fixture f;
    edited_file nowhere("lost/mine.map", f.folder.file("lost/mine.map"), f.folder.path().string(),
                        f.head, small_level());
    level_plan plan = small_level();
    plan.set(2, 1, wall_cell);
    std::string why;
    EXPECT_FALSE(nowhere.save(plan, why));
    EXPECT_EQ(why, "lost/mine.map: No such file or directory");
    EXPECT_TRUE(nowhere.unsaved(plan));
}

TEST(edited_file, save_as_writes_a_name_from_home_and_edits_that_file_from_then_on) {
    fixture f;
    level_plan plan = small_level();
    plan.set(2, 1, wall_cell);
    std::string why;
    // Names that cannot be written: the file edited stays the one it was.
    EXPECT_FALSE(f.file.save_as("", plan, why));
    EXPECT_EQ(why, "no file named");
    EXPECT_FALSE(f.file.save_as("lost/other.map", plan, why));
    EXPECT_EQ(why, "lost/other.map: No such file or directory");
    fs::create_directory(f.folder.path() / "sub");
    EXPECT_FALSE(f.file.save_as("sub", plan, why));
    EXPECT_EQ(why, "sub: a folder; name a file in it");
    EXPECT_EQ(f.file.name(), "mine.map");
    EXPECT_TRUE(f.file.unsaved(plan));

    ASSERT_TRUE(f.file.save_as("sub/other.map", plan, why)) << why;
    EXPECT_EQ(f.file.name(), "sub/other.map");
    EXPECT_FALSE(f.file.unsaved(plan));
    EXPECT_FALSE(fs::exists(f.folder.path() / "mine.map"));
    plan.set(2, 1, empty_cell);
    ASSERT_TRUE(f.file.save(plan, why)) << why;
    EXPECT_NE(text_of(f.folder.path() / "sub/other.map").find("#   #@.D#\n"), std::string::npos);
}

TEST(edited_file, save_as_over_another_file_is_a_replacement_and_over_its_own_is_not) {
    fixture f;
    std::ofstream(f.folder.path() / "other.map") << "x";
    std::string why;
    ASSERT_TRUE(f.file.save(small_level(), why)) << why;
    EXPECT_TRUE(f.file.would_replace("other.map"));
    EXPECT_FALSE(f.file.would_replace("mine.map"));
    EXPECT_FALSE(f.file.would_replace("new.map"));
}

}  // namespace
