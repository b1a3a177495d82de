#include "platform/picture_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace picture_limits {
namespace {

// How many bytes of picture one byte of a file can give at most, by the format's compression:
// deflate (258 bytes from two bits), a JPEG block of 64 pixels from one bit, and PCX's runs (63
// from two bytes).
constexpr long long deflate_gain = 1032;
constexpr long long jpeg_gain = 512;
constexpr long long pcx_gain = 32;
// A progressive JPEG of three colours takes ten scans by the usual script; one of the most
// pixels may take 32, a smaller one more, up to 128.
constexpr long long max_jpeg_scans = 128;
constexpr long long jpeg_scan_pixels = 32 * max_pixels;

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

// Samples a pixel by PNG colour type: grey, none, red green blue, palette index, grey and alpha,
// none, red green blue and alpha.
int png_channels(int colour_type) {
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    return colour_type >= 0 && colour_type < 7 ? channels[colour_type] : 0;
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

// Where the entropy-coded data of a scan that begins at `at` ends: at the first marker that is
// not a restart, a stuffed 0xff or a fill byte.
std::size_t scan_end(const bytes& content, std::size_t at) {
    for (; has(content, at, 2); ++at) {
        const int next = content[at + 1];
        if (content[at] == 0xff && next != 0 && next != 0xff && (next < 0xd0 || next > 0xd7)) {
            return at;
        }
    }
    return content.size();
}

// Segments of marker and length, the size in the start of frame, and every scan to the end of
// the picture. A progressive picture is read once a scan over all its pixels, and a scan can
// take a few bytes whatever the picture's size, so the scans are bounded as the pixels are.
bool jpeg_fits(const bytes& content) {
    if (!has(content, 0, 2) || content[0] != 0xff || content[1] != 0xd8) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    long long scans = 0;
    for (std::size_t at = 2; has(content, at, 2);) {
        while (has(content, at + 1, 1) && content[at] == 0xff && content[at + 1] == 0xff) {
            ++at;  // fill bytes before a marker
        }
        if (!has(content, at, 2) || content[at] != 0xff) {
            return false;
        }
        const int marker = content[at + 1];
        if (marker == 0xd9) {
            break;  // the end of the picture
        }
        if (!has(content, at, 4)) {
            return false;
        }
        const auto length = static_cast<std::size_t>(big_endian(content, at + 2, 2));
        if (length < 2 || !has(content, at + 2, length)) {
            return false;
        }
        if (starts_frame(marker) && length >= 7) {
            height = big_endian(content, at + 5, 2);
            width = big_endian(content, at + 7, 2);
        }
        at += 2 + length;
        if (marker == 0xda) {
            // The frame comes before its first scan.
            if (!within_limit(width, height) || ++scans > max_jpeg_scans ||
                scans * width * height > jpeg_scan_pixels) {
                return false;
            }
            at = scan_end(content, at);
        }
    }
    return scans > 0 && within_limit(width, height) &&
           fills(width * height, jpeg_gain, content.size());
}

// Whether the BMP's run-length codes from `at` on stay within `width` x `height` pixels and end
// before the data does. Allegro's reader writes each run and each absolute stretch whole and
// follows a jump anywhere, past the row or the picture, and reads the end of the data as more
// codes; the codes are read here as it reads them, from the last row up.
bool bmp_runs_fit(const bytes& content, std::size_t at, long long width, long long height,
                  bool four_bits) {
    long long x = 0;
    long long row = height - 1;
    while (has(content, at, 2)) {
        const int count = content[at];
        const int code = content[at + 1];
        at += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0) {  // end of the row
            x = 0;
            if (--row < 0) {
                return true;
            }
        } else if (code == 1) {  // end of the picture
            return true;
        } else if (code == 2) {  // a jump right and up
            if (!has(content, at, 2)) {
                return false;
            }
            x += content[at];
            row -= content[at + 1];
            at += 2;
        } else {  // `code` pixels as they stand, padded to a 16-bit boundary
            const std::size_t stored = four_bits ? (code + 3) / 4 * 2 : code + code % 2;
            if (!has(content, at, stored)) {
                return false;
            }
            at += stored;
            x += code;
        }
        if (x > width || row < 0) {
            return false;
        }
    }
    return false;
}

// Every variant keeps width and height at the same place after the header's own size; OS/2's
// 12-byte header has them in 16 bits. A negative height is a picture stored top row first. Run
// lengths come only after the 40-byte header, whose palette Allegro reads up to the pixels.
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
    const auto stored_height = static_cast<std::int32_t>(little_endian(content, 22, 4));
    const long long height = std::llabs(static_cast<long long>(stored_height));
    const long long bits = little_endian(content, 28, 2);
    const long long compression = little_endian(content, 30, 4);
    if (!within_limit(width, height)) {
        return false;
    }
    if (compression == 1 || compression == 2) {  // RLE8, RLE4: bottom row first
        const long long pixels_at = little_endian(content, 10, 4);
        const long long palette = pixels_at - 54;
        return little_endian(content, 14, 4) == 40 && stored_height > 0 && palette >= 0 &&
               palette % 4 == 0 && palette / 4 <= 256 &&
               bmp_runs_fit(content, static_cast<std::size_t>(pixels_at), width, height,
                            compression == 2);
    }
    return fills(packed_rows(width, height, bits), 1, content.size());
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

// Whether the TGA run packets from `at` on make `height` rows of exactly `width` pixels of
// `pixel_bytes` each. Allegro's reader decodes a row until it has the width and writes every
// packet whole: one that runs past a row's end writes past the bitmap, and so does one at the end
// of the data (it reads the end as a packet of 128).
bool tga_runs_fit(const bytes& content, std::size_t at, long long width, long long height,
                  long long pixel_bytes) {
    for (long long row = 0; row < height; ++row) {
        long long made = 0;
        while (made < width) {
            if (!has(content, at, 1)) {
                return false;
            }
            const int packet = content[at];
            const long long count = (packet & 0x7f) + 1;
            const auto data = static_cast<std::size_t>((packet & 0x80 ? 1 : count) * pixel_bytes);
            if (!has(content, at + 1, data)) {
                return false;
            }
            at += 1 + data;
            made += count;
        }
        if (made > width) {
            return false;
        }
    }
    return true;
}

// An 18-byte header, the picture's name, a palette of at most 256 entries, then the pixels, raw
// or in run packets.
bool tga_fits(const bytes& content) {
    if (!has(content, 0, 18) || content[1] > 1) {
        return false;
    }
    const long long first_colour = content[1] == 1 ? little_endian(content, 3, 2) : 0;
    const long long palette_colours = content[1] == 1 ? little_endian(content, 5, 2) : 0;
    const long long palette_bytes = palette_colours * ((content[7] + 7) / 8);
    const std::size_t pixels_at = 18 + content[0] + static_cast<std::size_t>(palette_bytes);
    if (first_colour + palette_colours > 256 || !has(content, 0, pixels_at)) {
        return false;
    }
    const long long width = little_endian(content, 12, 2);
    const long long height = little_endian(content, 14, 2);
    const long long pixel_bytes = std::max((content[16] + 7) / 8, 1);
    if (!within_limit(width, height)) {
        return false;
    }
    if (content[2] & 8) {  // run-length encoded
        return tga_runs_fit(content, pixels_at, width, height, pixel_bytes);
    }
    return fills(width * height * pixel_bytes, 1, content.size());
}

// Whether `rows` rows of `row_bytes` each are packed in ByteRun1 runs from `at` to `end`, each
// run ending within its row. Allegro's reader unpacks a row into a buffer of the row's size and
// writes a run whole, past the buffer.
bool byte_runs_fit(const bytes& content, std::size_t at, std::size_t end, long long rows,
                   long long row_bytes) {
    for (long long row = 0; row < rows; ++row) {
        long long made = 0;
        while (made < row_bytes) {
            if (at >= end) {
                return false;
            }
            const auto code = static_cast<signed char>(content[at++]);
            const long long count = code >= 0 ? code + 1 : code == -128 ? 0 : 1 - code;
            const std::size_t stored = code >= 0 ? count : code == -128 ? 0 : 1;
            if (stored > end - at) {
                return false;
            }
            at += stored;
            made += count;
        }
        if (made != row_bytes) {
            return false;
        }
    }
    return at == end;
}

// IFF: FORM, its length and kind, then chunks of tag, length and data: BMHD holds the size, the
// planes, the mask and the packing, CMAP a palette of at most 256 colours, BODY the rows, last.
// ILBM keeps a row as bit planes of whole 16-bit words, PBM as one byte a pixel. Allegro's reader
// unpacks a PBM row to its width alone, and reads its way from chunk to chunk without the pad
// byte after an odd length or what follows the whole colours of a palette: it loses its place
// and may never end, so those lengths are even and whole, and the rows fill the BODY exactly.
bool lbm_fits(const bytes& content) {
    if (!tag_is(content, 0, "FORM") || !has(content, 0, 12)) {
        return false;
    }
    const bool planar = tag_is(content, 8, "ILBM");
    if (!planar && !tag_is(content, 8, "PBM ")) {
        return false;
    }
    std::size_t header = 0;
    for (std::size_t at = 12; at < content.size();) {
        if (!has(content, at, 8)) {
            return false;
        }
        const auto length = static_cast<std::size_t>(big_endian(content, at + 4, 4));
        const bool body = tag_is(content, at, "BODY");
        if (!has(content, at + 8, length) || (length % 2 != 0 && !body) ||
            (tag_is(content, at, "CMAP") && (length % 3 != 0 || length > 3 * 256))) {
            return false;
        }
        if (tag_is(content, at, "BMHD") && length >= 20) {
            header = at + 8;
        }
        if (body) {
            if (header == 0 || content.size() - (at + 8 + length) > 1) {
                return false;
            }
            const long long width = big_endian(content, header, 2);
            const long long height = big_endian(content, header + 2, 2);
            const long long planes = planar ? content[header + 8] : 1;
            const int masking = content[header + 9];
            const int packing = content[header + 10];
            if (!within_limit(width, height) || planes < 1 || planes > 8 || masking == 1 ||
                packing > 1) {
                return false;
            }
            const long long row_bytes = planar         ? (width + 15) / 16 * 2
                                        : packing == 1 ? width
                                                       : (width + 1) / 2 * 2;
            return packing == 1
                       ? byte_runs_fit(content, at + 8, at + 8 + length, height * planes, row_bytes)
                       : static_cast<long long>(length) == height * planes * row_bytes;
        }
        at += 8 + length + length % 2;
    }
    return false;
}

}  // namespace picture_limits
