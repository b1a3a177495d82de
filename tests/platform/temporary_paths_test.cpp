// A program stopped by SIGINT, SIGTERM or SIGHUP part-way through a write removes its temporary
// files and folders, and then ends as the signal would have ended it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/temporary_paths.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class temporaries_on_a_signal : public testing::TestWithParam<int> {};

TEST_P(temporaries_on_a_signal, are_removed_and_the_signal_ends_the_program) {
    const test_folder folder;
    const fs::path& dir = folder.path();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Half a level, and half a set with a file two folders down.
        temporary_paths::remove_on_stop_signals();
        std::string file;
        std::string set;
        int fd = -1;
        if (!temporary_paths::make_file(dir.string(), file, fd) ||
            !temporary_paths::make_folder(dir.string(), set)) {
            _exit(3);
        }
        fs::create_directories(fs::path(set) / "textures/sky");
        std::ofstream(fs::path(set) / "textures/sky/wall.bmp") << "half a set";
        if (write(ready[1], "r", 1) != 1) {
            _exit(4);
        }
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char byte = 0;
    const bool made = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // The file, and the folder with its mark, its two folders and its file.
    EXPECT_EQ(files_under(dir).size(), made ? 6u : 0u) << "the writer made no temporaries";
    kill(writer, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(made);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "status " << status;
    EXPECT_EQ(files_under(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(signals, temporaries_on_a_signal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
