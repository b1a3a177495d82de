#pragma once
// heftman-level launch: what the launchers do before the game starts, the installed heftman and
// the source tree's ./play alike, so that both take the same options and play a set the same
// way. It reads the player's options, sets up the player's folder, makes the set asked for (a
// seed's, a folder of levels, level files) and then starts the game in the folder to play in.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "level_tool/command_options.h"

// Makes the set of seed `seed` in `folder` from the game's files in `data`, as generate-set
// does; returns its exit status.
using seed_set_maker =
    std::function<int(const std::string& seed, const std::filesystem::path& folder,
                      const std::filesystem::path& data, std::ostream& out, std::ostream& err)>;

extern const command_options launch_options;

// launch --data DIR [--game PROGRAM] [--player DIR] [--sets DIR] [--as NAME] -- [OPTIONS]
// [FILE.map... | DIR]: the game's files in --data; the player's folder given, or the one the
// environment names, set up from them; sets under --sets (the player's sets/ without it); NAME
// is the launcher as the player runs it, for its messages. OPTIONS are the launcher's own
// (--help lists them). Starts PROGRAM in the folder to play in, or without --game prints that
// folder. Status 2, with one line of why, when nothing can be played.
int launch_command(int argc, char** argv, std::ostream& out, std::ostream& err);

// The same, with the seed's sets made by `make`.
int launch(int argc, char** argv, std::ostream& out, std::ostream& err, const seed_set_maker& make);
