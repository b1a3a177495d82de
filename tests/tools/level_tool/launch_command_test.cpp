// The launchers' work, in-process: a seed's set made only when its marker is missing, and found
// under one name for every spelling of the number; the player's options held at their edges; a
// set of one's own copied, checked and counted; the set folder's name, as earlier starts named
// it. The installed launcher and ./play run the same code as programs in tests/scripts and
// tests/packaging.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "level_tool/launch_command.h"
#include "level_tool/own_set.h"
#include "level_tool/set_folder.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path data_dir = fs::path(HEFTMAN_SOURCE_DIR) / "data";

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct launched {
    int status;
    std::string out;
    std::string err;
};

class launch_test : public testing::Test {
  protected:
    launch_test() {
        fs::create_directories(player);
        std::ofstream(player / "config.cfg")
            << "[screen]\nwidth = 800\n[game]\nkeep_progress = 1\n";
    }

    // The launcher on the player's arguments, with the folder to play in printed, not played;
    // a seed's set made by a stand-in that notes each seed and writes the marker.
    launched run(std::vector<std::string> arguments) {
        std::vector<std::string> words = {"--data", data_dir.string(), "--player", player.string(),
                                          "--sets", sets.string(),     "--"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status = launch(static_cast<int>(argv.size()), argv.data(), out, err,
                                  [this](const std::string& seed, const fs::path& folder,
                                         const fs::path&, std::ostream&, std::ostream&) {
                                      made.push_back(seed);
                                      fs::create_directories(folder);
                                      std::ofstream(folder / "config.cfg") << "[game]\n";
                                      std::ofstream(folder / set_folder::marker) << "made\n";
                                      return 0;
                                  });
        return {status, out.str(), err.str()};
    }

    // The folder the launcher would have played in: the last line it printed.
    static std::string played(const launched& result) {
        std::string out = result.out;
        out.pop_back();
        return out.substr(out.rfind('\n') + 1);
    }

    test_folder dir;
    const fs::path player = dir.path() / "player";
    const fs::path sets = dir.path() / "sets";
    std::vector<std::string> made;
};

TEST_F(launch_test, makes_a_seed_set_only_when_its_marker_is_missing) {
    launched result = run({"--seed", "7"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(played(result), (sets / "7").string());
    EXPECT_EQ(made, std::vector<std::string>{"7"});
    // The wait for the set is said before it starts.
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "heftman: making the set of seed 7 in " + (sets / "7").string() +
                  ", once; each level is listed as it is made");
    // With the player's settings and the set's length.
    EXPECT_EQ(read(sets / "7" / "config.cfg"),
              "[screen]\nwidth = 800\n[game]\nlevels = 11\nkeep_progress = 1\n");

    result = run({"--seed", "7"});
    EXPECT_EQ(made.size(), 1u) << "a whole set was made again";
    EXPECT_EQ(result.out, (sets / "7").string() + "\n");
    fs::remove(sets / "7" / set_folder::marker);
    run({"--seed", "7"});
    EXPECT_EQ(made.size(), 2u) << "a set cut short was played as it was";
}

// A link in place of a seed's folder, even to a whole set with its marker, is replaced: the set
// is made where the launcher keeps it, and nothing is written where the link leads.
TEST_F(launch_test, replaces_a_link_in_place_of_a_seeds_folder) {
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / set_folder::marker) << "made\n";
    std::ofstream(elsewhere / "config.cfg") << "[game]\nlevels = 3\n";
    fs::create_directories(sets);
    fs::create_directory_symlink(elsewhere, sets / "7");

    const launched result = run({"--seed", "7"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(played(result), (sets / "7").string());
    EXPECT_EQ(made, std::vector<std::string>{"7"});
    EXPECT_FALSE(fs::is_symlink(sets / "7"));
    EXPECT_EQ(read(elsewhere / "config.cfg"), "[game]\nlevels = 3\n");
}

TEST_F(launch_test, finds_one_set_for_every_spelling_of_a_number) {
    const struct {
        const char* spelling;
        const char* folder;
    } rows[] = {{"7", "7"},   {" 7", "7"},       {"+7", "7"},
                {"07", "7"},  {"\t\n+007", "7"}, {"0", "0"},
                {"000", "0"}, {"+0", "0"},       {"18446744073709551616", "18446744073709551616"}};
    for (const auto& row : rows) {
        const launched result = run({"--seed=" + std::string(row.spelling)});
        ASSERT_EQ(result.status, 0) << row.spelling << ": " << result.err;
        EXPECT_EQ(played(result), (sets / row.folder).string()) << row.spelling;
    }
    EXPECT_EQ(made, (std::vector<std::string>{"7", "0", "18446744073709551616"}));
}

// Each refused with one line and status 2, before anything is made.
TEST_F(launch_test, refuses_options_at_their_edges) {
    fs::create_directories(dir.path() / "levels");
    const std::string levels = (dir.path() / "levels").string();
    const std::string level = (data_dir / "level1.map").string();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"--seed"}, "heftman: --seed wants a value (heftman --help says which)\n"},
        {{"--seed", ""}, "heftman: --seed wants a value (heftman --help says which)\n"},
        {{"--seed="}, "heftman: --seed wants a value (heftman --help says which)\n"},
        {{"--levels="}, "heftman: --levels wants a value (heftman --help says which)\n"},
        {{"--levels", ""}, "heftman: --levels wants a value (heftman --help says which)\n"},
        {{"--seed", "-1"}, "heftman: --seed wants a whole number, not \"-1\"\n"},
        {{"--seed", "7x"}, "heftman: --seed wants a whole number, not \"7x\"\n"},
        {{"--seed", " "}, "heftman: --seed wants a whole number, not \" \"\n"},
        {{"--seed", "++7"}, "heftman: --seed wants a whole number, not \"++7\"\n"},
        {{"--seeds", "7"}, "heftman: unknown option --seeds (heftman --help lists them)\n"},
        {{"--seed", "3", "--levels", levels}, "heftman: --seed and --levels: choose one set\n"},
        {{level, "--seed", "3"}, "heftman: level files with --seed or --levels: choose one set\n"},
        {{"--levels", levels},
         "heftman: " + levels +
             ": no level1.map there; a set's levels are level1.map, "
             "level2.map, ...\n"},
        {{"--", "--seed"}, "heftman: --seed: No such file or directory\n"},
    };
    for (const auto& row : rows) {
        const launched result = run(row.arguments);
        EXPECT_EQ(result.status, 2) << row.message;
        EXPECT_EQ(result.err, row.message);
        EXPECT_EQ(result.out, "") << row.message;
    }
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(fs::exists(sets)) << "a refused start made the sets' folder";
}

TEST_F(launch_test, help_goes_to_standard_output_with_status_0) {
    for (const char* help : {"--help", "-h"}) {
        const launched result = run({"--restart", help, "--bogus"});
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_NE(result.out.find("--levels DIR"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// The most a set holds, and one past it: named one by one, or numbered in a folder.
TEST_F(launch_test, takes_a_set_of_the_most_levels_and_refuses_one_past) {
    const fs::path many = dir.path() / "many";
    fs::create_directories(many);
    std::vector<std::string> files;
    for (int n = 1; n <= own_set::most_levels + 1; ++n) {
        const fs::path level = many / ("level" + std::to_string(n) + ".map");
        fs::copy_file(data_dir / "level1.map", level);
        files.push_back(level.string());
    }
    launched result = run(files);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "heftman: 100 levels: a set has 99 at most\n");

    files.pop_back();
    result = run(files);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(read(fs::path(played(result)) / "config.cfg").find("\nlevels = 99\n"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(played(result)) / "level99.map"));

    result = run({many.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("playing level1.map to level99.map of " + many.string() +
                              ", the most a set can have"),
              std::string::npos)
        << result.out;
    EXPECT_FALSE(fs::exists(fs::path(played(result)) / "level100.map"));
}

// A set of one and of two levels: what the launcher says of where the numbering stops.
TEST_F(launch_test, says_where_the_numbering_of_a_folder_stops) {
    const fs::path mine = dir.path() / "mine";
    fs::create_directories(mine);
    fs::copy_file(data_dir / "level1.map", mine / "level1.map");
    fs::copy_file(data_dir / "level2.map", mine / "level3.map");
    launched result = run({"--levels", mine.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "heftman: playing level1.map of " + mine.string() + "; there is no level2.map");
    fs::copy_file(data_dir / "level2.map", mine / "level2.map");
    result = run({"--levels", mine.string()});
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "heftman: playing level1.map to level3.map of " + mine.string() +
                  "; there is no level4.map");
    // Nothing is written into the player's own folder of levels.
    EXPECT_EQ(std::distance(fs::directory_iterator(mine), fs::directory_iterator()), 3);
}

// A level that does not load, or a text picture: said of the player's own file, and no set
// folder is left behind.
TEST_F(launch_test, refuses_a_level_that_does_not_load_and_leaves_no_set) {
    const fs::path bad = dir.path() / "bad.map";
    std::ofstream(bad) << "texture=textures/wall.bmp\ntexture2=textures/block.bmp\nwidth=2\n"
                          "height=1\ndata=0x\n";
    const fs::path picture = dir.path() / "stair.txt";
    std::ofstream(picture) << "idea: a stair\n#####\n#@.D#\n#####\n";
    const struct {
        fs::path file;
        std::string message;
    } rows[] = {
        {bad, "heftman: " + bad.string() + ": error 7: "},
        {picture, "heftman: " + picture.string() +
                      " is a text picture, not a level file; make a level file of it with "
                      "heftman-level import " +
                      picture.string() + " -o " + (dir.path() / "stair.map").string() + "\n"},
    };
    for (const auto& row : rows) {
        const launched result = run({(data_dir / "level1.map").string(), row.file.string()});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, row.message.size()), row.message);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(!fs::exists(sets) || fs::is_empty(sets)) << "a set folder was left behind";
    }
}

TEST(own_set_folder, is_named_as_the_checksum_and_the_cut_name_of_earlier_starts) {
    // POSIX cksum's own values.
    EXPECT_EQ(own_set::checksum(""), 4294967295u);
    EXPECT_EQ(own_set::checksum("abc"), 1219131554u);
    const std::string forty(40, 'a');
    const struct {
        std::string name;
        std::string fit;
    } rows[] = {
        {"levels", "levels"},     {forty, forty},
        {forty + "b", forty},     {"my levels\n\t\xC3\xA9", "my_levels____"},
        {"a.b_c-D9", "a.b_c-D9"}, {"", ""},
        {"../..", ".._.."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(own_set::folder_name(row.name, "abc"), row.fit + "-1219131554");
    }
}

}  // namespace
