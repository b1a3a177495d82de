/*
 * Turns the text of a memory limit into bytes, with 0 standing for every refusal, and words that
 * refusal.
 */
#include "level_tool/memory_option.h"

namespace {

constexpr std::size_t most_megabytes = std::size_t{1} << 20;

}  // namespace

std::size_t memory_option::bytes(const std::string& megabytes) {
    if (megabytes.empty() || megabytes.size() > 7 ||
        megabytes.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    // At most seven digits get here, so stoul cannot overflow; "64" gives 64 << 20, which is
    // 67108864 bytes.
    const std::size_t value = std::stoul(megabytes);
    return value >= 1 && value <= most_megabytes ? value << 20 : 0;
}

std::string memory_option::fault(const std::string& megabytes) {
    return "--memory wants a whole number of megabytes from 1 to " +
           std::to_string(most_megabytes) + ", not \"" + megabytes + "\"";
}
