// A file is replaced whole or not at all: a failed write, flush or rename leaves the target as
// it was and no temporary file beside it, and says which file and why.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/whole_file.h"
#include "support/small_disk.h"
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

class whole_file_write : public testing::Test {
  protected:
    // Nothing but `expected` in the folder: no temporary file was left behind.
    void expect_only(const std::string& expected) {
        EXPECT_EQ(files_under(dir), std::vector<std::string>{expected});
    }
    test_folder folder;
    const fs::path dir = folder.path();
};

TEST_F(whole_file_write, makes_a_new_file_readable_as_any_new_file) {
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "new.map").string(), "width=3\n", why)) << why;
    EXPECT_EQ(read(dir / "new.map"), "width=3\n");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(dir / "new.map").permissions(), static_cast<fs::perms>(0666 & ~mask));
    expect_only("new.map");
}

TEST_F(whole_file_write, replaces_an_old_file_and_keeps_its_permissions) {
    put(dir / "old.map", "a much longer text than the new one\n");
    fs::permissions(dir / "old.map", static_cast<fs::perms>(0640));
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "old.map").string(), "new\n", why)) << why;
    EXPECT_EQ(read(dir / "old.map"), "new\n");
    EXPECT_EQ(fs::status(dir / "old.map").permissions(), static_cast<fs::perms>(0640));
    expect_only("old.map");
}

TEST_F(whole_file_write, through_a_link_replaces_the_file_and_keeps_the_link) {
    put(dir / "real.map", "old\n");
    fs::create_symlink("real.map", dir / "link.map");
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "link.map").string(), "new\n", why)) << why;
    EXPECT_TRUE(fs::is_symlink(dir / "link.map"));
    EXPECT_EQ(read(dir / "real.map"), "new\n");
}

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

TEST_F(whole_file_write, a_disk_that_fills_up_keeps_the_old_file) {
    const small_disk disk(dir);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    put(dir / "level.map", "the old level\n");
    std::string why;
    EXPECT_FALSE(
        whole_file::write((dir / "level.map").string(), std::string(256 * 1024, '0'), why));
    EXPECT_EQ(why, (dir / "level.map").string() + ": No space left on device");
    EXPECT_EQ(read(dir / "level.map"), "the old level\n");
    expect_only("level.map");
}

}  // namespace
