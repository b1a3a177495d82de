#include "platform/datafile_limits.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace datafile_limits {
namespace {

// Allegro's LZSS gives at most 144 bytes from 17: eight copies of 18 bytes behind a byte of flags.
constexpr long long lzss_gain = 9;
constexpr int midi_tracks = 32;
// Datafiles within datafiles, each read by a call within the call before.
constexpr int max_nesting = 16;
// The reader appends each property to its object's list by walking the list to its end, so
// properties cost it the square of their number. The grabber writes a handful to an object.
constexpr int max_properties = 64;
// A glyph for every character there is.
constexpr long long max_glyphs = 0x110000;
// The most memory the reader may make for one datafile; a font of every character of the first
// 65,536 at 16 x 16 pixels and 8 bits costs about 35 MiB.
constexpr long long memory_budget = 64LL << 20;
// What the reader's allocations cost beyond their data, measured on this Allegro: a bitmap (a
// colour glyph is one) with its row pointers, a mono glyph, an object's entry and a property.
constexpr long long bitmap_cost = 160;
constexpr long long row_cost = 8;
constexpr long long mono_glyph_cost = 40;
constexpr long long object_cost = 40;
constexpr long long property_cost = 48;

// The file, or one object's chunk in it, as Allegro reads it, with the most bytes it can still
// give: the file's size (unpacked, at most lzss_gain times that), then each chunk's size once it
// is known to fit in what holds it. `spent` is the memory the reader will have made for the
// whole file, shared by every chunk.
struct level {
    PACKFILE* file;
    long long left;
    int nesting;
    long long* spent;
};

// Count `bytes` of the reader's memory, within the budget.
bool spend(level& at, long long bytes) {
    if (bytes < 0 || bytes > memory_budget - *at.spent) {
        return false;
    }
    *at.spent += bytes;
    return true;
}

bool take(level& at, long long count) {
    if (count < 0 || count > at.left) {
        return false;
    }
    at.left -= count;
    return true;
}

// A field of 1, 2 or 4 bytes, high byte first, as the reader reads it: unsigned. The data may end
// before the size its chunk claims; the reader then takes the end (-1) for a width or a length.
bool field(level& at, int bytes, long long& value) {
    if (!take(at, bytes)) {
        return false;
    }
    value = bytes == 1   ? pack_getc(at.file)
            : bytes == 2 ? pack_mgetw(at.file)
                         : pack_mgetl(at.file);
    return value != EOF;
}

// The same field as the reader's signed 16 or 32-bit variable takes it.
bool signed_field(level& at, int bytes, long long& value) {
    if (!field(at, bytes, value)) {
        return false;
    }
    value = bytes == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
    return true;
}

// Colour depths a bitmap can have; any other makes the reader's bitmap fail to exist.
bool is_depth(long long bits) {
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// Read past `count` bytes, which must all be there: a seek past the end of packed data is no
// failure, and the reader would take what is missing for zeros.
bool skip(level& at, long long count) {
    if (!take(at, count)) {
        return false;
    }
    char buffer[4096];
    for (long long left = count; left > 0;) {
        const auto part = static_cast<long>(std::min<long long>(left, sizeof buffer));
        if (pack_fread(buffer, part, at.file) != part) {
            return false;
        }
        left -= part;
    }
    return true;
}

bool objects(level& at);

// A font: a first word of 0, then ranges of glyphs, each of 1 bit or of 8 to 32 bits a pixel.
// A range's first byte is 1 or 255 for mono glyphs, else the glyphs' colour depth, where the
// grabber writes 0 for 8 bits. The fonts of the first Allegros (a first word that is a height)
// are not read: their reader goes on past the end of the data.
bool font(level& at) {
    long long first = 0;
    if (!field(at, 2, first) || first != 0) {
        return false;
    }
    long long width = 0;
    long long height = 0;
    // A font of no ranges is one Allegro's reader makes and then cannot even destroy.
    long long ranges = 0;
    if (!field(at, 2, ranges) || ranges == 0) {
        return false;
    }
    long long glyphs_in_font = 0;
    for (long long range = 0; range < ranges; ++range) {
        long long depth = 0;
        long long begin = 0;
        long long end = 0;
        if (!field(at, 1, depth) || !signed_field(at, 4, begin) || !signed_field(at, 4, end)) {
            return false;
        }
        const long long glyphs = end + 1 - begin;
        const bool mono = depth == 1 || depth == 255;
        if (depth == 0) {
            depth = 8;
        }
        glyphs_in_font += glyphs;
        if (glyphs <= 0 || glyphs_in_font > max_glyphs || glyphs * 4 > at.left ||
            !(mono || is_depth(depth)) || !spend(at, glyphs * row_cost)) {
            return false;
        }
        for (long long glyph = 0; glyph < glyphs; ++glyph) {
            if (!field(at, 2, width) || !field(at, 2, height)) {
                return false;
            }
            const long long pixels =
                mono ? (width + 7) / 8 * height : width * height * ((depth + 7) / 8);
            if (!skip(at, pixels) ||
                !spend(at, pixels + (mono ? mono_glyph_cost : bitmap_cost + height * row_cost))) {
                return false;
            }
        }
    }
    return true;
}

// A bitmap or sprite: its depth (negative with alpha), width and height, then the pixels.
bool bitmap(level& at) {
    long long depth = 0;
    long long width = 0;
    long long height = 0;
    if (!signed_field(at, 2, depth) || !is_depth(std::llabs(depth)) || !field(at, 2, width) ||
        !field(at, 2, height)) {
        return false;
    }
    const long long pixels = width * height * ((std::llabs(depth) + 7) / 8);
    return pixels <= at.left && spend(at, pixels + bitmap_cost + height * row_cost) &&
           skip(at, pixels);
}

// A run-length sprite: depth, width, height and the size of its runs, then the runs.
bool rle_sprite(level& at) {
    long long depth = 0;
    long long ignored = 0;
    long long size = 0;
    return signed_field(at, 2, depth) && is_depth(std::llabs(depth)) && field(at, 2, ignored) &&
           field(at, 2, ignored) && field(at, 4, size) && size <= at.left &&
           spend(at, size + bitmap_cost) && skip(at, size);
}

// A sound: its bits (negative for stereo), frequency and length in samples, then the samples.
bool sample(level& at) {
    long long bits = 0;
    long long frequency = 0;
    long long length = 0;
    if (!signed_field(at, 2, bits) || (std::llabs(bits) != 8 && std::llabs(bits) != 16) ||
        !field(at, 2, frequency) || !field(at, 4, length)) {
        return false;
    }
    const long long samples = length * (std::llabs(bits) == 8 ? 1 : 2) * (bits < 0 ? 2 : 1);
    return samples <= at.left && spend(at, samples + object_cost) && skip(at, samples);
}

// Music: its divisions, then 32 tracks of a length and that many bytes.
bool midi(level& at) {
    long long divisions = 0;
    if (!field(at, 2, divisions)) {
        return false;
    }
    for (int track = 0; track < midi_tracks; ++track) {
        long long length = 0;
        if (!signed_field(at, 4, length) || !skip(at, std::max(length, 0LL)) ||
            !spend(at, std::max(length, 0LL))) {
            return false;
        }
    }
    return true;
}

// One object's data of the type `type`: every other type is a palette of fixed size or read whole
// into memory of its chunk's size.
bool object(level& at, long long type) {
    switch (type) {
        case DAT_FILE:
            return objects(at);
        case DAT_FONT:
            return font(at);
        case DAT_BITMAP:
        case DAT_C_SPRITE:
        case DAT_XC_SPRITE:
            return bitmap(at);
        case DAT_RLE_SPRITE:
            return rle_sprite(at);
        case DAT_SAMPLE:
            return sample(at);
        case DAT_MIDI:
            return midi(at);
        default:
            return spend(at, at.left + object_cost) && skip(at, at.left);
    }
}

// An object's chunk, opened and closed as the reader does: two sizes, then the data, packed or
// not. The reader allocates for the unpacked size; packed data has a lzss_gain'th of it at least.
bool chunk(level& at, long long type) {
    if (!take(at, 8)) {
        return false;
    }
    PACKFILE* file = pack_fopen_chunk(at.file, FALSE);
    if (!file) {
        return false;
    }
    const bool packed = (file->normal.flags & PACKFILE_FLAG_PACK) != 0;
    level inside{file, file->normal.todo, at.nesting + (type == DAT_FILE), at.spent};
    bool fits = inside.left >= 0 && inside.left <= (packed ? lzss_gain : 1) * at.left;
    if (fits) {
        at.left -= packed ? (inside.left + lzss_gain - 1) / lzss_gain : inside.left;
        fits = object(inside, type);
    }
    pack_fclose_chunk(file);
    return fits;
}

// A count of objects, then the objects, each after its properties.
bool objects(level& at) {
    long long count = 0;
    // An object takes its type and two sizes at least.
    if (at.nesting > max_nesting || !signed_field(at, 4, count) || count < 0 ||
        count * 12 > at.left || !spend(at, (count + 1) * object_cost)) {
        return false;
    }
    int properties = 0;
    for (long long made = 0; made < count;) {
        long long type = 0;
        if (!signed_field(at, 4, type)) {
            return false;
        }
        if (type == DAT_END) {
            return false;  // the mark of the reader's free slots, whose loader it would call
        }
        if (type == DAT_PROPERTY) {
            long long size = 0;
            // The reader ends its list of properties at one of type -1, and frees none past it.
            if (++properties > max_properties || !signed_field(at, 4, type) || type == DAT_END ||
                !signed_field(at, 4, size) || !skip(at, size) || !spend(at, size + property_cost)) {
                return false;
            }
        } else if (chunk(at, type)) {
            ++made;
            properties = 0;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool fits(const char* path) {
    std::error_code failed;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, failed));
    if (failed) {
        return false;
    }
    // A file that begins "slh!" is unpacked as it is read; "slh." is read as it stands.
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, sizeof magic);
    const bool packed = std::equal(magic, magic + 4, "slh!");
    PACKFILE* file = pack_fopen(path, F_READ_PACKED);
    if (!file) {
        return false;
    }
    long long spent = 0;
    level top{file, size * (packed ? lzss_gain : 1), 0, &spent};
    long long kind = 0;
    // The old datafiles of the first Allegro ("all.") are not read.
    const bool fits = field(top, 4, kind) && kind == DAT_MAGIC && objects(top);
    pack_fclose(file);
    return fits;
}

}  // namespace datafile_limits
