// What a datafile may ask of Allegro's reader: the game's font and small fonts made here pass and
// load, packed or not; one count or size changed to ask for more than the file holds is refused
// before the reader allocates for it.

#include <gtest/gtest.h>
#include <allegro.h>

#include <cstdio>
#include <string>

#include "platform/datafile_limits.h"
#include "support/test_folder.h"

namespace {

using bytes = std::string;

bytes big_endian(long long value, int count) {
    bytes out;
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
    return out;
}

// A font of one range of one glyph, 1 bit a pixel, of `width` x `height` pixels and `data`.
bytes font(long long glyphs = 1, long long width = 8, long long height = 8,
           const bytes& data = bytes(8, '\x18')) {
    return big_endian(0, 2) + big_endian(1, 2) + '\x01' + big_endian(32, 4) +
           big_endian(32 + glyphs - 1, 4) + big_endian(width, 2) + big_endian(height, 2) + data;
}

// An object's chunk: the size on file and the size read (negative when packed), then the data.
bytes chunk(const bytes& type, const bytes& data, long long stored, long long read) {
    return type + big_endian(stored, 4) + big_endian(read, 4) + data;
}

bytes chunk(const bytes& type, const bytes& data) {
    const auto size = static_cast<long long>(data.size());
    return chunk(type, data, size, size);
}

// A datafile, not packed, of `count` objects as listed.
bytes datafile(const bytes& objects, long long count = 1) {
    return "slh.ALL." + big_endian(count, 4) + objects;
}

bytes name_property(const bytes& name) {
    return "propNAME" + big_endian(static_cast<long long>(name.size()), 4) + name;
}

struct datafile_case {
    const char* name;
    bytes content;
    bool packed;  // written through Allegro's packer, as "slh!"
};

std::ostream& operator<<(std::ostream& out, const datafile_case& c) {
    return out << c.name;
}

const auto case_name = [](const testing::TestParamInfo<datafile_case>& param) {
    return std::string(param.param.name);
};

std::string written(const test_folder& dir, const datafile_case& c) {
    const std::string path = dir.file("font.dat");
    if (c.packed) {
        // The packer writes its own magic before what it is given.
        PACKFILE* file = pack_fopen(path.c_str(), F_WRITE_PACKED);
        pack_fwrite(c.content.data() + 4, static_cast<long>(c.content.size()) - 4, file);
        pack_fclose(file);
    } else {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(c.content.data(), 1, c.content.size(), file);
        std::fclose(file);
    }
    return path;
}

class good_datafile : public testing::TestWithParam<datafile_case> {};

TEST_P(good_datafile, passes_and_loads_a_font) {
    const test_folder dir;
    const std::string path = written(dir, GetParam());
    EXPECT_TRUE(datafile_limits::fits(path.c_str()));
    DATAFILE* data = load_datafile(path.c_str());
    ASSERT_TRUE(data);
    EXPECT_EQ(data[0].type, DAT_FONT);
    unload_datafile(data);
}

TEST(good_datafile, the_games_font_passes) {
    EXPECT_TRUE(datafile_limits::fits(HEFTMAN_SOURCE_DIR "/data/courier.dat"));
}

const datafile_case good_datafiles[] = {
    {"font", datafile(chunk("FONT", font())), false},
    {"named_font_and_data",
     datafile(name_property("COURIER") + chunk("FONT", font()) + chunk("DATA", "some bytes"), 2),
     false},
    {"packed_font", datafile(chunk("FONT", font())), true},
};

INSTANTIATE_TEST_SUITE_P(datafile_limits, good_datafile, testing::ValuesIn(good_datafiles),
                         case_name);

class damaged_datafile : public testing::TestWithParam<datafile_case> {};

TEST_P(damaged_datafile, is_refused) {
    const test_folder dir;
    EXPECT_FALSE(datafile_limits::fits(written(dir, GetParam()).c_str()));
}

constexpr long long gibibyte = 1LL << 30;

const datafile_case damaged_datafiles[] = {
    {"glyph_of_65535_square", datafile(chunk("FONT", font(1, 65535, 65535))), false},
    {"range_of_a_billion_glyphs", datafile(chunk("FONT", font(gibibyte))), false},
    {"chunk_of_1_GiB", datafile(chunk("FONT", font(), gibibyte, gibibyte)), false},
    {"packed_chunk_of_1_GiB", datafile(chunk("FONT", font(), 40, -gibibyte)), false},
    {"a_billion_objects", datafile(chunk("FONT", font()), gibibyte), false},
    {"property_of_1_GiB", datafile("propNAME" + big_endian(gibibyte, 4) + chunk("FONT", font())),
     false},
    {"bitmap_of_65535_square",
     datafile(chunk("BMP ", big_endian(8, 2) + big_endian(65535, 2) + big_endian(65535, 2))),
     false},
    {"packed_glyph_of_65535_square", datafile(chunk("FONT", font(1, 65535, 65535))), true},
    {"old_datafile", "slh.all." + big_endian(1, 4), false},
    {"old_proportional_font",
     datafile(chunk("FONT",
                    big_endian(-1, 2) + big_endian(8, 2) + big_endian(8, 2) + bytes(64, '\x01'))),
     false},
    // Allegro's reader makes a font of no ranges, then crashes destroying it.
    {"font_of_no_ranges", datafile(chunk("FONT", big_endian(0, 4))), false},
    // The type that marks the reader's free slots: it would call their loader, which is none.
    {"object_of_type_minus_1", datafile(chunk("\xff\xff\xff\xff", "data")), false},
    // The data ends where the glyph's size should be, within the size its chunk claims (which
    // a packed file can hold): the reader takes the end for a width and height of -1.
    {"glyph_size_cut_off", datafile(chunk("FONT", font().substr(0, 13), 40, 40)), true},
    {"glyphs_of_3_bits_a_pixel",
     datafile(chunk("FONT", big_endian(0, 2) + big_endian(1, 2) + '\x03' + big_endian(32, 4) +
                                big_endian(32, 4) + big_endian(1, 2) + big_endian(1, 2) + "x")),
     false},
    {"datafiles_17_deep",
     [] {
         bytes nested = chunk("FONT", font());
         for (int depth = 0; depth < 17; ++depth) {
             nested = chunk("FILE", big_endian(1, 4) + nested);
         }
         return datafile(nested);
     }(),
     false},
};

INSTANTIATE_TEST_SUITE_P(datafile_limits, damaged_datafile, testing::ValuesIn(damaged_datafiles),
                         case_name);

}  // namespace
