// What a picture's header may ask of its reader: every picture the game and its tests have passes
// and loads, and one size field changed to ask for more than the file holds (or than 16
// megapixels) is refused before any reader allocates for it.

#include <gtest/gtest.h>
#include <allegro.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture_limits.h"
#include "support/grid_level.h"
#include "support/test_folder.h"

namespace {

using picture_limits::bytes;
using check = bool (*)(const bytes&);

// A file that can't be opened gives an empty vector, not an error, so a wrong path shows only in
// what the test then expects.
bytes read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bytes fixture(const std::string& name) {
    return read(test_file(name));
}

// `content` with `values` written from `at` on.
bytes patched(bytes content, std::size_t at, const bytes& values) {
    // Overwrites in place and never grows `content`: `at` plus the length of `values` must stay
    // within it.
    std::copy(values.begin(), values.end(), content.begin() + at);
    return content;
}

// Lowest byte first: 1000 in two bytes gives 0xe8, 0x03. `count` may be at most 4, as a 32-bit
// value can't be shifted by 32 or more.
bytes little_endian(unsigned value, int count) {
    bytes out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    return out;
}

// Highest byte first, by reversing the little-endian form: 4096 in two bytes gives 0x10, 0x00.
// PNG, JPEG and IFF store their numbers this way, BMP, PCX and TGA the other.
bytes big_endian(unsigned value, int count) {
    bytes out = little_endian(value, count);
    std::reverse(out.begin(), out.end());
    return out;
}

// Takes `first` by value and appends to that copy, so a chain of `+` spells out a header field by
// field and leaves its operands as they were.
bytes operator+(bytes first, const bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

bytes text(const std::string& letters) {
    return bytes(letters.begin(), letters.end());
}

// Where the JPEG's start of frame keeps its height (width two bytes on).
std::size_t jpeg_height_at(const bytes& content) {
    // 0xff 0xc0 marks a baseline frame. The first such pair in the file is taken, so the picture
    // must be baseline and have no earlier pair; with none at all the offset would lie past the
    // end.
    const bytes marker{0xff, 0xc0};
    // The height follows the marker (2 bytes), the segment length (2) and the sample precision
    // (1), hence 5.
    return std::search(content.begin(), content.end(), marker.begin(), marker.end()) -
           content.begin() + 5;
}

// A picture of one colour as Allegro writes it, by the extension: 8 bits a pixel with a palette.
bytes saved(const std::string& extension, int width, int height, int depth = 8) {
    BITMAP* bitmap = create_bitmap_ex(depth, width, height);
    clear_to_color(bitmap, makecol_depth(depth, 200, 100, 50));
    PALETTE palette;
    generate_332_palette(palette);
    const test_folder dir;
    const std::string path = dir.file("saved." + extension);
    // The extension in the path picks the format that Allegro writes, so it must be one with a
    // registered writer.
    save_bitmap(path.c_str(), bitmap, palette);
    destroy_bitmap(bitmap);
    return read(path);
}

// An IFF picture of `planes` bit planes, all of colour 0, its rows in runs (ByteRun1); the BMHD
// chunk begins at 12.
bytes lbm(unsigned width, unsigned height, const bytes& palette = {0, 0, 0, 255, 255, 255},
          unsigned char planes = 1) {
    const bytes header = big_endian(width, 2) + big_endian(height, 2) + bytes(4) +
                         bytes{planes, 0, 1, 0} + bytes(2) + bytes{1, 1} + big_endian(width, 2) +
                         big_endian(height, 2);
    bytes row;
    for (unsigned left = (width + 15) / 16 * 2; left > 0;) {
        const unsigned run = std::min(left, 128u);
        row = row + (run == 1 ? bytes{0, 0} : bytes{static_cast<unsigned char>(257 - run), 0});
        left -= run;
    }
    bytes body;
    for (unsigned y = 0; y < height * planes; ++y) {
        body.insert(body.end(), row.begin(), row.end());
    }
    const bytes chunks = text("ILBM") + text("BMHD") + big_endian(20, 4) + header + text("CMAP") +
                         big_endian(static_cast<unsigned>(palette.size()), 4) + palette +
                         text("BODY") + big_endian(static_cast<unsigned>(body.size()), 4) + body;
    return text("FORM") + big_endian(static_cast<unsigned>(chunks.size()), 4) + chunks;
}

// A 4 x 4 BMP of 8 bits a pixel, 256 colours, in these run-length codes.
bytes rle_bmp(const bytes& codes) {
    const auto size = static_cast<unsigned>(codes.size());
    // File header, info header and palette: the codes begin at byte 1078.
    const unsigned pixels_at = 14 + 40 + 256 * 4;
    // Compression 1 after the 8 bits a pixel means run-length codes. The 16 zero bytes end the
    // info header; they include the count of colours used, where 0 stands for the full 256.
    return text("BM") + little_endian(pixels_at + size, 4) + bytes(4) +
           little_endian(pixels_at, 4) + little_endian(40, 4) + little_endian(4, 4) +
           little_endian(4, 4) + little_endian(1, 2) + little_endian(8, 2) + little_endian(1, 4) +
           little_endian(size, 4) + bytes(16) + bytes(256 * 4) + codes;
}

// Four rows of four pixels of one colour each, then the end of the picture.
const bytes good_runs{4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 1};

// A 4 x 4 TGA of 24 bits a pixel in run packets.
bytes rle_tga(int rows, int packet = 0x83) {
    // The 18-byte header: type 10 is true colour in run packets, and the last six bytes give width
    // 4, height 4 and 24 bits.
    bytes tga{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0};
    for (int row = 0; row < rows; ++row) {
        // The top bit of a packet marks a run and the low seven bits hold its length less one:
        // 0x83 is 4 pixels, a full row, and 0xff is 128. The colour follows as blue, green, red.
        tga = tga + bytes{static_cast<unsigned char>(packet), 50, 100, 200};
    }
    return tga;
}

// 4096 x 4096 is just within the limit and far more than any of these files can fill.
constexpr unsigned side = 4096;

// A progressive JPEG of one grey channel, `size` x `size` pixels, all of one shade: its DC scan,
// then `ac_scans` scans of the first AC band, each the same, every block's band empty.
bytes progressive_jpeg(unsigned size, int ac_scans) {
    const bytes one_code{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // one code of 1 bit
    const unsigned blocks = (size + 7) / 8 * ((size + 7) / 8);
    // Each block's code is the 1-bit code 0; the last byte's spare bits are ones.
    bytes data(blocks / 8, 0);
    if (blocks % 8 != 0) {
        data.push_back(static_cast<unsigned char>(0xff >> (blocks % 8)));
    }
    bytes jpeg = bytes{0xff, 0xd8, 0xff, 0xdb, 0, 67, 0} + bytes(64, 1) +
                 bytes{0xff, 0xc2, 0, 11, 8} + big_endian(size, 2) + big_endian(size, 2) +
                 bytes{1, 1, 0x11, 0} + bytes{0xff, 0xc4, 0, 20, 0x00} + one_code + bytes{0} +
                 bytes{0xff, 0xc4, 0, 20, 0x10} + one_code + bytes{0} +
                 bytes{0xff, 0xda, 0, 8, 1, 1, 0, 0, 0, 0} + data;
    const bytes ac_scan = bytes{0xff, 0xda, 0, 8, 1, 1, 0, 1, 63, 0} + data;
    for (int scan = 0; scan < ac_scans; ++scan) {
        jpeg.insert(jpeg.end(), ac_scan.begin(), ac_scan.end());
    }
    return jpeg + bytes{0xff, 0xd9};
}

// The BMP's pad byte after an absolute stretch of three pixels, not 0 so that it cannot be read
// as a code that would fit.
const bytes padded_runs{0, 3, 1, 2, 3, 5, 1, 4, 0, 0, 4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1};

// A 2 x 1 ILBM whose one row is a literal of two bytes: a BODY of three bytes, then its pad byte
// unless `pad` is false.
bytes lbm_of_odd_body(bool pad) {
    bytes content = lbm(2, 1);
    const std::size_t body = content.size() - 2;
    content.resize(body - 4);
    content = content + big_endian(3, 4) + bytes{1, 0, 0} + (pad ? bytes{0} : bytes{});
    return patched(content, 4, big_endian(static_cast<unsigned>(content.size() - 8), 4));
}

bool loads(const bytes& content, const std::string& extension) {
    const test_folder dir;
    const std::string path = dir.file("picture." + extension);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load_bitmap opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
    BITMAP* bitmap = load_bitmap(path.c_str(), nullptr);
    if (bitmap) {
        destroy_bitmap(bitmap);
    }
    return bitmap != nullptr;
}

// One row of the tables below. `extension` chooses Allegro's reader and `fits` the check, so the
// two must name the same format.
struct picture_case {
    const char* name;
    const char* extension;
    check fits;
    // Called inside the test, so no file is read and no bitmap created while the tables are
    // initialised at program start.
    std::function<bytes()> make;
};

std::ostream& operator<<(std::ostream& out, const picture_case& c) {
    return out << c.name;
}

// GoogleTest appends this to the test's name, so names must be unique within a table and hold only
// letters, digits and underscores.
const auto case_name = [](const testing::TestParamInfo<picture_case>& param) {
    return std::string(param.param.name);
};

class good_picture : public testing::TestWithParam<picture_case> {};

// Loading proves that the case really is a good picture, so that a check which passes it is right
// to do so.
TEST_P(good_picture, passes_and_loads) {
    const bytes content = GetParam().make();
    EXPECT_TRUE(GetParam().fits(content));
    EXPECT_TRUE(loads(content, GetParam().extension));
}

const picture_case good_pictures[] = {
    {"png", "png", picture_limits::png_fits,
     [] { return fixture("platform/fixtures/pictures/wall.png"); }},
    {"jpeg", "jpg", picture_limits::jpeg_fits,
     [] { return fixture("platform/fixtures/pictures/wall.jpg"); }},
    {"bmp", "bmp", picture_limits::bmp_fits, [] { return fixture("level/fixtures/wall.bmp"); }},
    // Stored top row first: Allegro's reader would ask for exabytes.
    {"bmp_top_row_first", "bmp", picture_limits::bmp_fits,
     [] {
         return patched(fixture("level/fixtures/wall.bmp"), 22,
                        little_endian(static_cast<unsigned>(-8), 4));
     }},
    {"bmp_v5", "bmp", picture_limits::bmp_fits,
     [] { return fixture("platform/fixtures/pictures/wall_v5.bmp"); }},
    {"bmp_alpha", "bmp", picture_limits::bmp_fits,
     [] { return fixture("platform/fixtures/pictures/wall_alpha.bmp"); }},
    {"game_figure", "bmp", picture_limits::bmp_fits,
     [] { return read(HEFTMAN_SOURCE_DIR "/data/textures/guy.bmp"); }},
    {"game_door", "bmp", picture_limits::bmp_fits,
     [] { return read(HEFTMAN_SOURCE_DIR "/data/textures/door.bmp"); }},
    {"pcx", "pcx", picture_limits::pcx_fits,
     [] { return fixture("platform/fixtures/pictures/wall.pcx"); }},
    {"bmp_runs", "bmp", picture_limits::bmp_fits, [] { return rle_bmp(good_runs); }},
    {"tga_palette", "tga", picture_limits::tga_fits, [] { return saved("tga", 8, 8); }},
    {"tga_runs", "tga", picture_limits::tga_fits, [] { return rle_tga(4); }},
    {"tga_true_colour", "tga", picture_limits::tga_fits, [] { return saved("tga", 8, 8, 24); }},
    {"lbm", "lbm", picture_limits::lbm_fits, [] { return lbm(2, 2); }},
    {"lbm_of_256_colours_in_8_planes", "lbm", picture_limits::lbm_fits,
     [] { return lbm(2, 2, bytes(3 * 256), 8); }},
    {"jpeg_progressive", "jpg", picture_limits::jpeg_fits, [] { return progressive_jpeg(64, 9); }},
    {"jpeg_progressive_of_the_most_scans", "jpg", picture_limits::jpeg_fits,
     [] { return progressive_jpeg(64, 127); }},
    {"jpeg_progressive_4096_square_of_32_scans", "jpg", picture_limits::jpeg_fits,
     [] { return progressive_jpeg(side, 31); }},
    {"bmp_stretch_and_its_pad_byte", "bmp", picture_limits::bmp_fits,
     [] { return rle_bmp(padded_runs); }},
    {"lbm_odd_body_and_its_pad_byte", "lbm", picture_limits::lbm_fits,
     [] { return lbm_of_odd_body(true); }},
    {"lbm_odd_body_at_the_end", "lbm", picture_limits::lbm_fits,
     [] { return lbm_of_odd_body(false); }},
};

INSTANTIATE_TEST_SUITE_P(picture_limits, good_picture, testing::ValuesIn(good_pictures), case_name);

// A class of its own, because a TEST_P runs for every value given to its suite: sharing
// good_picture would run both tests on both tables.
class damaged_picture : public testing::TestWithParam<picture_case> {};

TEST_P(damaged_picture, is_refused) {
    const bytes content = GetParam().make();
    EXPECT_FALSE(GetParam().fits(content));
    EXPECT_FALSE(loads(content, GetParam().extension));
}

const picture_case damaged_pictures[] = {
    {"png_text_chunk_of_1_GiB", "png", picture_limits::png_fits,
     [] { return fixture("tools/fixtures/pictures/long_chunk.png"); }},
    {"png_cut_inside_a_chunk", "png", picture_limits::png_fits,
     [] {
         bytes png = fixture("platform/fixtures/pictures/wall.png");
         // A PNG ends in the 12-byte IEND chunk; without the last 6 bytes only its length and half
         // its type remain.
         png.resize(png.size() - 6);
         return png;
     }},
    {"png_4096_square", "png", picture_limits::png_fits,
     [] {
         // Width and height follow the 8-byte signature and the length and type of the first
         // chunk, IHDR.
         return patched(fixture("platform/fixtures/pictures/wall.png"), 16,
                        big_endian(side, 4) + big_endian(side, 4));
     }},
    {"jpeg_segment_past_the_end", "jpg", picture_limits::jpeg_fits,
     [] {
         // Bytes 4 and 5 are the length of the first segment, after the start marker and the
         // segment's own marker: it now claims 65535 bytes.
         return patched(fixture("platform/fixtures/pictures/wall.jpg"), 4, {0xff, 0xff});
     }},
    {"jpeg_4096_square", "jpg", picture_limits::jpeg_fits,
     [] {
         const bytes jpeg = fixture("platform/fixtures/pictures/wall.jpg");
         return patched(jpeg, jpeg_height_at(jpeg), big_endian(side, 2) + big_endian(side, 2));
     }},
    // Each scan is read over every pixel, and takes a few bytes however many there are.
    {"jpeg_progressive_of_one_scan_too_many", "jpg", picture_limits::jpeg_fits,
     [] { return progressive_jpeg(64, 128); }},
    {"jpeg_progressive_4096_square_of_33_scans", "jpg", picture_limits::jpeg_fits,
     [] { return progressive_jpeg(side, 32); }},
    {"jpeg_progressive_of_a_scan_repeated_20000_times", "jpg", picture_limits::jpeg_fits,
     [] { return progressive_jpeg(512, 20000); }},
    {"jpeg_scan_before_its_frame", "jpg", picture_limits::jpeg_fits,
     [] {
         const bytes jpeg = progressive_jpeg(64, 1);
         return bytes{0xff, 0xd8, 0xff, 0xda, 0, 8, 1, 1, 0, 0, 0, 0} +
                bytes(jpeg.begin() + 2, jpeg.end());
     }},
    {"bmp_stretch_cut_within_its_pad_byte", "bmp", picture_limits::bmp_fits,
     [] {
         return rle_bmp({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 1, 9, 0, 3, 1, 2, 3});
     }},
    {"bmp_4096_square", "bmp", picture_limits::bmp_fits,
     [] {
         // The width is at 18 and the height at 22, four bytes each.
         return patched(fixture("level/fixtures/wall.bmp"), 18,
                        little_endian(side, 4) + little_endian(side, 4));
     }},
    {"bmp_rle_4096_square", "bmp", picture_limits::bmp_fits,
     [] {
         const bytes bmp = patched(fixture("level/fixtures/wall.bmp"), 18,
                                   little_endian(side, 4) + little_endian(side, 4));
         // Bits a pixel are at 28 and the compression at 30. With run-length codes the size of the
         // data doesn't follow from width and height, so this needs a case apart from the plain
         // one.
         return patched(bmp, 28, little_endian(8, 2) + little_endian(1, 4));
     }},
    // Whole pictures over 16 megapixels, which the readers would read (BMP: picture_formats_test).
    {"png_over_16_megapixels", "png", picture_limits::png_fits,
     [] { return saved("png", side + 1, side); }},
    {"pcx_over_16_megapixels", "pcx", picture_limits::pcx_fits,
     [] { return saved("pcx", side + 1, side); }},
    {"tga_over_16_megapixels", "tga", picture_limits::tga_fits,
     [] { return saved("tga", side + 1, side); }},
    {"lbm_over_16_megapixels", "lbm", picture_limits::lbm_fits, [] { return lbm(side + 1, side); }},
    // Allegro's run-length readers write a run whole, past the row and the bitmap.
    {"bmp_run_past_the_row", "bmp", picture_limits::bmp_fits,
     [] {
         // A run of 255 pixels in a row of 4, then the end code.
         return rle_bmp({255, 1, 0, 1});
     }},
    {"bmp_jump_past_the_picture", "bmp", picture_limits::bmp_fits,
     [] {
         // 0, 2 is a jump, here 0 columns and 200 rows on in a picture of 4 rows; the run of 4
         // after it would land outside.
         return rle_bmp({0, 2, 0, 200, 4, 1, 0, 1});
     }},
    {"bmp_runs_cut_short", "bmp", picture_limits::bmp_fits,
     [] {
         // One row and its end-of-row code: three rows and the end of the picture are missing.
         return rle_bmp({4, 1, 0, 0});
     }},
    {"tga_run_past_the_row", "tga", picture_limits::tga_fits, [] { return rle_tga(4, 0xff); }},
    {"tga_runs_cut_short", "tga", picture_limits::tga_fits, [] { return rle_tga(2); }},
    {"bmp_v5_4096_square", "bmp", picture_limits::bmp_fits,
     [] {
         return patched(fixture("platform/fixtures/pictures/wall_v5.bmp"), 18,
                        little_endian(side, 4) + little_endian(side, 4));
     }},
    {"pcx_4096_square", "pcx", picture_limits::pcx_fits,
     [] {
         // PCX keeps the last column and row, not the size: 4095 with a first column of 0 makes
         // 4096.
         return patched(fixture("platform/fixtures/pictures/wall.pcx"), 8,
                        little_endian(side - 1, 2) + little_endian(side - 1, 2));
     }},
    {"tga_4096_square", "tga", picture_limits::tga_fits,
     [] {
         return patched(saved("tga", 8, 8, 24), 12,
                        little_endian(side, 2) + little_endian(side, 2));
     }},
    {"tga_palette_of_1000_colours", "tga", picture_limits::tga_fits,
     [] { return patched(saved("tga", 8, 8), 5, little_endian(1000, 2)); }},
    {"lbm_4096_square", "lbm", picture_limits::lbm_fits,
     [] { return patched(lbm(2, 2), 20, big_endian(side, 2) + big_endian(side, 2)); }},
    {"lbm_palette_of_300_colours", "lbm", picture_limits::lbm_fits,
     [] { return lbm(2, 2, bytes(900)); }},
    {"lbm_run_past_the_row", "lbm", picture_limits::lbm_fits,
     [] { return patched(lbm(2, 2), 62, {0xef}); }},
    // Allegro's reader loses its place after such a palette and never ends.
    {"lbm_palette_of_6_colours_and_2_bytes", "lbm", picture_limits::lbm_fits,
     [] { return lbm(2, 2, bytes(20)); }},
    {"lbm_chunk_past_the_end", "lbm", picture_limits::lbm_fits,
     [] { return patched(lbm(2, 2), 16, big_endian(1 << 30, 4)); }},
};

INSTANTIATE_TEST_SUITE_P(picture_limits, damaged_picture, testing::ValuesIn(damaged_pictures),
                         case_name);

}  // namespace
