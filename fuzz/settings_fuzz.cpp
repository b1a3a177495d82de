// Fuzz target: the bytes of a configuration file through the game's settings reader.

#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "settings/game_state.h"

namespace {
fuzz_input* input = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz_input scratch("config.cfg");
    input = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_state settings{game_state::no_start_up{}};
    if (settings.load_from_file(input->write(data, size).c_str()) != 0) {
        std::abort();
    }
    return 0;
}
