#pragma once
// The player's own folder, where the installed game runs: the game reads its settings, levels,
// textures and font from its working folder and writes its log and progress there, so each
// player gets one, $XDG_DATA_HOME/heftman (~/.local/share/heftman). It holds a config.cfg of the
// player's own, made once and then never changed, and links to the installed levels, textures
// and font, renewed at every start so that an upgrade brings its new levels. Nothing is written
// or removed through a link that leads out of it.

#include <filesystem>
#include <string>
#include <vector>

class player_folder {
  public:
    // The folder the environment names: $XDG_DATA_HOME/heftman when that is an absolute path
    // (the XDG rules ignore any other), else $HOME/.local/share/heftman. False, with the reason
    // in `why`, when HOME is wanted and is not set or is not an absolute path.
    static bool from_environment(std::filesystem::path& folder, std::string& why);
    // Make `folder` and every folder above it that is missing. False, with "PATH: reason" for
    // the first one that is no folder, leads round a loop of links or cannot be made.
    static bool make(const std::filesystem::path& folder, std::string& why);
    // Set `folder` up to play the game's files in `data`: config.cfg, when the folder has none,
    // written whole from the shipped one with the window sized for the desktop; a link to each
    // installed level, textures/ and courier.dat where the folder has no file of that name or a
    // link that leads elsewhere; links to installed levels that an upgrade took away removed.
    // What cannot be renewed in a read-only folder is added to `unchanged` ("PATH: reason") and
    // left as it is. False, with `why`, only when config.cfg cannot be made.
    static bool set_up(const std::filesystem::path& folder, const std::filesystem::path& data,
                       std::vector<std::string>& unchanged, std::string& why);

    // The window for a desktop of `width` x `height`: the largest 4:3 window no taller than two
    // thirds of it (and no wider), never below 800 x 600 where the desktop holds that, never
    // larger than the desktop or than an X window can be. {0, 0} when no window fits.
    struct window {
        long width = 0;
        long height = 0;
    };
    static window window_for(long width, long height);
};
