/*
 * Packs a search state into 64-bit words and reads it back. Packing sizes the vector, then a
 * bit_writer lays the fields down from the low bits up; reading picks each field out again by its
 * bit offset, so both sides must agree on order and widths. The constructor settles those widths
 * once, along with the form the blocks take.
 */
#include "search/state_codec.h"

#include <algorithm>

#include "search/search_places.h"

namespace {

// Writes fields of up to 64 bits one after the other into 64-bit words, low bits first.
class bit_writer {
  public:
    explicit bit_writer(std::vector<std::uint64_t>& words) : into(words) {}
    // Writes the last word begun, and zeros in the words after it.
    ~bit_writer() {
        if (used > 0) {
            into[word++] = value;
        }
        std::fill(into.begin() + static_cast<std::ptrdiff_t>(word), into.end(), 0);
    }
    bit_writer(const bit_writer&) = delete;
    bit_writer& operator=(const bit_writer&) = delete;

    // The field must fit in its width: higher bits are not masked and would spill into the next
    // field.
    void put(std::uint64_t field, unsigned bits) {
        if (bits == 0) {
            return;
        }
        value |= field << used;
        used += bits;
        if (used >= 64) {
            into[word++] = value;
            used -= 64;
            // With 60 bits used, a 10-bit field leaves its low 4 in the full word and carries 6
            // over, shifted down by 4. When nothing is left over, the shift could be by 64, which
            // is undefined.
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

// Each member is worked out from those declared before it. With 7 place bits and 10 blocks, the
// plain form takes 79 bits, or 2 words, so numbering wins only if it needs at most 55 bits.
state_codec::state_codec(const search_places& places)
    : place_bits(block_stacks::bits_for(places.count())),
      block_count(places.blocks().size()),
      stacks(places),
      // Numbering the blocks costs a search a tenth of its time or so: worth it where it saves
      // a whole word in every state stored, as in a wide room of many crates.
      stacked(stacks.usable() && (2 + place_bits + stacks.bits() + 63) / 64 <
                                     (2 + place_bits * (1 + block_count) + 63) / 64),
      block_bits(stacked ? stacks.bits() : static_cast<unsigned>(place_bits * block_count)),
      word_count((2 + place_bits + block_bits + 63) / 64),
      byte_count((2 + place_bits + block_bits + 7) / 8),
      group_word_count((1 + block_bits + 63) / 64),
      group_byte_count((1 + block_bits + 7) / 8) {}

template <typename writer>
bool state_codec::put_blocks(const std::vector<std::uint32_t>& blocks, writer& out) const {
    if (!stacked) {
        for (std::uint32_t cell : blocks) {
            out.put(cell, place_bits);
        }
        return true;
    }
    std::uint64_t number = 0;
    const bool stands = stacks.number(blocks, number);
    out.put(number, block_bits);
    return stands;
}

bool state_codec::pack(std::uint32_t place, bool facing, bool carrying,
                       const std::vector<std::uint32_t>& blocks,
                       std::vector<std::uint64_t>& into) const {
    // The writer never grows the vector, so it must have its full length first.
    into.resize(word_count);
    bit_writer out(into);
    out.put(carrying ? 1 : 0, 1);
    out.put(facing ? 1 : 0, 1);
    out.put(place, place_bits);
    return put_blocks(blocks, out);
}

bool state_codec::pack_group(bool carrying, const std::vector<std::uint32_t>& blocks,
                             std::vector<std::uint64_t>& into) const {
    into.resize(group_word_count);
    bit_writer out(into);
    out.put(carrying ? 1 : 0, 1);
    return put_blocks(blocks, out);
}

std::uint64_t state_codec::field(const std::uint64_t* packed, std::size_t at, unsigned bits) const {
    std::uint64_t value = packed[at / 64] >> (at % 64);
    // The next word is read only when the field crosses into it, so a field ending in the last
    // word stays in bounds.
    if (at % 64 + bits > 64) {
        value |= packed[at / 64 + 1] << (64 - at % 64);
    }
    return bits < 64 ? value & ((std::uint64_t{1} << bits) - 1) : value;
}

void state_codec::blocks(const std::uint64_t* packed, std::vector<std::uint32_t>& into) const {
    // A carried block is not among the packed ones, so one fewer is read.
    const std::size_t lying = carrying(packed) && block_count > 0 ? block_count - 1 : block_count;
    if (stacked) {
        stacks.blocks(field(packed, 2 + place_bits, block_bits), lying, into);
        return;
    }
    into.clear();
    for (std::size_t b = 0; b < lying; ++b) {
        into.push_back(
            static_cast<std::uint32_t>(field(packed, 2 + place_bits * (1 + b), place_bits)));
    }
}
