/*
 * Packs a state into consecutive bits and reads it back: the carrying bit, the facing bit, then
 * the place and each block, all place_bits wide. The constructor fixes that width and the sizes;
 * pack() and pack_group() write through bit_writer, and blocks() reads through field() at the
 * offsets pack() used. A group has no facing or place, so blocks() cannot read one.
 */
#include "level_tool/state_codec.h"

#include <algorithm>

namespace {

// Bits that can write every number below `count`.
unsigned bits_for(std::size_t count) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < count) {
        ++bits;
    }
    return bits;
}

// Writes fields of up to 32 bits one after the other into 64-bit words, low bits first.
class bit_writer {
  public:
    explicit bit_writer(std::vector<std::uint64_t>& words) : into(words) {}
    ~bit_writer() {
        // A last word filled exactly is already stored by put(); storing again would write past
        // the vector.
        if (used > 0) {
            into[word] = value;
        }
    }
    bit_writer(const bit_writer&) = delete;
    bit_writer& operator=(const bit_writer&) = delete;

    void put(std::uint64_t field, unsigned bits) {
        if (bits == 0) {
            return;
        }
        value |= field << used;
        used += bits;
        if (used >= 64) {
            into[word++] = value;
            used -= 64;
            // With 60 bits used, a 10-bit field puts its low 4 in the stored word and its upper 6
            // here.
            value = used > 0 ? field >> (bits - used) : 0;
        }
    }

  private:
    std::vector<std::uint64_t>& into;
    std::size_t word = 0;
    std::uint64_t value = 0;
    unsigned used = 0;
};

}  // namespace

// 1000 places and 11 blocks give 10 bits a place: 122 bits, so 2 words or 16 bytes.
state_codec::state_codec(std::size_t places, std::size_t blocks)
    : place_bits(bits_for(places)),
      block_count(blocks),
      word_count((2 + place_bits * (1 + blocks) + 63) / 64),
      byte_count((2 + place_bits * (1 + blocks) + 7) / 8),
      group_word_count((1 + place_bits * blocks + 63) / 64),
      group_byte_count((1 + place_bits * blocks + 7) / 8) {}

void state_codec::pack(std::uint32_t place, bool facing, bool carrying,
                       const std::vector<std::uint32_t>& blocks,
                       std::vector<std::uint64_t>& into) const {
    into.assign(word_count, 0);
    bit_writer out(into);
    out.put(carrying ? 1 : 0, 1);
    out.put(facing ? 1 : 0, 1);
    out.put(place, place_bits);
    for (std::uint32_t cell : blocks) {
        out.put(cell, place_bits);
    }
}

void state_codec::pack_group(bool carrying, const std::vector<std::uint32_t>& blocks,
                             std::vector<std::uint64_t>& into) const {
    into.assign(group_word_count, 0);
    bit_writer out(into);
    out.put(carrying ? 1 : 0, 1);
    for (std::uint32_t cell : blocks) {
        out.put(cell, place_bits);
    }
}

std::uint32_t state_codec::field(const std::uint64_t* packed, std::size_t at) const {
    const std::uint64_t mask = (std::uint64_t{1} << place_bits) - 1;
    std::uint64_t value = packed[at / 64] >> (at % 64);
    // Only a field that straddles two words reads the second, which may not exist otherwise.
    if (at % 64 + place_bits > 64) {
        value |= packed[at / 64 + 1] << (64 - at % 64);
    }
    return static_cast<std::uint32_t>(value & mask);
}

void state_codec::blocks(const std::uint64_t* packed, std::vector<std::uint32_t>& into) const {
    into.clear();
    // While carrying, pack() must get one block fewer; the unused zero bits would read as place 0.
    const std::size_t lying = carrying(packed) && block_count > 0 ? block_count - 1 : block_count;
    for (std::size_t b = 0; b < lying; ++b) {
        into.push_back(field(packed, 2 + place_bits * (1 + b)));
    }
}
