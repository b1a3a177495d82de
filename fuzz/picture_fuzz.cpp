// Fuzz target: the bytes of a text picture through import's reader, and what it reads back out
// through export's writer. A picture that reads gives a grid no larger than its text, start and
// door on two empty cells of it, and a picture that reads back to the same level and idea; one
// that does not read says why.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "level/level2.h"
#include "level_format/text_picture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader takes text, not a file; the scratch input starts Allegro as import runs it.
    static fuzz_input scratch("picture.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const std::optional<text_picture> picture = text_picture::read("picture.txt", text, fault);
    if (!picture) {
        if (fault.empty()) {
            std::abort();
        }
        return 0;
    }
    const level_plan& plan = picture->plan;
    if (plan.width() <= 0 || plan.height() <= 0 ||
        std::uint64_t(plan.width()) * std::uint64_t(plan.height()) > size) {
        std::abort();
    }
    const made_level level = plan.make();
    if (!text_picture::not_drawable(*level).empty()) {
        std::abort();
    }
    const std::optional<text_picture> again =
        text_picture::read("again.txt", text_picture::text(picture->idea, *level), fault);
    if (!again || !(again->plan == plan) || again->idea != picture->idea) {
        std::abort();
    }
    return 0;
}
