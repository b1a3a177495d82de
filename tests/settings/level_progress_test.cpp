// The level reached, kept between runs: what a start makes of the file it finds, the file each
// level start writes, and a folder where nothing can be written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/level_progress.h"
#include "support/log_capture.h"
#include "support/read_only_folder.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;

// Read in binary so that the bytes compared are exactly those written, line end included; a file
// that cannot be opened reads as an empty string.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct resume_case {
    const char* name;
    const char* text;  // null: no file
    int level;
    const char* logged;  // the start of the one line logged; null: none
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const resume_case& c, std::ostream* out) {
    *out << c.name;
}

class level_progress_resume : public testing::TestWithParam<resume_case> {};

// A set of 11 levels.
TEST_P(level_progress_resume, begins_at_the_kept_level_or_at_1_and_says_why) {
    const test_folder folder;
    const std::string path = folder.file(level_progress::file_name);
    if (GetParam().text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // resume() looks for it.
        std::ofstream(path, std::ios::binary) << GetParam().text;
    }
    const log_capture log;
    EXPECT_EQ(level_progress(path, 11).resume(), GetParam().level);
    const lines logged = log.lines();
    if (!GetParam().logged) {
        EXPECT_EQ(logged, lines{});
    } else {
        ASSERT_EQ(logged.size(), 1u);
        // rfind with position 0 can match only at the front, so this tests how the line begins and
        // leaves the rest of its wording free.
        EXPECT_EQ(logged[0].rfind(GetParam().logged, 0), 0u) << logged[0];
    }
}

// The edges of an 11-level set: 11 is the last level and is resumed, 12 is one past it and means
// every level was won, so play starts at 1 again, and 13 fits neither and is ignored. The missing
// file also gives 1, but without a log line, while an empty one is logged as ignored.
INSTANTIATE_TEST_SUITE_P(
    files, level_progress_resume,
    testing::Values(resume_case{"first_start", nullptr, 1, nullptr},
                    resume_case{"kept_level", "9\n", 9, "Resuming at level9"},
                    resume_case{"first_level", "1\n", 1, "Resuming at level1"},
                    resume_case{"last_level", "11", 11, "Resuming at level11"},
                    resume_case{"blanks_around", " 4 \r\n", 4, "Resuming at level4"},
                    resume_case{"finished_set", "12\n", 1, "Set was finished"},
                    resume_case{"zero", "0\n", 1, "Progress file ignored"},
                    resume_case{"past_the_set", "13\n", 1, "Progress file ignored"},
                    resume_case{"negative", "-2\n", 1, "Progress file ignored"},
                    resume_case{"words", "level 3\n", 1, "Progress file ignored"},
                    resume_case{"two_numbers", "3 4\n", 1, "Progress file ignored"},
                    resume_case{"huge", "99999999999999999999\n", 1, "Progress file ignored"},
                    resume_case{"empty", "", 1, "Progress file ignored"},
                    resume_case{"binary", "\x01\xff\n", 1, "Progress file ignored"}),
    [](const auto& test) { return std::string(test.param.name); });

// Opening a FIFO for reading in the ordinary way blocks until a writer comes, and none comes here,
// so a resume() that did so would hang this test. The folder is the second kind of path that
// exists but holds no text to read.
TEST(level_progress, a_progress_file_that_is_no_regular_file_is_ignored_without_waiting) {
    const test_folder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder.file("folder"));
    for (const std::string& path : {fifo, folder.file("folder")}) {
        const log_capture log;
        EXPECT_EQ(level_progress(path, 11).resume(), 1);
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_EQ(log.lines()[0].rfind("Progress file ignored: " + path + ": ", 0), 0u)
            << log.lines()[0];
    }
}

// What one start keeps, the next start resumes; the last level won marks the set as finished,
// and the start after that begins it again.
TEST(level_progress, each_kept_level_replaces_the_last_and_the_next_start_resumes_it) {
    const test_folder folder;
    const std::string path = folder.file(level_progress::file_name);
    level_progress kept(path, 3);
    const log_capture log;
    kept.keep(1);
    kept.keep(2);
    EXPECT_EQ(read(path), "2\n");
    // The progress file is the one file in the folder: keeping a level twice leaves no helper file
    // beside it.
    EXPECT_EQ(files_under(folder.path()), lines{level_progress::file_name});
    EXPECT_EQ(level_progress(path, 3).resume(), 2);
    // In a set of 3 levels, 4 is one past the end and so marks the set as finished. The same file
    // read for a set of 5 names an ordinary level, which is why the last resume() gives 4.
    kept.keep(4);
    EXPECT_EQ(level_progress(path, 3).resume(), 1);
    // A set made longer since it was finished goes on past its old end.
    EXPECT_EQ(level_progress(path, 5).resume(), 4);
    // Three lines for three calls of resume(); the calls of keep() that succeeded added none.
    EXPECT_EQ(log.lines(),
              (lines{"Resuming at level2", "Set was finished: starting again at level1",
                     "Resuming at level4"}));
}

TEST(level_progress, a_read_only_folder_keeps_nothing_and_says_so_once) {
    const test_folder folder;
    const read_only_folder locked(folder.path().string());
    if (!locked.ready()) {
        GTEST_SKIP() << "no read-only bind mount here";
    }
    const std::string path = folder.file(level_progress::file_name);
    level_progress kept(path, 11);
    const log_capture log;
    for (int level = 1; level <= 3; ++level) {
        kept.keep(level);
    }
    // Three failed calls of keep() on one object leave a single line. The log is compared before
    // the resume() below, so nothing that call might write can count here.
    EXPECT_EQ(log.lines(), lines{"Progress not kept: " + path + ": Read-only file system"});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(level_progress(path, 11).resume(), 1);
}

}  // namespace
