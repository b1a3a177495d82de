// Where a link in a folder leads: followed only to a file in its own folder or below it, by the
// path the system resolves, not by how the path or its folder is spelt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/folder_link.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

struct link_case {
    const char* name;
    const char* leads_to;  // the link's text; "@" stands for the test's folder
    const char* inside;    // the file it resolves to under the test's folder; null: none
};

void PrintTo(const link_case& c, std::ostream* out) {
    *out << c.name;
}

class folder_link_target : public testing::TestWithParam<link_case> {};

TEST_P(folder_link_target, is_given_only_inside_the_links_folder) {
    const test_folder folder;
    const fs::path& dir = folder.path();
    for (const char* sub : {"player/drafts", "player2", "play", "installed"}) {
        fs::create_directories(dir / sub);
    }
    for (const char* file : {"player/own.map", "player/drafts/draft.map", "player2/own.map",
                             "play/own.map", "installed/level1.map", "notes.txt"}) {
        std::ofstream(dir / file) << "old\n";
    }
    fs::create_symlink("drafts", dir / "player/linked_drafts");
    std::string leads_to = GetParam().leads_to;
    if (leads_to[0] == '@') {
        leads_to = dir.string() + leads_to.substr(1);
    }
    fs::create_symlink(leads_to, dir / "player/log.txt");
    const std::string expected =
        GetParam().inside ? fs::canonical(dir / GetParam().inside).string() : "";
    EXPECT_EQ(folder_link::inside_target((dir / "player/log.txt").string()), expected);
    // The same link named through a link to its folder, as a home reached by a link names it.
    fs::create_directory_symlink("player", dir / "home");
    EXPECT_EQ(folder_link::inside_target((dir / "home/log.txt").string()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    links, folder_link_target,
    testing::Values(
        link_case{"beside_it", "own.map", "player/own.map"},
        link_case{"below_it", "drafts/draft.map", "player/drafts/draft.map"},
        link_case{"through_a_link_below_it", "linked_drafts/draft.map", "player/drafts/draft.map"},
        link_case{"out_and_back_in", "../player/own.map", "player/own.map"},
        link_case{"absolute_and_inside", "@/player/own.map", "player/own.map"},
        link_case{"out_of_the_folder", "../notes.txt", nullptr},
        link_case{"absolute_and_out", "@/installed/level1.map", nullptr},
        link_case{"to_a_folder_whose_name_begins_with_its_own", "../player2/own.map", nullptr},
        link_case{"to_a_folder_whose_name_begins_its_own", "../play/own.map", nullptr},
        link_case{"to_the_folder_itself", ".", nullptr},
        link_case{"to_the_folder_above", "..", nullptr}, link_case{"nowhere", "gone.txt", nullptr},
        link_case{"to_itself", "log.txt", nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
