#include "level_tool/level_tool.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "level_tool/generate_commands.h"
#include "level_format/game_data.h"
#include "level_tool/launch_command.h"
#include "level_format/level_file.h"
#include "level_format/level_picture.h"
#include "generator/level_traits.h"
#include "search/level_concepts.h"
#include "search/move_runner.h"
#include "level_tool/memory_option.h"
#include "level_tool/picture_commands.h"
#include "search/solver.h"
#include "level_format/text_picture.h"
#include "platform/plain_file.h"
#include "player/player.h"

namespace {

// What each command takes. level_tool_main refuses what a table does not hold before the
// command runs.
const command_options check_options("FILE...", {});
const command_options show_options("FILE", {});
const command_options play_options("FILE MOVES|-", {});
const command_options solve_options("FILE", {{"--memory", "MB", false,
                                              "the search's memory limit in megabytes"}});
const command_options rate_options("FILE...", {});

// Whether `path` is a readable file and the game's files for it are found, their folder into
// `data`; when not, the reason on `err`.
bool loadable(const char* path, std::string& data, std::ostream& err) {
    return level_file::readable(path, err) &&
           game_data::find(path, game_data::need::pictures, data, err, "heftman-level: ");
}

// A command on each level file it is given: -1 without any. Goes on past a path that is no
// readable file or has no game data (status 2) to the next; `run(path, data)` gives each
// other file's status, and the highest of all is the command's.
template <typename command>
int on_each_level(int argc, char** argv, std::ostream& err, command run) {
    if (argc < 1) {
        return -1;
    }
    int status = 0;
    for (int i = 0; i < argc; ++i) {
        std::string data;
        status = std::max(status, loadable(argv[i], data, err) ? run(argv[i], data) : 2);
    }
    return status;
}

// check FILE...: one status line per file and its warnings; 1 when any file fails to load, 2
// when any path is no readable file.
int check_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return on_each_level(argc, argv, err, [&](const char* path, const std::string& data) {
        const level_file file(path, data);
        out << file.status_line() << '\n';
        for (const std::string& line : file.warnings()) {
            out << line << '\n';
        }
        return file.code() != 0 ? 1 : 0;
    });
}

// A command on the one level file it is given: -1 for any other number of arguments, 2 when
// the path is no readable file or has no game data, 1 with the file's status line on `err` when
// it does not load, else what `run` makes of the level.
template <typename command>
int on_one_level(int argc, char** argv, std::ostream& err, command run) {
    if (argc != 1) {
        return -1;
    }
    std::string data;
    if (!loadable(argv[0], data, err)) {
        return 2;
    }
    level_file file(argv[0], data);
    return file.loaded_or_reported(err) ? run(file.level()) : 1;
}

// show FILE: the level as the player sees it.
int show_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return on_one_level(argc, argv, err, [&](const level2& level) {
        for (const std::string& row : level_picture::as_seen(level)) {
            out << row << '\n';
        }
        return 0;
    });
}

// The moves of a play command: the argument itself, or with "-" standard input, where line
// breaks and blanks are left out. An argument holds at most 128 KiB on Linux; long move lists
// (a solver's, a stress run's) come in on standard input. Reading stops at the first byte that
// is no move, which ends the list, so /dev/zero is refused at once; and a list longer than any
// file the tool reads is refused when it gets there, rather than filling the memory.
bool moves_from(const std::string& argument, std::string& moves, std::ostream& err) {
    if (argument != "-") {
        moves = argument;
        return true;
    }
    std::streambuf* in = std::cin.rdbuf();
    char chunk[65536];
    for (std::streamsize got; (got = in->sgetn(chunk, sizeof chunk)) > 0;) {
        for (std::streamsize i = 0; i < got; ++i) {
            move ignored = move::none;
            if (std::isspace(static_cast<unsigned char>(chunk[i]))) {
                continue;
            }
            moves += chunk[i];
            if (!move_of_letter(chunk[i], &ignored)) {
                return true;
            }
        }
        if (static_cast<long long>(moves.size()) > plain_file::size_limit) {
            err << "heftman-level: standard input: more than " << plain_file::size_limit
                << " moves\n";
            return false;
        }
    }
    return true;
}

// play FILE MOVES|-: a new figure from the start cell through MOVES, until it stands on the door.
int play_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc != 2) {
        return -1;
    }
    std::string letters;
    if (!moves_from(argv[1], letters, err)) {
        return 2;
    }
    std::vector<move> moves(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!move_of_letter(letters[i], &moves[i])) {
            err << "heftman-level: " << text_picture::shown(letters[i])
                << " is not a move (L R U D .)\n";
            return 2;
        }
    }
    std::string data;
    if (!loadable(argv[0], data, err)) {
        return 2;
    }
    level_file file(argv[0], data);
    if (!file.loaded_or_reported(err)) {
        return 1;
    }
    player figure;
    move_runner runner(file.level(), figure);
    runner.start();
    bool won = runner.on_door();
    std::size_t played = 0;
    while (!won && played < moves.size()) {
        won = runner.step(moves[played++]);
    }
    out << "won " << (won ? "yes" : "no") << " after " << played
        << " moves\n"
        // A start far outside the grid can lie beyond int once it is a float.
        << "figure " << static_cast<long long>(figure.get_x()) << ' '
        << static_cast<long long>(figure.get_y()) << " facing "
        << (figure.is_facing_left() ? "left" : "right") << " carrying "
        << (figure.is_carrying() ? "yes" : "no") << '\n';
    for (const std::string& row : level_picture::as_digits(file.level())) {
        out << row << '\n';
    }
    return 0;
}

// solve FILE [--memory MB]: "solution MOVES", "moves N" and "states S", or "unsolvable" (status
// 1), or "too large to search" (status 3) when the search would take more than the memory
// limit.
int solve_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::map<std::string, std::string> values;
    std::string why;
    if (!solve_options.parse(argc, argv, files, values, why) || files.size() != 1) {
        return -1;
    }
    std::size_t memory = solver::default_memory_limit;
    if (values.count("--memory")) {
        memory = memory_option::bytes(values["--memory"]);
        if (memory == 0) {
            err << "heftman-level solve: " << memory_option::fault(values["--memory"]) << '\n';
            return 2;
        }
    }
    std::vector<char*> file = {files[0].data()};
    return on_one_level(1, file.data(), err, [&](level2& level) {
        solver search(level);
        search.limit_memory(memory);
        switch (search.run()) {
            case solver::outcome::solved:
                out << "solution " << search.moves() << "\nmoves " << search.moves().size()
                    << "\nstates " << search.states() << '\n';
                return 0;
            case solver::outcome::unsolvable:
                out << "unsolvable\n";
                return 1;
            case solver::outcome::gave_up:
                break;
        }
        out << "too large to search (limit " << solver::megabytes(memory) << "): gave up after "
            << search.states() << " states\n";
        return 3;
    });
}

// rate FILE...: each file's design traits, one a line as "PATH: trait value", after check's
// warnings, then "PATH: needs CONCEPT, ..." (what every solution needs); refuses what check
// refuses, with its messages and statuses, and ends with status 3 when a search gave up.
int rate_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return on_each_level(argc, argv, err, [&](const char* path, const std::string& data) {
        level_file file(path, data);
        if (!file.loaded_or_reported(err)) {
            return 1;
        }
        for (const std::string& line : file.warnings()) {
            out << line << '\n';
        }
        const level_plan plan = level_plan::of(file.level());
        const level_traits traits = level_traits::of(plan, solver::no_state_limit);
        for (const std::string& line : traits.lines()) {
            out << path << ": " << line << '\n';
        }
        const concept_needs needs =
            traits.rating.solved
                ? level_concepts::prove(plan, traits.rating.solution, solver::no_state_limit,
                                        solver::default_memory_limit)
                : level_concepts::prove(plan, solver::no_state_limit, solver::default_memory_limit);
        out << path << ": needs " << needs.words() << '\n';
        const bool open = std::find(needs.verdicts.begin(), needs.verdicts.end(),
                                    concept_needs::verdict::open) != needs.verdicts.end();
        return traits.rating.gave_up || (needs.solvable && open) ? 3 : 0;
    });
}

const named_command commands[] = {
    {"check", &check_options, check_command},
    {"show", &show_options, show_command},
    {"play", &play_options, play_command},
    {"solve", &solve_options, solve_command},
    {"rate", &rate_options, rate_command},
    {"generate", &generate_options, generate_command},
    {"generate-set", &generate_set_options, generate_set_command},
    {"import", &import_options, import_command},
    {"export", &export_options, export_command},
    {"launch", &launch_options, launch_command},
};

bool asks_for_help(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

std::string usage_line(const named_command& command) {
    const std::string synopsis = command.arguments->synopsis();
    return std::string("heftman-level ") + command.name + (synopsis.empty() ? "" : " ") + synopsis;
}

void print_usage(std::ostream& to, const std::vector<named_command>& all) {
    to << "usage:\n";
    for (const named_command& command : all) {
        to << "  " << usage_line(command) << '\n';
    }
    to << "heftman-level COMMAND --help lists a command's options.\n";
}

}  // namespace

int level_tool_main(int argc, char** argv, std::ostream& out, std::ostream& err,
                    const std::vector<named_command>& more) {
    std::vector<named_command> all(std::begin(commands), std::end(commands));
    all.insert(all.end(), more.begin(), more.end());
    if (argc >= 2 && asks_for_help(argv[1])) {
        print_usage(out, all);
        return 0;
    }
    const auto command = std::find_if(all.begin(), all.end(), [&](const named_command& c) {
        return argc >= 2 && argv[1] == std::string(c.name);
    });
    if (command == all.end()) {
        print_usage(err, all);
        return 2;
    }
    // After "--" every argument is the command's operand, a --help among them too.
    char** const operands_only =
        std::find_if(argv + 2, argv + argc, [](const char* a) { return a == std::string("--"); });
    if (std::any_of(argv + 2, operands_only, asks_for_help)) {
        out << "usage: " << usage_line(*command) << '\n' << command->arguments->option_lines();
        return 0;
    }
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;
    std::string why;
    if (!command->arguments->parse(argc - 2, argv + 2, operands, values, why)) {
        err << "heftman-level " << command->name << ": " << why << '\n';
        return 2;
    }
    const int status = command->run(argc - 2, argv + 2, out, err);
    if (status >= 0) {
        return status;
    }
    err << "usage: " << usage_line(*command) << '\n';
    return 2;
}
