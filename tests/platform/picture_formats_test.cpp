// Pictures from today's editors: every format a level may name loads, a broken or oversized file
// is refused without harm, and the mask colour survives the variant BMP reader at every depth.

#include <gtest/gtest.h>
#include <allegro.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "level/level2.h"
#include "level_format/working_dir.h"
#include "support/grid_level.h"
#include "support/message_capture.h"
#include "support/test_folder.h"

namespace {

std::string picture_file(const std::string& name) {
    return test_file("platform/fixtures/pictures/" + name);
}

struct picture_case {
    const char* level;
    int code;
};

std::ostream& operator<<(std::ostream& out, const picture_case& c) {
    return out << c.level;
}

class picture_level : public testing::TestWithParam<picture_case> {};

TEST_P(picture_level, loads_with_code) {
    message_capture messages;
    level2 level;
    working_dir dir(picture_file(GetParam().level));
    EXPECT_EQ(level.load(dir.file_name().c_str()), GetParam().code);
    EXPECT_TRUE(messages.shown().empty()) << "the door did not load";
}

INSTANTIATE_TEST_SUITE_P(formats, picture_level,
                         testing::Values(picture_case{"png.map", 0}, picture_case{"jpeg.map", 0},
                                         picture_case{"bmp_v5.map", 0},
                                         picture_case{"bmp_alpha.map", 0},
                                         picture_case{"pcx.map", 0},
                                         picture_case{"broken_png.map", 2},
                                         picture_case{"alpha_door/level.map", 0}),
                         [](const testing::TestParamInfo<picture_case>& param) {
                             std::string name = param.param.level;
                             return name.substr(0, name.find_first_of("./"));
                         });

using bitmap_ptr = std::unique_ptr<BITMAP, decltype(&destroy_bitmap)>;

bitmap_ptr load(const std::string& path) {
    return bitmap_ptr(load_bitmap(path.c_str(), nullptr), destroy_bitmap);
}

// The door fixtures: the left half is the mask colour (or fully transparent), the right blue.
class door_mask : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { set_color_depth(GetParam()); }
    void TearDown() override { set_color_depth(previous_depth); }

  private:
    int previous_depth = get_color_depth();
};

TEST_P(door_mask, survives_at_depth) {
    for (const char* file : {"textures/door.bmp", "alpha_door/textures/door.bmp"}) {
        const bitmap_ptr door = load(picture_file(file));
        ASSERT_TRUE(door) << file;
        EXPECT_EQ(bitmap_color_depth(door.get()), GetParam()) << file;
        EXPECT_EQ(getpixel(door.get(), 1, 3), bitmap_mask_color(door.get())) << file;
        EXPECT_EQ(getpixel(door.get(), 6, 3), makecol_depth(GetParam(), 0, 0, 255)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(depths, door_mask, testing::Values(16, 24, 32));

// A few header bytes that promise a huge picture must not make a reader allocate for it: the
// Windows 3 header that Allegro's own reader takes, and the V5 header of the variant reader.
class huge_bmp : public testing::TestWithParam<const char*> {};

TEST_P(huge_bmp, is_refused) {
    std::ifstream in(test_file(GetParam()), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 26u);
    for (int offset : {18, 22}) {  // width and height, 32-bit little-endian
        bytes.replace(offset, 4, std::string("\x00\x00\x01\x00", 4));  // 65536
    }
    const test_folder dir;
    const std::string path = dir.file("huge.bmp");
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_FALSE(load(path));
}

INSTANTIATE_TEST_SUITE_P(headers, huge_bmp,
                         testing::Values("level/fixtures/wall.bmp",
                                         "platform/fixtures/pictures/wall_alpha.bmp"));

}  // namespace
