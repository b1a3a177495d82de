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

// `count` empty properties, as many as an object may carry and more.
bytes empty_properties(int count) {
    bytes out;
    for (int i = 0; i < count; ++i) {
        out += "propXPOS" + big_endian(0, 4);
    }
    return out;
}

// A colour font of one range of `glyphs` glyphs of `width` x `height` pixels whose first byte is
// `depth` (the grabber writes 0 for 8 bits), each pixel `bytes_a_pixel` bytes.
bytes colour_font(int depth, long long glyphs = 1, long long width = 2, long long height = 2,
                  long long bytes_a_pixel = 1) {
    bytes out = big_endian(0, 2) + big_endian(1, 2) + static_cast<char>(depth) + big_endian(32, 4) +
                big_endian(32 + glyphs - 1, 4);
    for (long long glyph = 0; glyph < glyphs; ++glyph) {
        out += big_endian(width, 2) + big_endian(height, 2) +
               bytes(static_cast<std::size_t>(width * height * bytes_a_pixel), '\x07');
    }
    return out;
}

// A sound of `length` samples of 8 bits, mono, with `data` bytes of samples.
bytes sample(long long length, std::size_t data) {
    return big_endian(8, 2) + big_endian(11025, 2) + big_endian(length, 4) + bytes(data, '\x80');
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

// Made by Allegro's own dat tool (fixtures/datafiles/make_colour_font.sh), packed: a colour font
// of 224 glyphs of 8 bits, then a bitmap and a palette.
TEST(good_datafile, a_packed_colour_font_from_allegros_dat_tool_passes_and_loads) {
    const char* path = HEFTMAN_SOURCE_DIR "/tests/platform/fixtures/datafiles/colour_font.dat";
    EXPECT_TRUE(datafile_limits::fits(path));
    DATAFILE* data = load_datafile(path);
    ASSERT_TRUE(data);
    ASSERT_EQ(data[0].type, DAT_FONT);
    FONT* font = static_cast<FONT*>(data[0].dat);
    EXPECT_EQ(text_height(font), 4);
    EXPECT_EQ(text_length(font, "ab"), 6);
    EXPECT_EQ(data[1].type, DAT_BITMAP);
    EXPECT_EQ(data[2].type, DAT_PALETTE);
    unload_datafile(data);
}

const datafile_case good_datafiles[] = {
    {"font", datafile(chunk("FONT", font())), false},
    {"named_font_and_data",
     datafile(name_property("COURIER") + chunk("FONT", font()) + chunk("DATA", "some bytes"), 2),
     false},
    {"packed_font", datafile(chunk("FONT", font())), true},
    {"colour_font_of_8_bits_as_the_grabber_writes", datafile(chunk("FONT", colour_font(0))), false},
    {"colour_font_of_8_bits", datafile(chunk("FONT", colour_font(8))), false},
    {"colour_font_of_32_bits", datafile(chunk("FONT", colour_font(32, 3, 2, 2, 4))), false},
    {"mono_font_marked_255",
     datafile(chunk("FONT", big_endian(0, 2) + big_endian(1, 2) + '\xff' + big_endian(32, 4) +
                                big_endian(32, 4) + big_endian(8, 2) + big_endian(1, 2) + "x")),
     false},
    {"glyph_of_every_character",
     datafile(chunk("FONT", font(0x110000, 0, 0, bytes(4 * 0x110000, '\0')))), false},
    {"as_many_properties_as_an_object_may_carry",
     datafile(empty_properties(64) + chunk("FONT", font())), false},
    {"as_many_properties_before_each_object",
     datafile(
         empty_properties(64) + chunk("FONT", font()) + empty_properties(64) + chunk("DATA", "x"),
         2),
     false},
    {"sound_that_fills_its_data", datafile(chunk("FONT", font()) + chunk("SAMP", sample(4, 4)), 2),
     false},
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
    // The reader sizes its list by the count and one more, and writes the end of it at the count.
    {"a_count_of_minus_1_objects", datafile(chunk("FONT", font()), -1), false},
    {"a_count_of_minus_1_objects_within", datafile(chunk("FILE", big_endian(-1, 4))), false},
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
    {"glyphs_of_2_bits_a_pixel", datafile(chunk("FONT", colour_font(2))), false},
    {"one_property_more_than_an_object_may_carry",
     datafile(empty_properties(65) + chunk("FONT", font())), false},
    // Allegro's reader walks its list of properties to the end for each one it adds.
    {"160000_empty_properties", datafile(empty_properties(160000) + chunk("FONT", font())),
     false},
    // Each glyph is a bitmap of its own: some 170 bytes of memory for four in the file.
    {"four_million_empty_glyphs_of_8_bits",
     datafile(chunk("FONT", colour_font(8, 4000000, 0, 0))), false},
    // Fewer glyphs than a font may have, but together more memory than a datafile may cost.
    {"empty_glyphs_of_8_bits_past_the_memory_budget",
     datafile(chunk("FONT", colour_font(8, 420000, 0, 0))), false},
    {"glyph_of_every_character_and_one_more",
     datafile(chunk("FONT", font(0x110001, 0, 0, bytes(4 * 0x110001, '\0')))), false},
    {"sound_one_sample_past_its_data",
     datafile(chunk("FONT", font()) + chunk("SAMP", sample(5, 4)), 2), false},
    {"sound_of_a_billion_samples",
     datafile(chunk("FONT", font()) + chunk("SAMP", sample(gibibyte, 4)), 2), false},
    {"packed_sound_of_a_billion_samples",
     datafile(chunk("FONT", font()) + chunk("SAMP", sample(gibibyte, 4)), 2), true},
    {"music_track_past_its_data",
     datafile(chunk("FONT", font()) + chunk("MIDI", big_endian(96, 2) + big_endian(1000, 4)), 2),
     false},
    {"run_length_sprite_past_its_data",
     datafile(chunk("FONT", font()) + chunk("RLE ", big_endian(8, 2) + big_endian(4, 2) +
                                                        big_endian(4, 2) + big_endian(17, 4) +
                                                        bytes(16, '\0')),
              2),
     false},
    // The reader ends an object's list of properties at one of type -1 and never frees it.
    {"property_of_type_minus_1",
     datafile("prop\xff\xff\xff\xff" + big_endian(1, 4) + "A" + chunk("FONT", font())), false},
    // Packed data may end within what its chunk claims; the reader takes the rest for zeros.
    {"packed_glyph_cut_off", datafile(chunk("FONT", font().substr(0, 20), 40, 40)), true},
    {"packed_data_cut_off", datafile(chunk("FONT", font()) + chunk("DATA", "abc", 40, 40), 2),
     true},
    {"packed_bitmap_cut_off",
     datafile(chunk("FONT", font()) +
                  chunk("BMP ", big_endian(8, 2) + big_endian(4, 2) + big_endian(4, 2) + "abc", 40,
                        40),
              2),
     true},
    {"packed_sound_cut_off",
     datafile(chunk("FONT", font()) + chunk("SAMP", sample(20, 4), 40, 40), 2), true},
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
