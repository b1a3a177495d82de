// A set appears in its folder whole or not at all: built beside the target, moved in only when
// every file is written, with its marker last; a failure part-way leaves the target as it was
// and no temporary folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level_tool/set_folder.h"
#include "support/small_disk.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path data_dir = fs::path(HEFTMAN_SOURCE_DIR) / "data";

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class set_folder_build : public testing::Test {
  protected:
    // A small set: one level and the game's files.
    static bool build(set_folder& set, const std::string& level, std::string& why) {
        return set.begin(why) && set.add("level1.map", level, why) &&
               set.copy_in(data_dir / "config.cfg", "config.cfg", why) &&
               set.copy_in(data_dir / "textures", "textures", why) && set.finish("seed 1\n", why);
    }
    test_folder folder;
    const fs::path dir = folder.path();
};

const std::vector<std::string> whole_set = {
    "config.cfg",         "level1.map",        "set-complete",     "textures",
    "textures/block.bmp", "textures/door.bmp", "textures/guy.bmp", "textures/wall.bmp"};

TEST_F(set_folder_build, a_new_folder_gets_the_whole_set_and_nothing_is_left_beside) {
    set_folder set(dir / "set");
    std::string why;
    ASSERT_TRUE(build(set, "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir / "set"), whole_set);
    EXPECT_EQ(read(dir / "set/level1.map"), "width=3\n");
    EXPECT_EQ(read(dir / "set/textures/guy.bmp"), read(data_dir / "textures/guy.bmp"));
    EXPECT_EQ(read(dir / "set/set-complete"), "seed 1\n");
    EXPECT_EQ(files_under(dir), [] {
        std::vector<std::string> all = {"set"};
        for (const std::string& name : whole_set) {
            all.push_back("set/" + name);
        }
        return all;
    }());
}

// An older set, and files of the user's own, in the folder: the set's files are replaced, the
// others stay.
TEST_F(set_folder_build, a_folder_with_files_keeps_those_the_set_does_not_hold) {
    fs::create_directories(dir / "set/textures");
    std::ofstream(dir / "set/level1.map") << "the old level\n";
    std::ofstream(dir / "set/notes.txt") << "mine\n";
    std::ofstream(dir / "set/textures/mine.bmp") << "mine\n";
    std::ofstream(dir / "set/set-complete") << "seed 0\n";
    set_folder set(dir / "set/");
    std::string why;
    ASSERT_TRUE(build(set, "the new level\n", why)) << why;
    std::vector<std::string> expected = whole_set;
    expected.push_back("notes.txt");
    expected.push_back("textures/mine.bmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files_under(dir / "set"), expected);
    EXPECT_EQ(read(dir / "set/level1.map"), "the new level\n");
    EXPECT_EQ(read(dir / "set/set-complete"), "seed 1\n");
    EXPECT_EQ(files_under(dir).size(), expected.size() + 1) << "a temporary folder was left";
}

TEST_F(set_folder_build, a_full_disk_leaves_the_old_set_whole_and_no_temporary_folder) {
    const small_disk disk(dir);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    fs::create_directory(dir / "set");
    std::ofstream(dir / "set/level1.map") << "the old level\n";
    std::ofstream(dir / "set/set-complete") << "seed 0\n";
    {
        set_folder set(dir / "set");
        std::string why;
        // The textures (120 KiB) cannot fit.
        EXPECT_FALSE(build(set, "the new level\n", why));
        EXPECT_EQ(why.rfind((dir / "set/textures/").string(), 0), 0u) << why;
        EXPECT_NE(why.find(": No space left on device"), std::string::npos) << why;
    }
    EXPECT_EQ(files_under(dir),
              (std::vector<std::string>{"set", "set/level1.map", "set/set-complete"}));
    EXPECT_EQ(read(dir / "set/level1.map"), "the old level\n");
}

TEST_F(set_folder_build, a_game_file_that_is_no_regular_file_is_refused) {
    ASSERT_EQ(mkfifo((dir / "courier.dat").c_str(), 0644), 0);
    set_folder set(dir / "set");
    std::string why;
    ASSERT_TRUE(set.begin(why)) << why;
    EXPECT_FALSE(set.copy_in(dir / "courier.dat", "courier.dat", why));
    EXPECT_EQ(why, (dir / "courier.dat").string() + ": a FIFO, not a regular file");
}

TEST_F(set_folder_build, a_folder_that_cannot_be_made_is_said_at_the_start) {
    set_folder set("/proc/heftman-set");
    std::string why;
    EXPECT_FALSE(set.begin(why));
    EXPECT_EQ(why.rfind("/proc/heftman-set: ", 0), 0u) << why;
    std::ofstream(dir / "file") << "not a folder\n";
    set_folder over_a_file(dir / "file");
    EXPECT_FALSE(over_a_file.begin(why));
    EXPECT_EQ(why, (dir / "file").string() + ": Not a directory");
    EXPECT_EQ(files_under(dir), std::vector<std::string>{"file"});
}

// The level tool killed while it makes a set: the folder it was to fill holds no set, only the
// temporary folder beside it is left.
TEST_F(set_folder_build, a_killed_generate_set_leaves_no_set) {
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
        const std::string out = (dir / "set").string();
        const std::string data = data_dir.string();
        execl(HEFTMAN_LEVEL_TOOL, HEFTMAN_LEVEL_TOOL, "generate-set", "--seed", "1", "-o",
              out.c_str(), "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The temporary folder is made before the search, which takes seconds.
    bool begun = false;
    for (int wait = 0; wait < 200 && !begun; ++wait) {
        begun = !files_under(dir).empty();
        usleep(10000);
    }
    kill(tool, SIGKILL);
    int status = 0;
    waitpid(tool, &status, 0);
    ASSERT_TRUE(begun) << "no temporary folder appeared";
    EXPECT_TRUE(WIFSIGNALED(status)) << "the tool ended before it was killed";
    EXPECT_FALSE(fs::exists(dir / "set"));
    for (const std::string& name : files_under(dir)) {
        EXPECT_EQ(name.rfind("set.partial-", 0), 0u) << name;
    }
}

}  // namespace
