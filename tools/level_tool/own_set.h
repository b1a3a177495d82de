#pragma once
// A set of the player's own levels (a folder of level files, or level files named one by one),
// played in a folder of its own under the player's sets/: copies of the levels, made anew at
// every start so that an edit of an original shows at the next one, links to the game's
// textures/ and courier.dat, and the player's settings with the set's length. The copies are
// checked where the game will read them before the set is moved into place, so a set that
// cannot be played leaves no folder and changes none; the player's own folder of levels is
// only read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class own_set {
  public:
    // The most levels a set has: the game counts its levels from 1 to 99.
    static constexpr int most_levels = 99;

    // The set's folder name: `name` made fit for a file name (letters, digits, '.', '_' and '-'
    // kept, every other byte '_', at most 40 bytes), a dash and checksum(`paths`), so that every
    // start from the same levels finds the same folder, and its progress.
    static std::string folder_name(const std::string& name, const std::string& paths);
    // The checksum of `bytes` as POSIX cksum gives it.
    static std::uint32_t checksum(const std::string& bytes);

    // Make `folder` the set of `levels` (paths, in order) with `settings` as its config.cfg and
    // the game's files from `data`. False when it cannot be played: `refusals` then holds a line
    // "LEVEL: reason" for each level that cannot be read or does not load, or one line of why
    // the set could not be made, and `folder` is as it was.
    static bool make(const std::filesystem::path& folder, const std::vector<std::string>& levels,
                     const std::filesystem::path& data, const std::string& settings,
                     std::vector<std::string>& refusals);
};
