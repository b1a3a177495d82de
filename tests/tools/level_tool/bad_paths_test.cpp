// Every command of the level tool on a path that is no readable level file: status 2, the path
// and the reason in the message, and an end within two seconds (a FIFO without a writer or
// /dev/zero must not hold it). Then writes that fail: status 2, the target as it was, and no
// temporary file left.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/plain_file.h"
#include "support/full_disk.h"
#include "support/test_folder.h"
#include "support/bounded_call.h"
#include "support/grid_level.h"
#include "support/tool_run.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string data_dir = std::string(HEFTMAN_SOURCE_DIR) + "/data";

// A folder of the test's own.
class level_tool_files : public testing::Test {
  protected:
    std::vector<std::string> listing() const { return files_under(dir); }
    test_folder folder;
    const fs::path dir = folder.path();
};

struct bad_path {
    const char* name;
    // Makes `file` bad, and gives the path the tool is to name.
    std::string (*make)(const fs::path& file);
    const char* reason;
};

void PrintTo(const bad_path& b, std::ostream* out) {
    *out << b.name;
}

const bad_path bad_paths[] = {
    {"folder",
     [](const fs::path& file) {
         fs::create_directory(file);
         return file.string();
     },
     "Is a directory"},
    {"fifo",
     [](const fs::path& file) {
         mkfifo(file.c_str(), 0644);
         return file.string();
     },
     "a FIFO, not a regular file"},
    {"endless_device",
     [](const fs::path& file) {
         fs::create_symlink("/dev/zero", file);
         return file.string();
     },
     "a device, not a regular file"},
    // As a file listed, then removed before it is read.
    {"removed",
     [](const fs::path& file) {
         std::ofstream(file) << "width=1\n";
         fs::remove(file);
         return file.string();
     },
     "No such file or directory"},
    {"too_large",
     [](const fs::path& file) {
         std::ofstream{file};
         fs::resize_file(file, plain_file::size_limit + 1);
         return file.string();
     },
     "68157441 bytes, larger than any level, picture or font can be (65 MiB)"},
};

struct command_case {
    const char* name;
    // The arguments, with a bad path made by `bad` in the folder `dir`; `named` is set to the
    // path the message is to name.
    std::vector<std::string> (*args)(const bad_path& bad, const fs::path& dir, std::string& named);
    const char* prefix;  // what the message begins with
};

void PrintTo(const command_case& c, std::ostream* out) {
    *out << c.name;
}

template <const char* command>
std::vector<std::string> on_level(const bad_path& bad, const fs::path& dir, std::string& named) {
    named = bad.make(dir / "level.map");
    std::vector<std::string> args{command, named};
    if (std::string(command) == "play") {
        args.push_back("LR");
    }
    return args;
}

constexpr char check[] = "check";
constexpr char show[] = "show";
constexpr char play[] = "play";
constexpr char solve[] = "solve";
constexpr char rate[] = "rate";
constexpr char export_[] = "export";

const command_case commands[] = {
    {"check", on_level<check>, "heftman-level: "},
    {"show", on_level<show>, "heftman-level: "},
    {"play", on_level<play>, "heftman-level: "},
    {"solve", on_level<solve>, "heftman-level: "},
    {"rate", on_level<rate>, "heftman-level: "},
    {"import",
     [](const bad_path& bad, const fs::path& dir, std::string& named) {
         named = bad.make(dir / "level.txt");
         return std::vector<std::string>{"import", named, "-o", (dir / "set").string()};
     },
     "heftman-level: "},
    {"export", on_level<export_>, "heftman-level: "},
    // The game's font in the data folder, which the set copies; it is looked at before the
    // search.
    {"generate_set",
     [](const bad_path& bad, const fs::path& dir, std::string& named) {
         const fs::path data = dir / "data";
         fs::create_directories(data / "textures");
         fs::copy(data_dir + "/config.cfg", data / "config.cfg");
         named = bad.make(data / "courier.dat");
         return std::vector<std::string>{"generate-set",         "--seed", "1",          "-o",
                                         (dir / "set").string(), "--data", data.string()};
     },
     "heftman-level generate-set: "},
};

using bad_path_row = std::tuple<command_case, bad_path>;

class level_tool_bad_path : public level_tool_files,
                            public testing::WithParamInterface<bad_path_row> {};

TEST_P(level_tool_bad_path, ends_at_once_with_status_2_naming_the_path_and_why) {
    const command_case& command = std::get<0>(GetParam());
    const bad_path& bad = std::get<1>(GetParam());
    std::string named;
    const std::vector<std::string> args = command.args(bad, dir, named);
    auto result = std::make_shared<tool_result>();
    ASSERT_TRUE(ends_within(std::chrono::seconds(2), [args, result] { *result = run_tool(args); }))
        << "still running after 2 s";
    EXPECT_EQ(result->status, 2);
    EXPECT_EQ(result->out, "");
    if (std::string(command.name) == "generate_set" && std::string(bad.name) == "removed") {
        // A data folder without its font is no data folder.
        EXPECT_EQ(result->err, std::string(command.prefix) + "no game data (config.cfg, " +
                                   "courier.dat, textures/) in " + (dir / "data").string() +
                                   "; name the game's data folder with --data\n");
    } else {
        EXPECT_EQ(result->err, command.prefix + named + ": " + bad.reason + "\n");
    }
    EXPECT_FALSE(fs::exists(dir / "set"));
}

INSTANTIATE_TEST_SUITE_P(table, level_tool_bad_path,
                         testing::Combine(testing::ValuesIn(commands),
                                          testing::ValuesIn(bad_paths)),
                         [](const testing::TestParamInfo<bad_path_row>& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// Among good files, one bad path makes check end with 2, and the others are still checked.
TEST_F(level_tool_files, check_goes_on_past_a_bad_path_and_ends_with_2) {
    const std::string good = test_file("tools/fixtures/play.map");
    const tool_result result = run_tool({"check", dir.string(), good});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "heftman-level: " + dir.string() + ": Is a directory\n");
    EXPECT_EQ(result.out, good + ": ok 5x3 start 4,1 door 0,0\n");
}

// A picture that is no regular file fails the level with code 2, and check says why, at once.
TEST_F(level_tool_files, a_picture_that_is_a_fifo_is_named_with_the_reason) {
    ASSERT_EQ(mkfifo((dir / "wall.png").c_str(), 0644), 0);
    fs::copy(test_file("level/fixtures/block.bmp"), dir / "block.bmp");
    std::ofstream(dir / "level.map") << "texture=block.bmp\ntexture2=wall.png\nwidth=1\n"
                                        "height=1\ndata=0\n";
    const std::string level = (dir / "level.map").string();
    auto result = std::make_shared<tool_result>();
    ASSERT_TRUE(ends_within(std::chrono::seconds(2), [level, result] {
        *result = run_tool({"check", level});
    })) << "still running after 2 s";
    EXPECT_EQ(result->status, 1);
    EXPECT_EQ(result->out, level +
                               ": error 2: the bitmap named by \"texture\" or \"texture2\" "
                               "cannot be loaded, or no texture can be made from it (wall.png: a "
                               "FIFO, not a regular file)\n");
}

// The built program as a user without the right to read the file (the tests run as root, who
// may read anything).
TEST_F(level_tool_files, a_file_without_the_right_to_read_is_refused) {
    const fs::path level = dir / "level.map";
    fs::copy(test_file("tools/fixtures/play.map"), level);
    fs::permissions(level, fs::perms::none);
    fs::permissions(dir, static_cast<fs::perms>(0755));
    if (getuid() != 0) {
        GTEST_SKIP() << "dropping to another user needs root";
    }
    for (const char* command : {"check", "show", "solve"}) {
        const std::string line = std::string(
                                     "setpriv --reuid=65534 --regid=65534 --clear-groups "
                                     "timeout -s KILL 2 ") +
                                 HEFTMAN_LEVEL_TOOL + " " + command + " '" + level.string() +
                                 "' 2>&1";
        FILE* pipe = popen(line.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
        }
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command << ": " << out;
        EXPECT_EQ(out, "heftman-level: " + level.string() + ": Permission denied\n") << command;
    }
}

// generate -o: a device that is always full, a folder, a disk that fills up. The old level
// stays, and nothing else is left beside it.
TEST_F(level_tool_files, generate_to_a_full_device_or_a_folder_fails_with_2) {
    fs::create_directory(dir / "folder");
    const struct {
        std::string target;
        std::string reason;
    } cases[] = {{"/dev/full", "No space left on device"},
                 {(dir / "folder").string(), "Is a directory"}};
    for (const auto& c : cases) {
        const tool_result result =
            run_tool({"generate", "--seed", "1", "--moves", "5", "-o", c.target});
        EXPECT_EQ(result.status, 2) << c.target;
        EXPECT_EQ(result.err, "heftman-level generate: " + c.target + ": " + c.reason + "\n");
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"folder"});
}

class level_tool_full_disk : public level_tool_files,
                             public testing::WithParamInterface<full_disk::way> {};

TEST_P(level_tool_full_disk, generate_keeps_the_old_level) {
    full_disk disk(GetParam(), dir);
    if (!disk.missing().empty()) {
        GTEST_SKIP() << disk.missing();
    }
    const fs::path level = dir / "level.map";
    std::ofstream(level) << "the old level\n";
    disk.fill(0);
    const tool_result result =
        run_tool({"generate", "--seed", "1", "--moves", "5", "-o", level.string()});
    disk.stop();
    EXPECT_EQ(result.status, 2) << result.out;
    EXPECT_EQ(result.err,
              "heftman-level generate: " + level.string() + ": " + GetParam().reason + "\n");
    EXPECT_EQ(read(level), "the old level\n");
    std::vector<std::string> expected = {"level.map"};
    if (GetParam().small_tmpfs) {
        expected.insert(expected.begin(), "filler");
    }
    EXPECT_EQ(listing(), expected);
}

INSTANTIATE_TEST_SUITE_P(ways, level_tool_full_disk, testing::ValuesIn(full_disk::ways),
                         full_disk::name_of);

// A FIFO that no program reads, named as the output: every writer says so at once, with status
// 2, rather than waiting for a reader for ever.
TEST_F(level_tool_files, every_writer_refuses_a_fifo_that_no_program_reads) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::vector<std::vector<std::string>> writers = {
        {"generate", "--seed", "1", "--moves", "5", "-o", fifo},
        {"import", std::string(HEFTMAN_SOURCE_DIR) + "/levels/level1.txt", "-o", fifo},
        {"export", data_dir + "/level1.map", "-o", fifo},
    };
    for (const std::vector<std::string>& args : writers) {
        auto result = std::make_shared<tool_result>();
        ASSERT_TRUE(
            ends_within(std::chrono::seconds(10), [args, result] { *result = run_tool(args); }))
            << args[0] << " still waits for a reader after 10 s";
        EXPECT_EQ(result->status, 2) << args[0];
        EXPECT_EQ(result->err,
                  "heftman-level " + args[0] + ": " + fifo + ": a FIFO that no program reads\n");
    }
}

// The flush to disk or the rename fails, as on a disk that reports an error or a target that is
// a mount point: the write says so, keeps the old file and leaves no temporary. A preloaded
// shim makes the call fail, so no root is needed.
struct failing_call {
    const char* call;
    const char* reason;
};

void PrintTo(const failing_call& f, std::ostream* out) {
    *out << f.call;
}

class level_tool_failing_call : public level_tool_files,
                                public testing::WithParamInterface<failing_call> {};

TEST_P(level_tool_failing_call, keeps_the_old_file_and_says_why) {
    const fs::path picture = dir / "picture.txt";
    std::ofstream(picture) << "the old picture\n";
    setenv("HEFTMAN_FAILING_CALL", GetParam().call, 1);
    setenv("LD_PRELOAD", HEFTMAN_FAILING_CALL_HOOK, 1);
    const tool_result result =
        run_tool_program("export '" + data_dir + "/level1.map' -o '" + picture.string() + "'");
    unsetenv("LD_PRELOAD");
    unsetenv("HEFTMAN_FAILING_CALL");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out,
              "heftman-level export: " + picture.string() + ": " + GetParam().reason + "\n");
    EXPECT_EQ(read(picture), "the old picture\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"picture.txt"});
}

INSTANTIATE_TEST_SUITE_P(calls, level_tool_failing_call,
                         testing::Values(failing_call{"fsync", "Input/output error"},
                                         failing_call{"rename", "Device or resource busy"}),
                         [](const testing::TestParamInfo<failing_call>& param) {
                             return std::string(param.param.call);
                         });

}  // namespace
