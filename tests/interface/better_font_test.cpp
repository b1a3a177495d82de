#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "interface/better_font.h"
#include "support/message_capture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in an empty directory of its own, where "courier.dat" is whatever the test
// puts there, and records the message boxes.
class font_file : public testing::Test {
  protected:
    void SetUp() override { dir.enter(); }

    static void install(const fs::path& source) {
        fs::copy_file(source, "courier.dat", fs::copy_options::overwrite_existing);
    }
    static void load_good_font() {
        install(fs::path(HEFTMAN_SOURCE_DIR) / "data" / "courier.dat");
        better_font good;
    }

    test_folder dir;
    message_capture messages;
};

TEST_F(font_file, a_datafile_whose_first_object_is_a_font_loads_quietly) {
    load_good_font();
    EXPECT_TRUE(messages.shown().empty());
}

// Each bad file is met after a good load, by both fonts of the game: one box in all.
TEST_F(font_file, a_bad_file_is_reported_once_naming_it) {
    const std::vector<std::pair<std::string, std::function<void()>>> bad_files = {
        {"missing", [] { fs::remove("courier.dat"); }},
        {"not a datafile", [] { std::ofstream("courier.dat") << "not a datafile at all"; }},
        {"first object a bitmap",
         [] { install(fs::path(HEFTMAN_TEST_DIR) / "interface/fixtures/picture.dat"); }},
        // One glyph of 65535 x 65535 pixels, which the reader would allocate half a GiB for.
        {"a glyph larger than the file",
         [] { install(fs::path(HEFTMAN_TEST_DIR) / "interface/fixtures/huge_glyph.dat"); }},
    };
    for (const auto& [name, make] : bad_files) {
        load_good_font();
        make();
        messages.clear();
        better_font overlay_font;
        better_font menu_font;
        EXPECT_FALSE(overlay_font.loaded()) << name;
        EXPECT_EQ(overlay_font.display("nothing to print", 0, 0, -60, 1, 0xffffff), 0) << name;
        ASSERT_EQ(messages.shown().size(), 1u) << name;
        EXPECT_NE(messages.shown()[0].find("courier.dat"), std::string::npos) << name;
    }
}

}  // namespace
