// A file is replaced whole or not at all: a failed write, flush or rename leaves the target as
// it was and no temporary file beside it, and says which file and why. A write changes nothing
// outside the folder it goes into, and leaves no temporary behind, even from a killed writer.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "platform/temporary_paths.h"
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
    // Owner and group each of another, or only one of the two.
    for (const auto& [owner, group] :
         {std::pair<uid_t, gid_t>{65534, 65534}, std::pair<uid_t, gid_t>{0, 65534},
          std::pair<uid_t, gid_t>{65534, 0}}) {
        const fs::path file =
            dir / ("theirs-" + std::to_string(owner) + "-" + std::to_string(group) + ".map");
        put(file, "old\n");
        ASSERT_EQ(chown(file.c_str(), owner, group), 0);
        chmod(file.c_str(), 0600);
        std::string why;
        ASSERT_TRUE(whole_file::write(file.string(), "new\n", why)) << why;
        struct stat seen {};
        ASSERT_EQ(stat(file.c_str(), &seen), 0);
        EXPECT_EQ(seen.st_uid, owner) << file;
        EXPECT_EQ(seen.st_gid, group) << file;
        EXPECT_EQ(seen.st_mode & 07777, 0600u) << file;
    }
}

// A user rewriting a file of another user's in a group they share, as in a folder kept by a
// group: the file becomes theirs, since no user may give a file away, and keeps its group.
TEST_F(whole_file_write, a_file_of_another_user_in_a_shared_group_keeps_its_group) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "writing as another user needs root";
    }
    constexpr uid_t writer = 65534;
    constexpr gid_t shared = 100;
    fs::permissions(dir, fs::perms::all);
    const fs::path file = dir / "shared.map";
    put(file, "old\n");
    ASSERT_EQ(chown(file.c_str(), 0, shared), 0);
    chmod(file.c_str(), 0660);
    const pid_t pid = fork();
    if (pid == 0) {
        const gid_t groups[] = {shared};
        std::string why;
        _exit(setgroups(1, groups) == 0 && setgid(writer) == 0 && setuid(writer) == 0 &&
                      whole_file::write(file.string(), "new\n", why)
                  ? 0
                  : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(file), "new\n");
    struct stat seen {};
    ASSERT_EQ(stat(file.c_str(), &seen), 0);
    EXPECT_EQ(seen.st_uid, writer);
    EXPECT_EQ(seen.st_gid, shared);
    EXPECT_EQ(seen.st_mode & 07777, 0660u);
}

// What a check says before a long piece of work, as the user who will write: a folder they may
// write in but not search is refused, as the write would be, and one they may do both in is not.
TEST_F(whole_file_write, a_check_as_a_user_refuses_a_folder_they_cannot_search) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "checking as another user needs root";
    }
    constexpr uid_t user = 65534;
    fs::permissions(dir, fs::perms::all);
    const struct {
        const char* folder;
        mode_t mode;
        bool checked;
    } cases[] = {
        {"writable", 0700, true}, {"not_searchable", 0600, false}, {"not_writable", 0500, false}};
    for (const auto& c : cases) {
        const fs::path place = dir / c.folder;
        fs::create_directory(place);
        ASSERT_EQ(chown(place.c_str(), user, user), 0);
        chmod(place.c_str(), c.mode);
        const pid_t pid = fork();
        if (pid == 0) {
            std::string why;
            _exit(setgid(user) == 0 && setuid(user) == 0
                      ? whole_file::check((place / "new.map").string(), why) ? 0 : 1
                      : 2);
        }
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.folder;
        EXPECT_EQ(WEXITSTATUS(status), c.checked ? 0 : 1) << c.folder;
    }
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
    fs::create_directories(dir / "player2");
    put(dir / "player/own.map", "old\n");
    put(dir / "player2/own.map", "old\n");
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
        link_case{"leading_nowhere", "gone.map", "player/gone.map", false},
        // Another player's folder, whose path begins with this folder's.
        link_case{"to_a_folder_that_shares_the_start_of_its_name", "../player2/own.map",
                  "player2/own.map", false},
        link_case{"absolute_to_a_folder_that_shares_the_start_of_its_name", "@/player2/own.map",
                  "player2/own.map", false}),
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

// A writer in a process of its own that makes a temporary file and a temporary folder with a
// file in it, and then ends, with them left as a killed writer leaves them, or holds them until
// it is killed. `renamed` (when not empty) is the name its file is then given, which keeps the
// lock: a writer whose process number means nothing here, in another PID namespace or on another
// machine. `user` (when not 0) is the user it runs as.
class other_writer {
  public:
    other_writer(const fs::path& dir, bool stays, const std::string& renamed = "", uid_t user = 0) {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            if (user != 0 && (setgid(user) != 0 || setuid(user) != 0)) {
                _exit(2);
            }
            std::string file;
            std::string folder;
            int fd = -1;
            if (!temporary_paths::make_file(dir.string(), file, fd) ||
                !temporary_paths::make_folder(dir.string(), folder)) {
                _exit(3);
            }
            put(fs::path(folder) / "wall.bmp", "half a set");
            close(fd);
            if (!renamed.empty() && rename(file.c_str(), (dir / renamed).c_str()) != 0) {
                _exit(4);
            }
            const std::string made = fs::path(file).filename().string();
            if (write(ready[1], made.data(), made.size()) != static_cast<ssize_t>(made.size())) {
                _exit(5);
            }
            close(ready[1]);
            while (stays) {
                pause();
            }
            _exit(0);
        }
        close(ready[1]);
        char name[64] = {};
        made_ok = ::read(ready[0], name, sizeof name - 1) > 0;
        file_name = name;
        close(ready[0]);
        if (!stays) {
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~other_writer() { stop(); }
    other_writer(const other_writer&) = delete;
    other_writer& operator=(const other_writer&) = delete;

    // Kill the writer, as SIGKILL or a power cut would end it.
    void stop() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    // The start of the names of its temporaries: ".heftman-PID-".
    std::string prefix() const { return file_name.substr(0, file_name.rfind('-') + 1); }

    bool made_ok = false;
    std::string file_name;

  private:
    pid_t pid = -1;
};

// `paths` without those that begin with `prefix` or are `gone`, with `added`, sorted.
std::vector<std::string> without(std::vector<std::string> paths, const std::string& prefix,
                                 const std::string& gone, const std::string& added = "") {
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const std::string& path) {
                                   return path.rfind(prefix, 0) == 0 || path == gone;
                               }),
                paths.end());
    if (!added.empty()) {
        paths.push_back(added);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The temporaries of a writer that is gone are cleared by the next write into the folder; a
// live writer's stay, whatever its process number, and so does whatever only looks like a
// temporary: a folder of the very pattern without the mark, and names that differ by a letter,
// one letter more or less, or a digit too many.
TEST_F(whole_file_write, temporaries_no_live_writer_holds_are_cleared_and_nothing_else) {
    const other_writer gone(dir, false);
    ASSERT_TRUE(gone.made_ok);
    const std::string elsewhere = ".heftman-2147483647-Ab3dE9";
    other_writer live(dir, true, elsewhere);
    ASSERT_TRUE(live.made_ok);
    fs::create_directories(dir / ".heftman-2024-backup" / "textures");
    put(dir / ".heftman-2024-backup" / "textures/wall.bmp", "the player's own");
    put(dir / ".heftman-2024-backup" / "notes.txt", "the player's own");
    for (const char* look_alike :
         {".heftman-notes", ".heftman-2024-backup.txt", ".heftman-2024-back_p", ".heftman--backup",
          ".heftman-20x4-backup", "heftman-2024-backup", ".heftman-2024-backups",
          ".heftman-2024-backu", ".heftman-12345678901-backup"}) {
        put(dir / look_alike, "the player's own");
    }
    // Of the very pattern, and no writer holds it: one that an older program left.
    const std::string unheld = ".heftman-2024-Zz9yX8";
    put(dir / unheld, "half a level");
    const std::vector<std::string> before = files_under(dir);
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "level.map").string(), "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir), without(before, gone.prefix(), unheld, "level.map"));
    // Once the live writer is killed, the next write clears what it left.
    live.stop();
    ASSERT_TRUE(whole_file::write((dir / "level.map").string(), "width=4\n", why)) << why;
    EXPECT_EQ(files_under(dir), without(without(before, gone.prefix(), unheld, "level.map"),
                                        live.prefix(), elsewhere));
}

// A writer running as another user, whose process this one may not signal: its temporaries stay
// while it runs, and go once it is killed.
TEST_F(whole_file_write, a_live_temporary_of_another_user_stays) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running a writer as another user needs root";
    }
    fs::permissions(dir, fs::perms::all);
    other_writer theirs(dir, true, "", 65534);
    ASSERT_TRUE(theirs.made_ok);
    const std::vector<std::string> before = files_under(dir);
    std::string why;
    ASSERT_TRUE(whole_file::write((dir / "level.map").string(), "width=3\n", why)) << why;
    EXPECT_EQ(files_under(dir), without(before, "-", "", "level.map"));
    theirs.stop();
    ASSERT_TRUE(whole_file::write((dir / "level.map").string(), "width=4\n", why)) << why;
    EXPECT_EQ(files_under(dir), std::vector<std::string>{"level.map"});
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
