// The installed game: `cmake --install` into a temporary prefix, the tree moved elsewhere, and
// the installed `heftman` launcher started from another folder with a home of its own. It makes
// the player's folder, runs the game there and keeps the player's own settings.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/game_run.h"
#include "support/test_folder.h"
#include "support/tool_run.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many lines of `text` read `line` exactly.
int count_in(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string each; std::getline(lines, each);) {
        count += each == line;
    }
    return count;
}

class installed_game : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        // Installed in one place and moved to a path with a blank: the launcher must find the
        // game and its data from where it lies, and quote its paths.
        const fs::path staged = root / "staged";
        const std::string install = "cmake --install '" + std::string(HEFTMAN_BUILD_DIR) +
                                    "' --prefix '" + staged.string() + "' >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0) << install;
        prefix = root / "moved prefix";
        fs::rename(staged, prefix);
        home = root / "home";
        fs::create_directories(home);
        user_dir = home / ".local/share/heftman";
    }

    // One start of the installed game from the run's own folder, quit from the menu with Esc;
    // XDG_DATA_HOME is unset unless `data_home` is given. `program` (the launcher unless given)
    // runs the game in `game_dir` (the player's folder unless given) within `timeout`, on
    // `server` when given, else on a screen of its own.
    void play_once(const char* data_home = nullptr, const std::string& program = {},
                   const fs::path& game_dir = {},
                   game_run::duration timeout = game_run::default_timeout,
                   xvfb_server* server = nullptr) {
        std::unique_ptr<game_run> own_run =
            server ? std::make_unique<game_run>(*server) : std::make_unique<game_run>();
        game_run& run = *own_run;
        const std::string home_text = home.string();
        run.start_program(program.empty() ? (prefix / "bin/heftman").string() : program,
                          {{"HOME", home_text.c_str()}, {"XDG_DATA_HOME", data_home}});
        const fs::path log = (game_dir.empty() ? user_dir : game_dir) / "log.txt";
        EXPECT_TRUE(run.wait_until(
            [&] { return read(log).find("Running menu\n") != std::string::npos; }, timeout))
            << "log: " << read(log) << "\nerrors: " << run.errors();
        const std::optional<game_run::ending> end =
            run.escape_until_exit(std::chrono::milliseconds(50), 20);
        ASSERT_TRUE(end) << "the game did not quit";
        EXPECT_FALSE(end->signalled);
        EXPECT_EQ(end->status, 0) << run.errors();
        EXPECT_FALSE(fs::exists(fs::path(run.dir()) / "log.txt")) << "log written in the cwd";
    }

    // A script in the run's folder that starts the installed launcher with `arguments` (each
    // quoted, no quote within), for play_once.
    std::string launcher_with(const std::vector<std::string>& arguments) const {
        static int made = 0;
        const fs::path script = root / ("heftman-" + std::to_string(++made));
        std::ofstream out(script);
        out << "#!/bin/sh\nexec '" << (prefix / "bin/heftman").string() << "'";
        for (const std::string& argument : arguments) {
            out << " '" << argument << "'";
        }
        out << "\n";
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    test_folder folder;
    const fs::path root = folder.path();
    fs::path prefix;
    fs::path home;
    fs::path user_dir;
};

TEST_F(installed_game, makes_the_player_folder_and_quits_with_status_0) {
    play_once();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user_dir / "config.cfg")));
    for (const char* linked : {"level1.map", "level11.map", "textures", "courier.dat"}) {
        EXPECT_TRUE(fs::is_symlink(user_dir / linked)) << linked;
        EXPECT_TRUE(fs::exists(user_dir / linked)) << linked;
    }
}

TEST_F(installed_game, second_start_keeps_the_config_the_player_edited) {
    play_once();
    const fs::path config = user_dir / "config.cfg";
    const std::string edited = read(config) + "\n# the player's own\n[debug]\ndebuglevel=0\n";
    std::ofstream(config, std::ios::binary | std::ios::trunc) << edited;
    play_once();
    EXPECT_EQ(read(config), edited);
}

// The "width" and "height" of the [screen] section of `config`, 0 where missing.
std::pair<int, int> window_size(const std::string& config) {
    const std::size_t screen = config.find("[screen]");
    const auto value = [&](const std::string& key) {
        const std::size_t at = config.find("\n" + key + " = ", screen);
        return at == std::string::npos ? 0 : std::atoi(config.c_str() + at + key.size() + 4);
    };
    return screen == std::string::npos ? std::pair{0, 0}
                                       : std::pair{value("width"), value("height")};
}

// On a 4K desktop the shipped 800 x 600 would be a stamp: the first start sizes the window to
// the desktop, and a size the player set afterwards is kept.
TEST_F(installed_game, first_start_fits_the_window_to_a_large_desktop_once) {
    xvfb_server desktop(3840, 2160);
    play_once(nullptr, {}, {}, std::chrono::minutes(2), &desktop);
    const fs::path config = user_dir / "config.cfg";
    const auto [width, height] = window_size(read(config));
    EXPECT_GE(width, 1920);
    EXPECT_GE(height, 1440);
    EXPECT_LE(height, 2160 * 2 / 3);
    EXPECT_EQ(width * 3, height * 4) << "not 4:3";

    std::string edited = read(config);
    edited.replace(edited.find("width = "), std::to_string(width).size() + 8, "width = 1000");
    edited.replace(edited.find("height = "), std::to_string(height).size() + 9, "height = 750");
    std::ofstream(config, std::ios::binary | std::ios::trunc) << edited;
    play_once(nullptr, {}, {}, std::chrono::minutes(2), &desktop);
    EXPECT_EQ(read(config), edited);
}

// A desktop too small for a larger window keeps the shipped 800 x 600.
TEST_F(installed_game, first_start_on_a_small_desktop_keeps_the_shipped_size) {
    xvfb_server desktop(1024, 768);
    play_once(nullptr, {}, {}, game_run::default_timeout, &desktop);
    EXPECT_EQ(window_size(read(user_dir / "config.cfg")), (std::pair{800, 600}));
}

// An upgrade that takes a level away leaves no dangling link; one that adds a level links it.
TEST_F(installed_game, links_follow_the_installed_levels) {
    play_once();
    fs::rename(prefix / "share/heftman/level11.map", prefix / "share/heftman/level12.map");
    play_once();
    EXPECT_FALSE(fs::is_symlink(user_dir / "level11.map"));
    EXPECT_TRUE(fs::exists(user_dir / "level12.map"));
}

TEST_F(installed_game, player_folder_follows_an_absolute_xdg_data_home) {
    const fs::path data_home = root / "data home";
    user_dir = data_home / "heftman";
    play_once(data_home.c_str());
    EXPECT_TRUE(fs::is_regular_file(user_dir / "config.cfg"));
    EXPECT_FALSE(fs::exists(home / ".local/share/heftman"));
}

// A relative XDG_DATA_HOME is to be ignored: it would depend on the folder the game starts in.
TEST_F(installed_game, relative_xdg_data_home_is_ignored) {
    play_once("relative/data");
    EXPECT_TRUE(fs::is_regular_file(user_dir / "config.cfg"));
}

// heftman --seed N makes eleven levels once, in the player's folder, and runs the game there with
// the player's own settings.
TEST_F(installed_game, seed_plays_a_generated_set_in_the_player_folder) {
    play_once();
    const fs::path config = user_dir / "config.cfg";
    const std::string edited = read(config) + "\n# the player's own\n";
    std::ofstream(config, std::ios::binary | std::ios::trunc) << edited;
    const fs::path set = user_dir / "sets/4";
    // The set is made before the game starts: seconds on an idle machine, more on a busy one.
    play_once(nullptr, launcher_with({"--seed", "4"}), set, std::chrono::minutes(4));
    for (int n = 1; n <= 11; ++n) {
        EXPECT_TRUE(fs::is_regular_file(set / ("level" + std::to_string(n) + ".map"))) << n;
    }
    EXPECT_TRUE(fs::exists(set / "textures/guy.bmp"));
    EXPECT_TRUE(fs::is_regular_file(set / "set-complete"));
    // The player's own, with the set's length first in [game].
    std::string with_length = edited;
    with_length.replace(with_length.find("[game]\n"), 7, "[game]\nlevels = 11\n");
    EXPECT_EQ(read(set / "config.cfg"), with_length);
}

// The shipped set goes on where the last start left it, and --restart starts it over.
TEST_F(installed_game, the_next_start_resumes_at_the_level_kept_and_restart_starts_over) {
    play_once();
    std::ofstream(user_dir / "progress.txt") << "5\n";
    play_once();
    EXPECT_NE(read(user_dir / "log.txt").find("\nResuming at level5\n"), std::string::npos)
        << read(user_dir / "log.txt");
    play_once(nullptr, launcher_with({"--restart"}));
    EXPECT_EQ(read(user_dir / "log.txt").find("Resuming"), std::string::npos);
    EXPECT_FALSE(fs::exists(user_dir / "progress.txt"));
}

// A folder with nothing but one level of the player's own: the set ends after it and the menu
// comes back, with no box about a second level; the next start begins the finished set again.
// The player's folder of the shipped set keeps its links and gets no progress.
TEST_F(installed_game, own_levels_folder_plays_its_one_level_and_ends_there) {
    const fs::path mine = root / "my levels";
    fs::create_directories(mine);
    std::ofstream(mine / "level1.map") << "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
                                          "start_x=1\nstart_y=1\nwin_x=2\nwin_y=1\n"
                                          "width=4\nheight=3\ndata=111110011111\n";
    game_run run;
    run.start_program((prefix / "bin/heftman").string(),
                      {{"HOME", home.c_str()}, {"XDG_DATA_HOME", nullptr}},
                      {"--levels", mine.string()});
    fs::path set;
    const auto log = [&] { return set.empty() ? std::string() : read(set / "log.txt"); };
    ASSERT_TRUE(run.wait_until([&] {
        std::error_code not_yet;
        for (const auto& entry : fs::directory_iterator(user_dir / "sets", not_yet)) {
            set = entry.path();
        }
        return log().find("Running menu\n") != std::string::npos;
    })) << run.errors();
    EXPECT_NE(run.output().find("there is no level2.map"), std::string::npos) << run.output();
    const auto press = [&](const char* keysym, const std::function<bool()>& effect) {
        return run.press_until(keysym, std::chrono::milliseconds(50), effect, 3,
                               std::chrono::milliseconds(10000));
    };
    ASSERT_TRUE(press("Return", [&] { return log().find("Level Loaded\n") != std::string::npos; }));
    ASSERT_TRUE(press("Left", [&] { return read(set / "progress.txt") == "2\n"; }));
    // Play after the last level starts nothing.
    ASSERT_TRUE(press("Return", [&] { return count_in(log(), "Starting game") == 2; }));
    const std::optional<game_run::ending> end =
        run.escape_until_exit(std::chrono::milliseconds(50), 20);
    ASSERT_TRUE(end) << "the game did not quit";
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(count_in(log(), "Loading level1"), 1) << log();
    EXPECT_EQ(log().find("Loading level2"), std::string::npos) << log();
    EXPECT_EQ(run.messages(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_symlink(user_dir / "level1.map"));
    EXPECT_FALSE(fs::exists(user_dir / "progress.txt"));

    play_once(nullptr, launcher_with({"--levels", mine.string()}), set);
    EXPECT_NE(log().find("\nSet was finished: starting again at level1\n"), std::string::npos)
        << log();
}

// The installed level tool, far from any source tree, loads a level in a folder of its own with
// the installed game's pictures.
TEST_F(installed_game, level_tool_loads_an_own_level_with_the_installed_pictures) {
    const fs::path mine = root / "my levels";
    fs::create_directories(mine);
    const std::string level = (mine / "level1.map").string();
    std::ofstream(level) << "texture=textures/wall.bmp\ntexture2=textures/block.bmp\n"
                            "start_x=1\nstart_y=1\nwin_x=2\nwin_y=1\n"
                            "width=4\nheight=3\ndata=111110011111\n";
    const std::string tool = "'" + (prefix / "bin/heftman-level").string() + "'";
    const tool_result checked = run_tool_program("check '" + level + "'", tool);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out, level + ": ok 4x3 start 2,1 door 1,1\n");
    const tool_result solved = run_tool_program("solve '" + level + "'", tool);
    EXPECT_EQ(solved.status, 0) << solved.out;
    EXPECT_EQ(solved.out.rfind("solution L\n", 0), 0) << solved.out;
}

}  // namespace
