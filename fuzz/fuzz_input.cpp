/*
 * Starts Allegro without a display and keeps a scratch folder for the object's lifetime, where
 * input bytes become files that readers open by name. The constructor fixes the folder and the
 * main path, and both write methods go through one helper. A failed setup or write ends the
 * process with status 2.
 */
#include "fuzz_input.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level/cell_kinds.h"
#include "level/level2.h"
#include "platform/platform.h"
#include "base/globals.h"

fuzz_input::fuzz_input(const char* file_name) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "fuzz: Allegro could not start\n");
        std::exit(2);
    }
    platform::set_headless(true);
    platform::set_message_sink([](const char*) {});
    // Millions of destructor lines would only fill the disk.
    log_file.close();

    // The file is rewritten for every input: in memory that is cheap, on a disk each rewrite
    // costs a block discard and the fuzzer runs ten times slower.
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string templ = (base / "heftman-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so templ names the real folder only after this call.
    if (!mkdtemp(templ.data())) {
        std::perror("fuzz: mkdtemp");
        std::exit(2);
    }
    dir = templ;
    path = dir + "/" + file_name;
}

fuzz_input::~fuzz_input() {
    // With an error_code, a failed removal is reported there instead of thrown, since an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

namespace {

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    // A name may include a subfolder, and fopen does not create one.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Buffered bytes may reach the file only at fclose, so its result counts as well.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("fuzz: cannot write the input");
        std::exit(2);
    }
}

}  // namespace

const std::string& fuzz_input::write(const std::uint8_t* data, std::size_t size) {
    write_file(path, data, size);
    return path;
}

std::string fuzz_input::write_beside(const std::string& name, const std::uint8_t* data,
                                     std::size_t size) {
    const std::string beside = dir + "/" + name;
    write_file(beside, data, size);
    return beside;
}

void fuzz_input::write_textures() {
    BITMAP* bitmap = create_bitmap_ex(24, 2, 2);
    clear_to_color(bitmap, makecol24(200, 100, 50));
    std::vector<std::string> names = {level2::door_picture, "wall.bmp", "block.bmp"};
    for (const cell_kind& kind : cell_kinds) {
        if (kind.picture) {
            names.push_back(kind.picture);
        }
    }
    for (const std::string& name : names) {
        const std::uint8_t nothing = 0;
        // The empty write is there to create the folder the name needs, which save_bmp does not
        // do; save_bmp then replaces the empty file.
        const std::string beside = write_beside(name, &nothing, 0);
        save_bmp(beside.c_str(), bitmap, nullptr);
    }
    destroy_bitmap(bitmap);
}
