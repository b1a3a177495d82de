#include "platform/picture_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace picture_limits {
namespace {

// How many bytes of picture one byte of a file can give at most, by the format's compression:
// deflate (258 bytes from two bits), a JPEG block of 64 pixels from one bit, the RLE of BMP and
// TGA (255 or 128 pixels from two bytes), PCX's (63 from two), and IFF's ByteRun1 (128 bytes of
// one bit plane from two: 512 pixels).
constexpr long long deflate_gain = 1032;
constexpr long long jpeg_gain = 512;
constexpr long long run_length_gain = 128;
constexpr long long pcx_gain = 32;
constexpr long long byte_run_gain = 512;

bool has(const bytes& content, std::size_t at, std::size_t count) {
    return at <= content.size() && count <= content.size() - at;
}

long long big_endian(const bytes& content, std::size_t at, int count) {
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | content[at + i];
    }
    return static_cast<long long>(value);
}

long long little_endian(const bytes& content, std::size_t at, int count) {
    unsigned long long value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | content[at + i];
    }
    return static_cast<long long>(value);
}

bool tag_is(const bytes& content, std::size_t at, const char* tag) {
    return has(content, at, 4) && std::equal(tag, tag + 4, content.begin() + at);
}

// Width and height as read, below 2^32 each; the sizes below are computed only within the limit.
bool within_limit(long long width, long long height) {
    return width > 0 && height > 0 && width <= max_pixels && height <= max_pixels &&
           width * height <= max_pixels;
}

// Whether `needed` bytes of picture can come from `filling` bytes of file, `gain` from each.
bool fills(long long needed, long long gain, std::size_t filling) {
    return needed <= gain * static_cast<long long>(filling);
}

// Bytes of `height` rows of `width` pixels of `bits` each, rows not padded.
long long packed_rows(long long width, long long height, long long bits) {
    return height * ((width * std::max(bits, 1LL) + 7) / 8);
}

int png_channels(int colour_type) {
    switch (colour_type) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // red, green, blue
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey, alpha
        case 6:
            return 4;  // red, green, blue, alpha
        default:
            return 0;
    }
}

// A start of frame: every marker from C0 to CF but the tables and extensions among them.
bool starts_frame(int marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

}  // namespace

// Chunks of length, type, data and check sum, IHDR first, up to IEND; the picture comes from
// the IDAT chunks through deflate.
bool png_fits(const bytes& content) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!has(content, 0, 8) || !std::equal(signature, signature + 8, content.begin())) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    long long bits = 0;
    std::size_t compressed = 0;
    for (std::size_t at = 8;;) {
        if (!has(content, at, 12)) {
            return false;
        }
        const auto length = static_cast<std::size_t>(big_endian(content, at, 4));
        if (!has(content, at + 12, length)) {
            return false;  // its data or check sum runs past the end of the file
        }
        if (at == 8) {
            if (!tag_is(content, at + 4, "IHDR") || length < 13) {
                return false;
            }
            width = big_endian(content, at + 8, 4);
            height = big_endian(content, at + 12, 4);
            bits = content[at + 16] * png_channels(content[at + 17]);
        }
        if (tag_is(content, at + 4, "IDAT")) {
            compressed += length;
        }
        if (tag_is(content, at + 4, "IEND")) {
            break;
        }
        at += 12 + length;
    }
    return bits > 0 && within_limit(width, height) &&
           fills(packed_rows(width, height, bits), deflate_gain, compressed);
}

// Segments of marker and length up to the start of the scan; the size is in the start of frame.
bool jpeg_fits(const bytes& content) {
    if (!has(content, 0, 2) || content[0] != 0xff || content[1] != 0xd8) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    for (std::size_t at = 2;;) {
        while (has(content, at + 1, 1) && content[at] == 0xff && content[at + 1] == 0xff) {
            ++at;  // fill bytes before a marker
        }
        if (!has(content, at, 4) || content[at] != 0xff) {
            return false;
        }
        const int marker = content[at + 1];
        const auto length = static_cast<std::size_t>(big_endian(content, at + 2, 2));
        if (length < 2 || !has(content, at + 2, length)) {
            return false;
        }
        if (starts_frame(marker) && length >= 7) {
            height = big_endian(content, at + 5, 2);
            width = big_endian(content, at + 7, 2);
        }
        if (marker == 0xda) {
            break;
        }
        at += 2 + length;
    }
    return within_limit(width, height) && fills(width * height, jpeg_gain, content.size());
}

// Every variant keeps width and height at the same place after the header's own size, RLE ones
// too; OS/2's 12-byte header has them in 16 bits. A negative height is a picture stored top row
// first.
bool bmp_fits(const bytes& content) {
    if (!has(content, 0, 26) || content[0] != 'B' || content[1] != 'M') {
        return false;
    }
    if (little_endian(content, 14, 4) == 12) {
        const long long width = little_endian(content, 18, 2);
        const long long height = little_endian(content, 20, 2);
        const long long bits = little_endian(content, 24, 2);
        return within_limit(width, height) &&
               fills(packed_rows(width, height, bits), 1, content.size());
    }
    if (!has(content, 0, 34)) {
        return false;
    }
    const long long width = static_cast<std::int32_t>(little_endian(content, 18, 4));
    const long long height = std::llabs(
        static_cast<long long>(static_cast<std::int32_t>(little_endian(content, 22, 4))));
    const long long bits = little_endian(content, 28, 2);
    const long long compression = little_endian(content, 30, 4);
    if (compression == 1 || compression == 2) {  // RLE8, RLE4
        return within_limit(width, height) &&
               fills(width * height, run_length_gain, content.size());
    }
    return within_limit(width, height) &&
           fills(packed_rows(width, height, bits), 1, content.size());
}

// A 128-byte header with the corners of the picture and its planes of 8 bits, then runs.
bool pcx_fits(const bytes& content) {
    if (!has(content, 0, 128) || content[0] != 0x0a) {
        return false;
    }
    const long long width = little_endian(content, 8, 2) - little_endian(content, 4, 2) + 1;
    const long long height = little_endian(content, 10, 2) - little_endian(content, 6, 2) + 1;
    const long long planes = content[65];
    return within_limit(width, height) && fills(width * height * planes, pcx_gain, content.size());
}

// An 18-byte header, the picture's name, a palette of at most 256 entries, then the pixels, raw
// or in runs.
bool tga_fits(const bytes& content) {
    if (!has(content, 0, 18) || content[1] > 1) {
        return false;
    }
    const long long palette_colours = content[1] == 1 ? little_endian(content, 5, 2) : 0;
    const long long palette_bytes = palette_colours * ((content[7] + 7) / 8);
    if (palette_colours > 256 || !has(content, 18 + content[0], palette_bytes)) {
        return false;
    }
    const long long width = little_endian(content, 12, 2);
    const long long height = little_endian(content, 14, 2);
    const long long pixel_bytes = (content[16] + 7) / 8;
    if (content[2] >= 9) {  // run-length encoded
        return within_limit(width, height) &&
               fills(width * height, run_length_gain, content.size());
    }
    return within_limit(width, height) && fills(width * height * pixel_bytes, 1, content.size());
}

// IFF: FORM, its length and kind, then chunks of tag, length and data (padded to an even
// length): BMHD holds the size, CMAP a palette of at most 256 colours, BODY the bit planes.
bool lbm_fits(const bytes& content) {
    if (!tag_is(content, 0, "FORM") || !has(content, 0, 12)) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    for (std::size_t at = 12; at < content.size();) {
        if (!has(content, at, 8)) {
            return false;
        }
        const auto length = static_cast<std::size_t>(big_endian(content, at + 4, 4));
        if (!has(content, at + 8, length)) {
            return false;
        }
        if (tag_is(content, at, "BMHD") && length >= 4) {
            width = big_endian(content, at + 8, 2);
            height = big_endian(content, at + 10, 2);
        }
        if (tag_is(content, at, "CMAP") && length > 3 * 256) {
            return false;
        }
        at += 8 + length + length % 2;
    }
    return within_limit(width, height) && fills(width * height, byte_run_gain, content.size());
}

}  // namespace picture_limits
