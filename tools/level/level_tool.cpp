#include "level/level_tool.h"

#include <cctype>
#include <iostream>
#include <iterator>
#include <string>

#include "level/generate_commands.h"
#include "level/level_file.h"
#include "level/level_picture.h"
#include "level/move_runner.h"
#include "level/solver.h"
#include "player/player.h"

namespace {

// check FILE...: one status line per file and its warnings; 1 when any file fails to load.
int check_command(int argc, char** argv, std::ostream& out, std::ostream&) {
    if (argc < 1) {
        return -1;
    }
    int status = 0;
    for (int i = 0; i < argc; ++i) {
        const level_file file(argv[i]);
        out << file.status_line() << '\n';
        for (const std::string& line : file.warnings()) {
            out << line << '\n';
        }
        if (file.code() != 0) {
            status = 1;
        }
    }
    return status;
}

// show FILE: the level as the player sees it.
int show_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc != 1) {
        return -1;
    }
    level_file file(argv[0]);
    if (!file.loaded_or_reported(err)) {
        return 1;
    }
    for (const std::string& row : level_picture::as_seen(file.level())) {
        out << row << '\n';
    }
    return 0;
}

// The moves of a play command: the argument itself, or with "-" standard input, where line
// breaks and blanks are left out. An argument holds at most 128 KiB on Linux; long move lists
// (a solver's, a stress run's) come in on standard input.
std::string moves_from(const std::string& argument) {
    if (argument != "-") {
        return argument;
    }
    std::string moves;
    for (std::istreambuf_iterator<char> in(std::cin), end; in != end; ++in) {
        if (!std::isspace(static_cast<unsigned char>(*in))) {
            moves += *in;
        }
    }
    return moves;
}

// play FILE MOVES|-: a new figure from the start cell through MOVES, until it stands on the door.
int play_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc != 2) {
        return -1;
    }
    const std::string moves = moves_from(argv[1]);
    for (char move : moves) {
        if (!move_runner::is_move(move)) {
            err << "heftman-level: '" << move << "' is not a move (L R U D .)\n";
            return 2;
        }
    }
    level_file file(argv[0]);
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

struct named_command {
    const char* name;
    const char* arguments;
    level_command run;
};

const named_command commands[] = {
    {"check", "FILE...", check_command},
    {"show", "FILE", show_command},
    {"play", "FILE MOVES|-", play_command},
    {"solve", "FILE", solve_command},
    {"generate", "--seed N --moves M [--width W] [--height H] [--blocks B] -o FILE",
     generate_command},
    {"generate-set", "--seed N -o DIR [--data DIR]", generate_set_command},
};

void print_usage(std::ostream& err) {
    err << "usage:\n";
    for (const named_command& command : commands) {
        err << "  heftman-level " << command.name << ' ' << command.arguments << '\n';
    }
}

}  // namespace

int level_tool_main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc >= 2) {
        for (const named_command& command : commands) {
            if (argv[1] == std::string(command.name)) {
                const int status = command.run(argc - 2, argv + 2, out, err);
                if (status >= 0) {
                    return status;
                }
                break;
            }
        }
    }
    print_usage(err);
    return 2;
}
