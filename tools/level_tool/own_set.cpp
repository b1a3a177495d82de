/*
 * Builds a playable folder out of chosen level files in stages: read every original, prepare the
 * parent folder, write and load numbered copies, then add settings and links and finish. Refusals
 * gather in the caller's list, and a stage that adds one ends the run before the next begins.
 * Level files left from a longer earlier set are deleted only after the finish. A checksum of the
 * paths in the folder name tells sets of the same name apart.
 */
#include "level_tool/own_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "level_format/level_file.h"
#include "level_format/text_picture.h"
#include "level_tool/player_folder.h"
#include "level_tool/set_folder.h"
#include "platform/plain_file.h"

namespace fs = std::filesystem;

namespace {

// Limits the name alone; the dash and up to ten checksum digits come on top, 51 bytes at most.
constexpr std::size_t name_length = 40;

// Whether `name` is levelN.map for an N from 1 to `count`.
bool in_set(const std::string& name, int count) {
    for (int n = 1; n <= count; ++n) {
        if (name == "level" + std::to_string(n) + ".map") {
            return true;
        }
    }
    return false;
}

// The levels of an earlier start that this one does not have: level*.map past the new count.
void remove_surplus(const fs::path& folder, int count) {
    std::error_code error;
    // Collected first and deleted after the walk, since it is unspecified whether a directory
    // iterator still sees entries removed under it.
    std::vector<fs::path> surplus;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // "level" and ".map" make nine characters, so something must stand between them, though
        // not necessarily a number.
        if (name.size() > 9 && name.compare(0, 5, "level") == 0 &&
            name.compare(name.size() - 4, 4, ".map") == 0 && !in_set(name, count)) {
            surplus.push_back(it->path());
        }
    }
    for (const fs::path& level : surplus) {
        ::unlink(level.c_str());
    }
}

}  // namespace

std::uint32_t own_set::checksum(const std::string& bytes) {
    std::uint32_t sum = 0;
    const auto add = [&sum](unsigned char byte) {
        sum ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            sum = (sum & 0x80000000u) ? (sum << 1) ^ 0x04C11DB7u : sum << 1;
        }
    };
    for (const char c : bytes) {
        add(static_cast<unsigned char>(c));
    }
    // The length follows the data, lowest byte first and without leading zeros: 300 bytes add
    // 0x2C, then 0x01.
    for (std::size_t length = bytes.size(); length > 0; length >>= 8) {
        add(static_cast<unsigned char>(length & 0xFF));
    }
    return ~sum;
}

std::string own_set::folder_name(const std::string& name, const std::string& paths) {
    std::string fit = name.substr(0, name_length);
    // Goes byte by byte with fixed ranges, so the locale has no say and a two-byte UTF-8 letter
    // becomes two underscores.
    for (char& c : fit) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
              u == '.' || u == '_' || u == '-')) {
            c = '_';
        }
    }
    return fit + "-" + std::to_string(checksum(paths));
}

bool own_set::make(const fs::path& folder, const std::vector<std::string>& levels,
                   const fs::path& data, const std::string& settings,
                   std::vector<std::string>& refusals) {
    // Every level read first, so that nothing is written for a set that cannot be played.
    std::vector<std::string> texts(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string why;
        if (!plain_file::read(levels[i], texts[i], why)) {
            refusals.push_back(why);
        } else if (text_picture::is_picture(levels[i])) {
            refusals.push_back(levels[i] + " is a text picture, not a level file; make a level " +
                               "file of it with heftman-level import " + levels[i] + " -o " +
                               fs::path(levels[i]).replace_extension(".map").string());
        }
    }
    // The caller must pass an empty list, because an entry already in it would end the run here
    // too.
    if (!refusals.empty()) {
        return false;
    }
    std::string why;
    if (!player_folder::make(folder.parent_path(), why)) {
        refusals.push_back(why);
        return false;
    }
    // The set's folder is the launcher's own: a link in its place is replaced, never followed.
    struct stat seen {};
    // lstat looks at the link itself and unlink leaves its target alone; a path that does not
    // exist yet simply passes.
    if (::lstat(folder.c_str(), &seen) == 0 && S_ISLNK(seen.st_mode) &&
        ::unlink(folder.c_str()) != 0) {
        refusals.push_back(folder.string() + ": " + std::strerror(errno));
        return false;
    }
    set_folder set(folder);
    if (!set.begin(why)) {
        refusals.push_back(why);
        return false;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = "level" + std::to_string(i + 1) + ".map";
        if (!set.add(name, texts[i], why)) {
            refusals.push_back(why);
            return false;
        }
        // Checked as the game will read it, with the game's pictures; named as the player
        // knows it.
        const std::string copy = set.being_built(name).string();
        const level_file file(copy, data.string());
        if (file.code() != 0) {
            // The status line starts with the copy's path, so cutting that off leaves ": error
            // ..." to follow the original's path. The loop goes on, to name every level that does
            // not load.
            refusals.push_back(levels[i] + file.status_line().substr(copy.size()));
        }
    }
    if (!refusals.empty()) {
        return false;
    }
    if (!set.add("config.cfg", settings, why) ||
        !set.link("courier.dat", data / "courier.dat", why) ||
        !set.link("textures", data / "textures", why) ||
        !set.finish("a set of " + std::to_string(levels.size()) + " levels of the player's own\n",
                    why)) {
        refusals.push_back(why);
        return false;
    }
    // Waits for the finish, so that a refused start deletes no level here; going from five levels
    // to three removes level4.map and level5.map.
    remove_surplus(folder, static_cast<int>(levels.size()));
    return true;
}
