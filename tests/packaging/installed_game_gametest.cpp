// The installed game: `cmake --install` into a temporary prefix, the tree moved elsewhere, and
// the installed `heftman` launcher started from another folder with a home of its own. It makes
// the player's folder, runs the game there and keeps the player's own settings.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "support/game_run.h"
#include "support/test_folder.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    const fs::path launch = root / "heftman --seed 4";
    std::ofstream(launch) << "#!/bin/sh\nexec '" << (prefix / "bin/heftman").string()
                          << "' --seed 4\n";
    fs::permissions(launch, fs::perms::owner_all);
    const fs::path set = user_dir / "sets/4";
    // The set is made before the game starts: seconds on an idle machine, more on a busy one.
    play_once(nullptr, launch.string(), set, std::chrono::minutes(4));
    for (int n = 1; n <= 11; ++n) {
        EXPECT_TRUE(fs::is_regular_file(set / ("level" + std::to_string(n) + ".map"))) << n;
    }
    EXPECT_TRUE(fs::exists(set / "textures/guy.bmp"));
    EXPECT_TRUE(fs::is_regular_file(set / "set-complete"));
    EXPECT_EQ(read(set / "config.cfg"), edited);
}

}  // namespace
