// A path that is no readable regular file is refused before a byte is read, with the path and
// the reason, and without blocking on a FIFO or reading a device for ever.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/plain_file.h"
#include "support/bounded_call.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A path to refuse and the text that must follow "path: " in the message.
struct bad_path {
    const char* name;
    std::string path;  // relative to the test's folder unless absolute
    const char* reason;
};

// GoogleTest finds this by the argument's type and shows the name in its output.
void PrintTo(const bad_path& b, std::ostream* out) {
    *out << b.name;
}

class plain_file_refusal : public testing::TestWithParam<bad_path> {
  protected:
    void SetUp() override {
        fs::create_directory(dir / "folder");
        // A fatal failure in SetUp keeps the test body from running, so the FIFO case can't pass
        // for want of a FIFO.
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
        std::ofstream(dir / "huge");
        // Grows the empty file without writing its bytes; one byte over the limit is the smallest
        // size to be refused.
        fs::resize_file(dir / "huge", plain_file::size_limit + 1);
    }
    // Must stay above `dir`: members are initialised in the order they are declared, and `dir` is
    // taken from `folder`.
    test_folder folder;
    const fs::path dir = folder.path();
};

TEST_P(plain_file_refusal, says_which_path_and_why_and_reads_nothing) {
    const fs::path path =
        fs::path(GetParam().path).is_absolute() ? fs::path(GetParam().path) : dir / GetParam().path;
    // Shared pointers, copied into the lambda: a call still blocked when the wait is given up has
    // live objects to write to after the test returns. Each starts with the opposite of what is
    // expected, so a result that was never set fails.
    auto why = std::make_shared<std::string>();
    auto contents = std::make_shared<std::string>("old");
    auto read = std::make_shared<bool>(true);
    auto checked = std::make_shared<bool>(true);
    ASSERT_TRUE(ends_within(std::chrono::seconds(2), [=] {
        *checked = plain_file::check(path.string(), *why);
        *read = plain_file::read(path.string(), *contents, *why);
    })) << "still reading after 2 s";
    EXPECT_FALSE(*checked);
    EXPECT_FALSE(*read);
    // A refused read must also clear what the caller's string held before.
    EXPECT_EQ(*contents, "");
    // Both calls write to the same string, so this is the text after read(); comparing it whole
    // also shows that the second reason replaced the first.
    EXPECT_EQ(*why, path.string() + ": " + GetParam().reason);
}

// The expected size is the limit plus one, 65 * 1024 * 1024 + 1 = 68157441, so a change of
// size_limit needs this text changed too.
INSTANTIATE_TEST_SUITE_P(
    paths, plain_file_refusal,
    testing::Values(bad_path{"folder", "folder", "Is a directory"},
                    bad_path{"fifo", "fifo", "a FIFO, not a regular file"},
                    bad_path{"endless_device", "/dev/zero", "a device, not a regular file"},
                    bad_path{"missing", "gone.map", "No such file or directory"},
                    bad_path{"too_large", "huge",
                             "68157441 bytes, larger than any level, picture or font can be "
                             "(65 MiB)"}),
    [](const testing::TestParamInfo<bad_path>& param) { return std::string(param.param.name); });

TEST(plain_file_read, reads_a_regular_file_whole_and_through_a_link) {
    const test_folder folder;
    const fs::path& dir = folder.path();
    // The explicit length of 18 keeps the zero byte and what follows it; a plain literal would end
    // there. A reader that stops at a zero byte or after one small block fails.
    const std::string text = std::string("width=3\n\0data=111\n", 18) + std::string(100000, '1');
    std::ofstream(dir / "level.map", std::ios::binary) << text;
    // The link's text is relative, so it is resolved from the folder that holds the link, not from
    // the working directory.
    fs::create_symlink("level.map", dir / "link.map");
    for (const char* file : {"level.map", "link.map"}) {
        std::string contents;
        std::string why;
        EXPECT_TRUE(plain_file::read((dir / file).string(), contents, why)) << why;
        EXPECT_EQ(contents, text) << file;
        EXPECT_TRUE(plain_file::check((dir / file).string(), why)) << why;
    }
}

// The limit itself is still a size the readers take: a file of exactly that many bytes is read.
TEST(plain_file_read, a_file_of_exactly_the_size_limit_is_read) {
    const test_folder folder;
    const fs::path file = folder.path() / "largest.bmp";
    // Braces are needed: with round brackets this would declare a stream named `file` and create
    // nothing.
    std::ofstream{file};
    fs::resize_file(file, plain_file::size_limit);
    std::string why;
    EXPECT_TRUE(plain_file::check(file.string(), why)) << why;
    std::string contents;
    EXPECT_TRUE(plain_file::read(file.string(), contents, why)) << why;
    // The full length must arrive; a read that ends early would still have returned some contents.
    EXPECT_EQ(static_cast<long long>(contents.size()), plain_file::size_limit);
}

}  // namespace
