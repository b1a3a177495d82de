#include "level_tool/launch_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "level_tool/generate_commands.h"
#include "level_tool/own_set.h"
#include "level_tool/player_folder.h"
#include "level_tool/set_folder.h"
#include "platform/config_text.h"
#include "platform/plain_file.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Why nothing can be played: said in one line, with status 2.
struct refusal {
    std::string text;
};

// How the launcher was set up by its script, and what the player asked of it.
struct request {
    fs::path data;
    std::optional<fs::path> game;
    std::optional<fs::path> player;
    std::optional<fs::path> sets;
    // The launcher as the player runs it ("heftman", "./play"), and its messages' prefix.
    std::string shown = "heftman";
    std::string prefix = "heftman";

    bool help = false;
    bool restart = false;
    std::optional<std::string> seed;
    std::optional<std::string> levels;
    std::vector<std::string> files;
};

// What the launcher takes, after its usage line and where it plays.
const char* const options_text = R"(
  --seed N       eleven new levels made from the number N, the first time, into sets/N/
  --levels DIR   the levels in DIR: level1.map, level2.map, ... up to the first missing number
  DIR            the same, for a folder named on its own
  FILE.map...    these level files, in the order given
  --restart      start the set over from its first level
  --help, -h     show this text

A set of your own is played in a folder of its own under sets/, with copies of its levels
(edits of the originals show at the next start) and the player's config.cfg. Its levels are
checked with heftman-level check first. With keep_progress = 1 in the [game] section of
config.cfg, as shipped, the game goes on at the next start from the level reached; a finished
set starts again from its first level.
)";

void print_usage(const request& asked, std::ostream& out) {
    out << "usage: " << asked.shown
        << " [--restart] [--seed N | --levels DIR | DIR | FILE.map...]\n\nPlays Heftman in ";
    if (asked.player) {
        out << asked.player->string() << " for the shipped levels, every other set in a folder "
            << "of its own under " << (asked.sets ? *asked.sets : *asked.player / "sets").string();
    } else {
        out << "the player's folder, $XDG_DATA_HOME/heftman (~/.local/share/heftman)";
    }
    out << ".\n" << options_text;
}

// The script's part, up to "--": where the game's files are and how the launcher is named.
void read_setup(int& at, int argc, char** argv, request& asked) {
    for (; at < argc && argv[at] != std::string("--"); at += 2) {
        const std::string name = argv[at];
        if (at + 1 >= argc) {
            throw refusal{"launch: " + name + " wants a value"};
        }
        const std::string value = argv[at + 1];
        if (name == "--data") {
            asked.data = value;
        } else if (name == "--game") {
            asked.game = value;
        } else if (name == "--player") {
            asked.player = value;
        } else if (name == "--sets") {
            asked.sets = value;
        } else if (name == "--as") {
            asked.shown = value;
            asked.prefix = fs::path(value).filename().string();
        } else {
            throw refusal{"launch: unknown option " + name};
        }
    }
    if (at >= argc || asked.data.empty()) {
        throw refusal{"launch: usage: heftman-level launch --data DIR [--game PROGRAM] -- ..."};
    }
    ++at;
}

// The player's options, in the order given, before anything is made; after a "--" every
// argument is a level file.
void read_options(int at, int argc, char** argv, request& asked) {
    const std::string wants = " wants a value (" + asked.shown + " --help says which)";
    bool only_files = false;
    for (; at < argc; ++at) {
        const std::string argument = argv[at];
        if (only_files || argument.size() < 2 || argument[0] != '-') {
            asked.files.push_back(argument);
        } else if (argument == "--") {
            only_files = true;
        } else if (argument == "--help" || argument == "-h") {
            asked.help = true;
            return;
        } else if (argument == "--restart") {
            asked.restart = true;
        } else if (argument == "--seed" || argument == "--levels") {
            if (at + 1 >= argc || argv[at + 1][0] == '\0') {
                throw refusal{argument + wants};
            }
            (argument == "--seed" ? asked.seed : asked.levels) = argv[++at];
        } else if (argument.compare(0, 7, "--seed=") == 0 ||
                   argument.compare(0, 9, "--levels=") == 0) {
            const std::size_t equals = argument.find('=');
            if (equals + 1 == argument.size()) {
                throw refusal{argument.substr(0, equals) + wants};
            }
            (argument[2] == 's' ? asked.seed : asked.levels) = argument.substr(equals + 1);
        } else {
            throw refusal{"unknown option " + argument + " (" + asked.shown +
                          " --help lists them)"};
        }
    }
    if (asked.seed && asked.levels) {
        throw refusal{"--seed and --levels: choose one set"};
    }
    if (!asked.files.empty() && (asked.seed || asked.levels)) {
        throw refusal{"level files with --seed or --levels: choose one set"};
    }
    // A folder named on its own is a folder of levels.
    struct stat seen {};
    if (asked.files.size() == 1 && ::stat(asked.files[0].c_str(), &seen) == 0 &&
        S_ISDIR(seen.st_mode)) {
        asked.levels = asked.files[0];
        asked.files.clear();
    }
}

// The seed as the level tool reads it, written one way: " 7", "+7" and "07" are all "7".
std::string seed_number(const std::string& seed) {
    std::size_t at = 0;
    while (at < seed.size() && std::isspace(static_cast<unsigned char>(seed[at]))) {
        ++at;
    }
    if (at < seed.size() && seed[at] == '+') {
        ++at;
    }
    std::string digits = seed.substr(at);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        throw refusal{"--seed wants a whole number, not \"" + seed + "\""};
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits;
}

std::string reason(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// The folder `dir` when the player may read it; else why not, as the system says it.
void readable_folder(const std::string& dir) {
    struct stat seen {};
    if (::stat(dir.c_str(), &seen) != 0) {
        throw refusal{reason(dir, errno)};
    }
    if (!S_ISDIR(seen.st_mode)) {
        throw refusal{reason(dir, ENOTDIR)};
    }
    if (::access(dir.c_str(), R_OK | X_OK) != 0) {
        throw refusal{reason(dir, errno)};
    }
}

// A set's levels, each a file that can be read, at most as many as a set has.
void readable_levels(const std::vector<std::string>& levels) {
    if (levels.size() > static_cast<std::size_t>(own_set::most_levels)) {
        throw refusal{std::to_string(levels.size()) + " levels: a set has " +
                      std::to_string(own_set::most_levels) + " at most"};
    }
    for (const std::string& level : levels) {
        std::string why;
        if (!plain_file::check(level, why)) {
            throw refusal{why};
        }
    }
}

// The physical path of the folder `dir`, as `cd -P DIR && pwd -P` gives it.
std::string physical(const std::string& dir) {
    std::error_code error;
    const fs::path real = fs::canonical(dir, error);
    if (error) {
        throw refusal{dir + ": " + error.message()};
    }
    return real.string();
}

// level1.map, level2.map, ... of `dir` up to the first missing number, said on `out`.
std::vector<std::string> numbered_levels(const request& asked, std::ostream& out) {
    const std::string& dir = *asked.levels;
    readable_folder(dir);
    std::vector<std::string> levels;
    struct stat seen {};
    while (static_cast<int>(levels.size()) < own_set::most_levels) {
        const std::string next = dir + "/level" + std::to_string(levels.size() + 1) + ".map";
        if (::lstat(next.c_str(), &seen) != 0) {
            break;
        }
        levels.push_back(next);
    }
    const std::size_t count = levels.size();
    if (count == 0) {
        throw refusal{dir +
                      ": no level1.map there; a set's levels are level1.map, level2.map, ..."};
    }
    out << asked.prefix << ": playing level1.map";
    if (count == static_cast<std::size_t>(own_set::most_levels)) {
        out << " to level" << count << ".map of " << dir << ", the most a set can have\n";
    } else if (count == 1) {
        out << " of " << dir << "; there is no level2.map\n";
    } else {
        out << " to level" << count << ".map of " << dir << "; there is no level" << count + 1
            << ".map\n";
    }
    return levels;
}

std::string read_settings(const fs::path& player) {
    std::string text;
    std::string why;
    if (!plain_file::read((player / "config.cfg").string(), text, why)) {
        throw refusal{why};
    }
    return text;
}

// The player's settings for a set of `count` levels: "levels" of [game] says the set's length,
// and everything else is as the player has it.
std::string set_settings(const fs::path& player, std::size_t count) {
    return config_text::with_value(read_settings(player), "game", "levels", std::to_string(count));
}

// A folder of the launcher's own under sets/: a link in its place is replaced, not followed.
void no_link_at(const fs::path& folder) {
    struct stat seen {};
    if (::lstat(folder.c_str(), &seen) == 0 && S_ISLNK(seen.st_mode) &&
        ::unlink(folder.c_str()) != 0) {
        throw refusal{reason(folder, errno)};
    }
}

// The player's sets/ when it is a folder there or a link to one within the player's folder; a
// link that leads out of it is refused, since every set would be written where it leads.
void sets_within(const fs::path& player, const fs::path& sets) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(sets, error))) {
        return;
    }
    const fs::path home = fs::weakly_canonical(player, error);
    const fs::path to = fs::weakly_canonical(sets, error);
    const auto inside = std::mismatch(home.begin(), home.end(), to.begin(), to.end());
    if (error || inside.first != home.end()) {
        throw refusal{sets.string() + ": a link that leads out of the player's folder, to " +
                      to.string() + "; make it a folder, or a link within the player's folder"};
    }
}

// The folder to play in, with its set made; an empty path, with `status`, when the set could not
// be made and the reasons have been said.
fs::path folder_to_play(request& asked, const fs::path& player, const fs::path& sets,
                        std::ostream& out, std::ostream& err, const seed_set_maker& make,
                        int& status) {
    if (asked.seed) {
        const std::string number = seed_number(*asked.seed);
        const fs::path folder = sets / number;
        std::string why;
        if (!player_folder::make(sets, why)) {
            throw refusal{why};
        }
        no_link_at(folder);
        // A set is there once its marker is, written last; a set cut short has none and is
        // made again.
        struct stat seen {};
        if (::stat((folder / set_folder::marker).c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) {
            // Said before the wait starts, which is a minute or more.
            out << asked.prefix << ": making the set of seed " << number << " in "
                << folder.string() << ", once; each level is listed as it is made" << std::endl;
            status = make(number, folder, asked.data, out, err);
            if (status != 0) {
                return {};
            }
        }
        if (!whole_file::write((folder / "config.cfg").string(), set_settings(player, 11), why)) {
            throw refusal{why};
        }
        return folder;
    }
    if (!asked.levels && asked.files.empty()) {
        return player;
    }
    std::string name = "maps";
    std::string paths;
    std::vector<std::string> levels;
    if (asked.levels) {
        levels = numbered_levels(asked, out);
        paths = physical(*asked.levels);
        name = fs::path(paths).filename().string();
    } else {
        levels = asked.files;
    }
    readable_levels(levels);
    if (!asked.levels) {
        for (const std::string& level : levels) {
            const fs::path file(level);
            paths += physical(file.has_parent_path() ? file.parent_path().string() + "/" : ".") +
                     "/" + file.filename().string() + "\n";
        }
    }
    const fs::path folder = sets / own_set::folder_name(name, paths);
    std::vector<std::string> refusals;
    if (!own_set::make(folder, levels, asked.data, set_settings(player, levels.size()), refusals)) {
        for (const std::string& line : refusals) {
            err << asked.prefix << ": " << line << '\n';
        }
        status = 2;
        return {};
    }
    return folder;
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err, const seed_set_maker& make,
        request& asked) {
    int at = 0;
    read_setup(at, argc, argv, asked);
    read_options(at, argc, argv, asked);
    if (asked.help) {
        print_usage(asked, out);
        return 0;
    }
    std::error_code error;
    asked.data = fs::weakly_canonical(fs::absolute(asked.data, error), error);
    fs::path player;
    std::string why;
    if (asked.player) {
        player = *asked.player;
    } else {
        std::vector<std::string> unchanged;
        if (!player_folder::from_environment(player, why) || !player_folder::make(player, why) ||
            !player_folder::set_up(player, asked.data, unchanged, why)) {
            throw refusal{why};
        }
        for (const std::string& line : unchanged) {
            err << asked.prefix << ": " << line << '\n';
        }
    }
    const fs::path sets = asked.sets ? *asked.sets : player / "sets";
    if (!asked.sets && (asked.seed || asked.levels || !asked.files.empty())) {
        sets_within(player, sets);
    }
    int status = 0;
    const fs::path folder = folder_to_play(asked, player, sets, out, err, make, status);
    if (folder.empty()) {
        return status;
    }
    // The level reached is kept there by the game itself (keep_progress).
    const fs::path progress = folder / "progress.txt";
    if (asked.restart && ::unlink(progress.c_str()) != 0 && errno != ENOENT) {
        throw refusal{reason(progress, errno)};
    }
    if (!asked.game) {
        out << folder.string() << '\n';
        return 0;
    }
    out.flush();
    err.flush();
    if (::chdir(folder.c_str()) != 0) {
        throw refusal{reason(folder, errno)};
    }
    const std::string game = asked.game->string();
    char* const arguments[] = {const_cast<char*>(game.c_str()), nullptr};
    ::execv(game.c_str(), arguments);
    throw refusal{reason(game, errno)};
}

int make_seed_set(const std::string& seed, const fs::path& folder, const fs::path& data,
                  std::ostream& out, std::ostream& err) {
    std::vector<std::string> words = {"--seed",        seed,     "-o",
                                      folder.string(), "--data", data.string()};
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    return generate_set_command(static_cast<int>(arguments.size()), arguments.data(), out, err);
}

}  // namespace

int launch(int argc, char** argv, std::ostream& out, std::ostream& err,
           const seed_set_maker& make) {
    request asked;
    try {
        return run(argc, argv, out, err, make, asked);
    } catch (const refusal& why) {
        err << asked.prefix << ": " << why.text << '\n';
        return 2;
    }
}

const command_options launch_options(
    "", {{"--data", "DIR", true, "the game's files: levels, textures/, courier.dat, config.cfg"},
         {"--game", "PROGRAM", false,
          "the game, started in the folder to play in (without it, that "
          "folder is printed)"},
         {"--player", "DIR", false,
          "the player's folder, taken as it is (else the environment's, set up)"},
         {"--sets", "DIR", false, "where the sets are made (the player's sets/)"},
         {"--as", "NAME", false, "the launcher as the player runs it, for its messages"},
         // Never taken as an option: the parser gives what follows it to the command as it is.
         {"--", "OPTIONS", false,
          "after it, the launcher's options and level files (heftman --help)"}});

int launch_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return launch(argc, argv, out, err, make_seed_set);
}
