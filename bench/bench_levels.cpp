/*
 * Turns a level name into a path under the bench folder compiled in, then reads and parses the
 * file, so a caller gets a complete plan or the program ends.
 */
#include "bench_levels.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "level_format/text_picture.h"
#include "platform/plain_file.h"

level_plan bench_levels::read(const std::string& name, const char* program) {
    const std::string path = std::string(HEFTMAN_BENCH_DIR "/levels/") + name + ".txt";
    std::string text;
    std::string fault;
    std::optional<text_picture> picture;
    if (plain_file::read(path, text, fault)) {
        picture = text_picture::read(path, std::move(text), fault);
    }
    // Still empty if either step failed.
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", program, fault.c_str());
        std::exit(1);
    }
    return picture->plan;
}
