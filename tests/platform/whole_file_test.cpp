// A file is replaced whole or not at all: a failed write, flush or rename leaves the target as
// it was and no temporary file beside it, and says which file and why. A write changes nothing
// outside the folder it goes into, and leaves no temporary behind, even from a killed writer.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "platform/whole_file.h"
#include "support/bounded_call.h"
#include "support/full_disk.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

fs::perms mode_of(const fs::path& path) {
    struct stat seen {};
    lstat(path.c_str(), &seen);
    return static_cast<fs::perms>(seen.st_mode & 07777);
}

class whole_file_write : public testing::Test {
  protected:
    // Nothing but `expected` in the folder: no temporary file was left behind.
    void expect_only(const std::string& expected) {
        EXPECT_EQ(files_under(dir), std::vector<std::string>{expected});
    }
    test_folder folder;
    const fs::path dir = folder.path();
};

// As any program makes a file: 0666 less the umask, whatever the umask is.
TEST_F(whole_file_write, makes_a_new_file_with_the_mode_the_umask_leaves) {
    for (const auto& [mask, mode] : {std::pair{027, 0640}, std::pair{002, 0664}}) {
        const fs::path file = dir / ("new-" + std::to_string(mode) + ".map");
        const mode_t saved = umask(mask);
        std::string why;
        const bool written = whole_file::write(file.string(), "width=3\n", why);
        umask(saved);
        ASSERT_TRUE(written) << why;
        EXPECT_EQ(read(file), "width=3\n");
        EXPECT_EQ(mode_of(file), static_cast<fs::perms>(mode)) << "umask " << mask;
    }
    EXPECT_EQ(files_under(dir), (std::vector<std::string>{"new-416.map", "new-436.map"}));
}

// The permissions stay, but no rewrite may hand out a set-user-id or set-group-id file.
TEST_F(whole_file_write, replaces_an_old_file_and_keeps_its_permissions_but_no_set_id_bit) {
    put(dir / "old.map", "a much longer text than the new one\n");
    chmod((dir / "old.map").c_str(), 06750);
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "old.map").string(), "new\n", why)) << why;
    EXPECT_EQ(read(dir / "old.map"), "new\n");
    EXPECT_EQ(mode_of(dir / "old.map"), static_cast<fs::perms>(0750));
    expect_only("old.map");
}

// Root rewriting a user's private file: it stays the user's, or its owner could no longer read
// it.
TEST_F(whole_file_write, a_file_of_another_user_keeps_its_owner_and_group) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    put(dir / "theirs.map", "old\n");
    ASSERT_EQ(chown((dir / "theirs.map").c_str(), 65534, 65534), 0);
    chmod((dir / "theirs.map").c_str(), 0600);
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "theirs.map").string(), "new\n", why)) << why;
    struct stat seen {};
    ASSERT_EQ(stat((dir / "theirs.map").c_str(), &seen), 0);
    EXPECT_EQ(seen.st_uid, 65534u);
    EXPECT_EQ(seen.st_gid, 65534u);
    EXPECT_EQ(seen.st_mode & 07777, 0600u);
}

// The player's folder holds links to installed files that are not theirs. A link is followed
// only to a file within the folder written into; any other is itself replaced.
struct link_case {
    const char* name;
    const char* leads_to;  // the link's text; "@" stands for the test's folder
    const char* file;      // what the link leads to, under the test's folder
    bool followed;
};

void PrintTo(const link_case& c, std::ostream* out) {
    *out << c.name;
}

class whole_file_link : public whole_file_write, public testing::WithParamInterface<link_case> {};

TEST_P(whole_file_link, is_followed_only_to_a_file_in_the_folder) {
    fs::create_directories(dir / "player/drafts");
    fs::create_directories(dir / "installed");
    put(dir / "player/own.map", "old\n");
    put(dir / "player/drafts/draft.map", "old\n");
    put(dir / "installed/level1.map", "old\n");
    std::string leads_to = GetParam().leads_to;
    if (leads_to[0] == '@') {
        leads_to = dir.string() + leads_to.substr(1);
    }
    fs::create_symlink(leads_to, dir / "player/level1.map");
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "player/level1.map").string(), "new\n", why)) << why;
    EXPECT_EQ(read(dir / "player/level1.map"), "new\n");
    EXPECT_EQ(fs::is_symlink(dir / "player/level1.map"), GetParam().followed);
    if (fs::exists(dir / GetParam().file)) {
        EXPECT_EQ(read(dir / GetParam().file), GetParam().followed ? "new\n" : "old\n");
    }
    const std::vector<std::string> left = files_under(dir / "player");
    for (const std::string& name : left) {
        EXPECT_EQ(name.find(".heftman-"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    links, whole_file_link,
    testing::Values(
        link_case{"to_a_file_beside_it", "own.map", "player/own.map", true},
        link_case{"to_a_file_below_it", "drafts/draft.map", "player/drafts/draft.map", true},
        link_case{"out_and_back_in", "../player/own.map", "player/own.map", true},
        link_case{"to_an_installed_file", "../installed/level1.map", "installed/level1.map", false},
        link_case{"absolute_to_an_installed_file", "@/installed/level1.map", "installed/level1.map",
                  false},
        link_case{"leading_nowhere", "gone.map", "player/gone.map", false}),
    [](const testing::TestParamInfo<link_case>& param) { return std::string(param.param.name); });

struct refusal {
    const char* name;
    std::string target;  // relative to the test's folder unless absolute
    const char* reason;
};

void PrintTo(const refusal& r, std::ostream* out) {
    *out << r.name;
}

class whole_file_refusal : public whole_file_write, public testing::WithParamInterface<refusal> {};

TEST_P(whole_file_refusal, says_which_file_and_why_and_leaves_nothing) {
    fs::create_directory(dir / "folder");
    const fs::path target = fs::path(GetParam().target).is_absolute() ? fs::path(GetParam().target)
                                                                      : dir / GetParam().target;
    std::string why;
    EXPECT_FALSE(whole_file::write(target.string(), "width=3\n", why));
    EXPECT_EQ(why, target.string() + ": " + GetParam().reason);
    expect_only("folder");
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

INSTANTIATE_TEST_SUITE_P(
    targets, whole_file_refusal,
    testing::Values(refusal{"device_that_is_always_full", "/dev/full", "No space left on device"},
                    refusal{"a_folder", "folder", "Is a directory"},
                    refusal{"in_a_missing_folder", "missing/new.map", "No such file or directory"}),
    [](const testing::TestParamInfo<refusal>& param) { return std::string(param.param.name); });

// No program reads the FIFO: the write says so at once instead of waiting for a reader.
TEST_F(whole_file_write, a_fifo_that_no_program_reads_is_refused_at_once) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    auto why = std::make_shared<std::string>();
    auto written = std::make_shared<bool>(true);
    ASSERT_TRUE(ends_within(std::chrono::seconds(2), [=] {
        *written = whole_file::write(fifo.string(), "width=3\n", *why);
    })) << "still waiting for a reader after 2 s";
    EXPECT_FALSE(*written);
    EXPECT_EQ(*why, fifo.string() + ": a FIFO that no program reads");
}

TEST_F(whole_file_write, a_fifo_that_is_read_gets_the_text) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string why;
    EXPECT_TRUE(whole_file::write(fifo.string(), "width=3\n", why)) << why;
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 8);
    close(reader);
    EXPECT_STREQ(got, "width=3\n");
}

// The temporary file's name is short, so a target of the longest name the system allows, new
// or old, is written as any other.
TEST_F(whole_file_write, a_name_as_long_as_the_system_allows_is_written) {
    const fs::path target = dir / (std::string(251, 'l') + ".map");
    for (const char* text : {"first\n", "second\n"}) {
        std::string why;
        ASSERT_TRUE(whole_file::write(target.string(), text, why)) << why;
        EXPECT_EQ(read(target), text);
    }
    expect_only(target.filename().string());
}

// A killed writer's temporaries are cleared by the next write into the folder; a live
// writer's, and files that only look alike, stay.
TEST_F(whole_file_write, temporaries_of_a_writer_that_is_gone_are_cleared) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    const std::string dead = ".heftman-" + std::to_string(gone) + "-";
    const std::string live = ".heftman-" + std::to_string(getppid()) + "-Ab3dE9";
    put(dir / (dead + "Ab3dE9"), "half a level");
    fs::create_directories(dir / (dead + "xY7wQ2") / "textures");
    put(dir / (dead + "xY7wQ2") / "textures/wall.bmp", "half a set");
    put(dir / live, "being written");
    put(dir / ".heftman-notes", "the player's own");
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "level.map").string(), "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir), (std::vector<std::string>{live, ".heftman-notes", "level.map"}));
}

// A disk that fills up part-way: the old file stays whole and no temporary is left.
class whole_file_full_disk : public whole_file_write,
                             public testing::WithParamInterface<full_disk::way> {};

TEST_P(whole_file_full_disk, keeps_the_old_file_and_leaves_no_temporary) {
    full_disk disk(GetParam(), dir);
    if (!disk.missing().empty()) {
        GTEST_SKIP() << disk.missing();
    }
    put(dir / "level.map", "the old level\n");
    disk.fill(16 * 1024);
    std::string why;
    const bool written =
        whole_file::write((dir / "level.map").string(), std::string(256 * 1024, '0'), why);
    disk.stop();
    EXPECT_FALSE(written);
    EXPECT_EQ(why, (dir / "level.map").string() + ": " + GetParam().reason);
    EXPECT_EQ(read(dir / "level.map"), "the old level\n");
    expect_only("level.map");
}

INSTANTIATE_TEST_SUITE_P(ways, whole_file_full_disk, testing::ValuesIn(full_disk::ways),
                         full_disk::name_of);

}  // namespace
