// A set appears in its folder whole or not at all: built in a temporary folder, moved in only
// when every file is written, with its marker last; a failure part-way, or a stop, leaves the
// target as it was and no temporary folder, and nothing outside the target is changed.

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
#include <utility>
#include <vector>

#include "level_tool/set_folder.h"
#include "support/full_disk.h"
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

// A disk that fills up part-way: the old set stays whole and no temporary folder is left.
class set_folder_full_disk : public set_folder_build,
                             public testing::WithParamInterface<full_disk::way> {};

TEST_P(set_folder_full_disk, leaves_the_old_set_whole_and_no_temporary_folder) {
    full_disk disk(GetParam(), dir);
    if (!disk.missing().empty()) {
        GTEST_SKIP() << disk.missing();
    }
    fs::create_directory(dir / "set");
    std::ofstream(dir / "set/level1.map") << "the old level\n";
    std::ofstream(dir / "set/set-complete") << "seed 0\n";
    {
        set_folder set(dir / "set");
        std::string why;
        // The textures (120 KiB, the two largest 48 KiB each) cannot fit.
        disk.fill(16 * 1024);
        EXPECT_FALSE(build(set, "the new level\n", why));
        disk.stop();
        EXPECT_EQ(why.rfind((dir / "set/textures/").string(), 0), 0u) << why;
        EXPECT_NE(why.find(std::string(": ") + GetParam().reason), std::string::npos) << why;
    }
    EXPECT_EQ(files_under(dir),
              (std::vector<std::string>{"set", "set/level1.map", "set/set-complete"}));
    EXPECT_EQ(read(dir / "set/level1.map"), "the old level\n");
}

INSTANTIATE_TEST_SUITE_P(ways, set_folder_full_disk, testing::ValuesIn(full_disk::ways),
                         full_disk::name_of);

// A set made anew is as open as any folder made anew: 0777 less the umask, whatever the umask.
TEST_F(set_folder_build, a_new_set_folder_gets_the_mode_the_umask_leaves) {
    for (const auto& [mask, mode] : {std::pair{027, 0750}, std::pair{002, 0775}}) {
        const fs::path target = dir / ("set-" + std::to_string(mode));
        set_folder set(target);
        std::string why;
        const mode_t saved = umask(mask);
        const bool built = build(set, "width=3\n", why);
        umask(saved);
        ASSERT_TRUE(built) << why;
        struct stat seen {};
        ASSERT_EQ(stat(target.c_str(), &seen), 0);
        EXPECT_EQ(seen.st_mode & 07777, static_cast<mode_t>(mode)) << "umask " << mask;
    }
}

// A set that cannot be moved in whole (a folder where a level is to go) leaves a folder that
// does not claim to hold one: no marker, old or new, and no temporary folder.
TEST_F(set_folder_build, a_set_that_fails_part_way_into_its_folder_leaves_no_marker) {
    fs::create_directories(dir / "set/level1.map");
    std::ofstream(dir / "set/level1.map/notes.txt") << "mine\n";
    std::ofstream(dir / "set/set-complete") << "seed 0\n";
    {
        set_folder set(dir / "set");
        std::string why;
        EXPECT_FALSE(build(set, "width=3\n", why));
        EXPECT_EQ(why, (dir / "set/level1.map").string() + ": Is a directory");
    }
    EXPECT_FALSE(fs::exists(dir / "set/set-complete"));
    for (const std::string& name : files_under(dir)) {
        EXPECT_EQ(name.find(".heftman-"), std::string::npos) << name;
    }
}

// The player's folder links to the installed levels, textures and font: a set made there
// replaces the links and leaves the installed files as they were.
TEST_F(set_folder_build, links_in_the_folder_are_replaced_and_what_they_lead_to_stays) {
    fs::create_directories(dir / "installed/textures");
    std::ofstream(dir / "installed/level1.map") << "installed\n";
    std::ofstream(dir / "installed/textures/wall.bmp") << "installed\n";
    fs::create_directories(dir / "player");
    fs::create_symlink(dir / "installed/level1.map", dir / "player/level1.map");
    fs::create_directory_symlink(dir / "installed/textures", dir / "player/textures");
    set_folder set(dir / "player");
    std::string why;
    ASSERT_TRUE(build(set, "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir / "installed"),
              (std::vector<std::string>{"level1.map", "textures", "textures/wall.bmp"}));
    EXPECT_EQ(read(dir / "installed/level1.map"), "installed\n");
    EXPECT_EQ(read(dir / "installed/textures/wall.bmp"), "installed\n");
    EXPECT_EQ(files_under(dir / "player"), whole_set);
    EXPECT_FALSE(fs::is_symlink(dir / "player/textures"));
    EXPECT_EQ(read(dir / "player/level1.map"), "width=3\n");
}

// "-o ." is the current folder, which cannot be renamed over: the set is moved into it.
TEST_F(set_folder_build, the_current_folder_named_as_dot_gets_the_set) {
    folder.enter();
    set_folder set(".");
    std::string why;
    ASSERT_TRUE(build(set, "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir), whole_set);
}

// The temporary folder's name is short, so a set folder of the longest name the system allows
// is made as any other.
TEST_F(set_folder_build, a_folder_named_as_long_as_the_system_allows_gets_the_set) {
    const fs::path target = dir / std::string(255, 's');
    set_folder set(target);
    std::string why;
    ASSERT_TRUE(build(set, "width=3\n", why)) << why;
    EXPECT_EQ(files_under(target), whole_set);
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

// The level tool stopped while it makes a set: the folder it was to fill holds no set. Stopped
// by SIGINT, SIGTERM or SIGHUP, it removes its temporary folder on its way out; killed, it
// leaves it, and the next set made beside it clears it.
class set_folder_stopped : public set_folder_build, public testing::WithParamInterface<int> {};

TEST_P(set_folder_stopped, generate_set_leaves_no_set_and_nothing_for_long) {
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
    kill(tool, GetParam());
    int status = 0;
    waitpid(tool, &status, 0);
    ASSERT_TRUE(begun) << "no temporary folder appeared";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam())
        << "the tool did not end by the signal: status " << status;
    EXPECT_FALSE(fs::exists(dir / "set"));
    const std::vector<std::string> left = files_under(dir);
    if (GetParam() != SIGKILL) {
        EXPECT_EQ(left, std::vector<std::string>{});
        return;
    }
    EXPECT_FALSE(left.empty()) << "a killed tool could not have removed its folder";
    set_folder next(dir / "other");
    std::string why;
    ASSERT_TRUE(next.begin(why)) << why;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".heftman-" + std::to_string(tool)),
                  std::string::npos)
            << "the killed tool's folder is still there";
    }
}

INSTANTIATE_TEST_SUITE_P(signals, set_folder_stopped,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
