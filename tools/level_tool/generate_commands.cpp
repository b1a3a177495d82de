#include "level_tool/generate_commands.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "level/level2.h"
#include "generator/generator.h"
#include "generator/set_curve.h"
#include "generator/set_lessons.h"
#include "level_format/game_data.h"
#include "level_format/level_picture.h"
#include "level_tool/set_folder.h"
#include "platform/plain_file.h"
#include "platform/whole_file.h"

namespace {

namespace fs = std::filesystem;

// Attempts at a level of a set that must teach as a set does, before one is taken that does not.
constexpr int teaching_attempts = 36;

// Bad options, and paths that cannot be read or written: the message, and status 2.
struct refusal {
    std::string text;
};

// The options' values, from pairs that `table` takes; a command of options only.
std::map<std::string, std::string> read_options(int argc, char** argv,
                                                const command_options& table) {
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;
    std::string why;
    if (!table.parse(argc, argv, operands, options, why)) {
        throw refusal{why};
    }
    if (!operands.empty()) {
        throw refusal{"no option " + operands.front() + "; it takes options only"};
    }
    return options;
}

// The fallback is returned as it is, without the range test, so a caller can pass one outside lo
// to hi and tell from it that the option was not given.
long number(const std::map<std::string, std::string>& options, const std::string& name,
            long fallback, long lo, long hi) {
    const auto found = options.find(name);
    if (found == options.end()) {
        return fallback;
    }
    // stol stops at the first character it cannot use and reports how many it took. For "12x" it
    // takes 2 of 3, so the size test refuses it rather than reading 12. Text that is no number, or
    // one too large for a long, throws; used then goes back to 0 and the same refusal follows.
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(found->second, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != found->second.size() || value < lo || value > hi) {
        throw refusal{name + " wants a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ", not \"" + found->second + "\""};
    }
    return value;
}

std::string required(const std::map<std::string, std::string>& options, const std::string& name) {
    const auto found = options.find(name);
    if (found == options.end()) {
        throw refusal{name + " is missing"};
    }
    if (found->second.empty()) {
        // Else the system's words for the empty path ("No such file", "Invalid argument").
        throw refusal{name + " wants a path, not \"\""};
    }
    return found->second;
}

// The deadline is fixed here, at the call, and not when a search begins: whatever the command does
// afterwards counts against it, and every search given these limits ends at the same moment.
generator::limits limits_from(const std::map<std::string, std::string>& options,
                              long default_seconds) {
    generator::limits until;
    const long seconds = number(options, "--time-limit", default_seconds, 1, 86400);
    until.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // hardware_concurrency may return 0 when the count is not known; one thread is then the
    // default.
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    until.threads = static_cast<unsigned>(number(options, "--threads", cores, 1, 64));
    return until;
}

// Fails early, before any search, when `file` cannot be written: a folder, or a new file in a
// folder that cannot take one.
void check_writable(const fs::path& file) {
    std::string why;
    if (!whole_file::check(file.string(), why)) {
        throw refusal{why};
    }
}

// Refuses requests that no search could meet, which would otherwise run until the deadline. A
// shortest solution of m moves passes through m + 1 different states, so m must stay below the
// number of states there can be. For 4 x 3 with one crate there are 2 open cells and the bound is
// 2 * 4 * 1 = 8: 7 moves pass, 8 are refused. The size and crates must be final before this is
// called.
void check_reachable(const generator::request& wanted) {
    const double bound = generator::move_bound(wanted.width, wanted.height, wanted.blocks);
    if (wanted.min_moves >= bound) {
        throw refusal{"no " + std::to_string(wanted.width) + " x " + std::to_string(wanted.height) +
                      " level with " + std::to_string(wanted.blocks) +
                      (wanted.blocks == 1 ? " crate" : " crates") + " can need " +
                      std::to_string(wanted.min_moves) + " moves"};
    }
    // The same count against what the solver may store. The limit stops growing at 600000 states,
    // so 599999 moves still pass this test and 600000 do not.
    if (static_cast<std::size_t>(wanted.min_moves) >= generator::state_limit(wanted)) {
        throw refusal{"a level of " + std::to_string(wanted.min_moves) +
                      " moves cannot be proved within the solver's " +
                      std::to_string(generator::state_limit(wanted)) + " states"};
    }
}

// `ideas` for the attempts at `wanted` to build round, with the crates and the rows they want.
void add_ideas(generator::request& wanted, const std::vector<level_idea>& ideas) {
    wanted.ideas = ideas;
    for (const level_idea& idea : ideas) {
        wanted.blocks = std::max(wanted.blocks, idea.crates());
        wanted.height = std::max(wanted.height, idea.height());
    }
}

// What the level's idea line may tell it by.
set_lessons::particulars particulars_of(const generator::found& level) {
    set_lessons::particulars facts;
    facts.crates = level.rating.blocks;
    facts.lifts = static_cast<int>(level.rating.lifts);
    facts.carried = static_cast<int>(level.rating.carried_steps);
    facts.moves = static_cast<int>(level.rating.moves());
    const level_plan& plan = level.plan;
    facts.behind = facts.crates > 0;
    for (int y = 1; y + 1 < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            if (plan.at(x, y) == block_cell) {
                facts.stacked = facts.stacked || plan.at(x, y + 1) == block_cell;
                facts.behind = facts.behind &&
                               std::abs(x - plan.door.x) > std::abs(plan.start.x - plan.door.x);
            }
        }
    }
    return facts;
}

// The rows are drawn from the level that the plan makes, not from the plan's own cells.
std::vector<std::string> picture(const level_plan& plan) {
    return level_picture::as_seen(*plan.make());
}

void print_rating(const level_audit::rating& r, std::ostream& out) {
    out << "moves " << r.moves() << "\nstates " << r.states << "\nlifts " << r.lifts << "\ncarried "
        << r.carried_steps << '\n';
}

// The level file: the lines of `title` (its idea, what made it), its rating, the picture, then
// the keys.
std::string level_text(const std::vector<std::string>& title, const generator::found& level) {
    std::vector<std::string> comments = title;
    comments.insert(
        comments.end(),
        {"fewest moves " + std::to_string(level.rating.moves()) + ", states " +
         std::to_string(level.rating.states) + ", lifts " + std::to_string(level.rating.lifts) +
         ", carried " + std::to_string(level.rating.carried_steps) + ". As the player sees it:"});
    for (const std::string& row : picture(level.plan)) {
        comments.push_back("  " + row);
    }
    return level.plan.file_text(comments);
}

// The folder holding the game's config.cfg, courier.dat and textures/: the one named, or the
// installed game's data, or the source tree's.
fs::path set_data(const std::map<std::string, std::string>& options) {
    const std::vector<fs::path> candidates =
        options.count("--data") ? std::vector<fs::path>{required(options, "--data")}
                                : game_data::installed_folders();
    for (const fs::path& dir : candidates) {
        if (fs::exists(dir / "config.cfg") && fs::exists(dir / "courier.dat") &&
            fs::is_directory(dir / "textures")) {
            // Found, but a file that cannot be read (a broken link among the textures, say) is
            // said now, not after the search.
            std::vector<fs::path> files = {dir / "config.cfg", dir / "courier.dat"};
            std::error_code error;
            for (fs::recursive_directory_iterator it(dir / "textures", error), end;
                 !error && it != end; it.increment(error)) {
                if (!it->is_directory(error)) {
                    files.push_back(it->path());
                }
            }
            if (error) {
                throw refusal{(dir / "textures").string() + ": " + error.message()};
            }
            for (const fs::path& file : files) {
                std::string why;
                if (!plain_file::check(file.string(), why)) {
                    throw refusal{why};
                }
            }
            return fs::weakly_canonical(dir);
        }
    }
    throw refusal{"no game data (config.cfg, courier.dat, textures/) in " +
                  game_data::named(candidates) + "; name the game's data folder with --data"};
}

int run_generate(int argc, char** argv, std::ostream& out) {
    const auto options = read_options(argc, argv, generate_options);
    const long moves = number(options, "--moves", -1, 1, 1'000'000);
    const fs::path file = required(options, "-o");
    generator::request wanted =
        generator::sized_for(static_cast<int>(moves), number(options, "--seed", 1, 0, LONG_MAX));
    // Built round the idea of the set's level of about as many moves, unless its size is given
    // or it is longer than a set's levels (where an idea would be lost in the walk).
    if (!options.count("--width") && !options.count("--height") && !options.count("--blocks") &&
        moves <= set_curve::levels().back().max_moves) {
        add_ideas(wanted, set_curve::nearest(static_cast<int>(moves)).ideas);
    }
    wanted.width = static_cast<int>(number(options, "--width", wanted.width, 3, 40));
    wanted.height = static_cast<int>(number(options, "--height", wanted.height, 3, 20));
    wanted.blocks = static_cast<int>(number(options, "--blocks", wanted.blocks, 1, 100));
    check_reachable(wanted);
    const generator::limits until = limits_from(options, 120);
    check_writable(file);

    const std::optional<generator::found> level = generator::make(wanted, until);
    if (!level) {
        throw std::runtime_error("no level of " + std::to_string(moves) +
                                 " moves found within the time limit (--time-limit)");
    }
    std::string command = "heftman-level generate";
    for (int i = 0; i < argc; i += 2) {
        if (argv[i] != std::string("-o") && argv[i] != std::string("--threads") &&
            argv[i] != std::string("--time-limit")) {
            command += std::string(" ") + argv[i] + " " + argv[i + 1];
        }
    }
    std::string why;
    if (!whole_file::write(file.string(), level_text({"generated by " + command}, *level), why)) {
        throw refusal{why};
    }
    for (const std::string& row : picture(level->plan)) {
        out << row << '\n';
    }
    print_rating(level->rating, out);
    return 0;
}

// The highest seed of a set: each level's own seed is the set's times 16 plus its number, and
// past this that would pass 64 bits and give the levels of a smaller seed again.
constexpr long most_set_seed = static_cast<long>(UINT64_MAX / 16);

int run_generate_set(int argc, char** argv, std::ostream& out) {
    const auto options = read_options(argc, argv, generate_set_options);
    const long seed = number(options, "--seed", 1, 0, most_set_seed);
    const fs::path dir = required(options, "-o");
    const fs::path data = set_data(options);
    const generator::limits until = limits_from(options, 600);
    set_folder set(dir);
    std::string why;
    if (!set.begin(why)) {
        throw refusal{why};
    }

    // One level after the other, each on every thread; each level depends on its own seed and
    // on the levels before it alone, and must teach as a set does (see set_lessons) for the
    // first attempts at it; one that no attempt made so far does is taken as it comes. Each is
    // said as it is made, since a set takes a while.
    const std::vector<set_curve::level>& curve =
        set_curve::levels(static_cast<std::uint64_t>(seed));
    set_lessons lessons;
    long before = 0;
    for (int n = 1; n <= static_cast<int>(curve.size()); ++n) {
        const set_curve::level& b = curve[n - 1];
        generator::request wanted =
            generator::sized_for(b.min_moves, static_cast<std::uint64_t>(seed) * 16 + n);
        wanted.max_moves = set_curve::longest(n - 1, before);
        add_ideas(wanted, b.ideas);
        const bool last = n == static_cast<int>(curve.size());
        const std::size_t proof_states = generator::state_limit(wanted);
        // The proof of the level last weighed, so that the one taken is not proved twice.
        std::optional<std::pair<level_plan, set_lessons::needs>> proved;
        wanted.fits = [&](const generator::found& made) {
            proved.emplace(made.plan,
                           set_lessons::of(made.plan, made.rating.solution, proof_states));
            const std::vector<std::string> brought = lessons.fresh(proved->second);
            return lessons.fits(proved->second, last) &&
                   std::none_of(brought.begin(), brought.end(), [&](const std::string& c) {
                       return std::find(b.held_back.begin(), b.held_back.end(), c) !=
                              b.held_back.end();
                   });
        };
        wanted.strict_attempts = teaching_attempts;
        const auto started = std::chrono::steady_clock::now();
        const std::optional<generator::found> level = generator::make(wanted, until);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (!level) {
            throw std::runtime_error("level " + std::to_string(n) + " of " +
                                     std::to_string(b.min_moves) + " to " +
                                     std::to_string(wanted.max_moves) +
                                     " moves not found within the time limit (--time-limit)");
        }
        const set_lessons::needs needs =
            proved && proved->first == level->plan
                ? proved->second
                : set_lessons::of(level->plan, level->rating.solution, proof_states);
        const std::string idea = lessons.idea_line(needs, level->idea, particulars_of(*level));
        lessons.add(needs, idea);
        before = static_cast<long>(level->rating.moves());
        const std::string name = "level" + std::to_string(n);
        if (!set.add(
                name + ".map",
                level_text({"idea: " + idea, "generated by heftman-level generate-set --seed " +
                                                 std::to_string(seed) + " as " + name},
                           *level),
                why)) {
            throw refusal{why};
        }
        std::ostringstream seconds;
        seconds << std::fixed << std::setprecision(1) << took.count();
        out << name << ".map: moves " << level->rating.moves() << " states " << level->rating.states
            << " lifts " << level->rating.lifts << " carried " << level->rating.carried_steps
            << " in " << seconds.str() << " s" << std::endl;
    }
    // The game reads these from its working directory beside the levels.
    for (const char* name : {"config.cfg", "courier.dat", "textures"}) {
        if (!set.copy_in(data / name, name, why)) {
            throw refusal{why};
        }
    }
    if (!set.finish("generated by heftman-level generate-set --seed " + std::to_string(seed) + "\n",
                    why)) {
        throw refusal{why};
    }
    return 0;
}

// A refusal is no std::exception and needs a handler of its own; without it, it would pass the
// second handler and leave the command. Running out of time is thrown as a runtime_error, which is
// how it gets status 3 and not 2.
int guarded(const char* name, int (*command)(int, char**, std::ostream&), int argc, char** argv,
            std::ostream& out, std::ostream& err) {
    try {
        return command(argc, argv, out);
    } catch (const refusal& e) {
        err << "heftman-level " << name << ": " << e.text << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "heftman-level " << name << ": " << e.what() << '\n';
        return 3;
    }
}

}  // namespace

const command_options generate_options(
    "", {{"--moves", "M", true, "at least this many fewest moves"},
         {"-o", "FILE", true, "the level file to write"},
         {"--seed", "N", false, "the number the level is made from"},
         {"--width", "W", false, "its width in cells"},
         {"--height", "H", false, "its height in cells"},
         {"--blocks", "B", false, "how many crates it has"},
         {"--time-limit", "S", false, "how many seconds the search may take"},
         {"--threads", "T", false, "how many threads search at once"}});

const command_options generate_set_options(
    "", {{"-o", "DIR", true, "the folder of the set"},
         {"--seed", "N", false, "the number the set is made from"},
         {"--data", "DIR", false,
          "the game's data, whose config.cfg, courier.dat and textures/ go beside the levels "
          "(the installed game's, else the source tree's)"},
         {"--time-limit", "S", false, "how many seconds the search for each level may take"},
         {"--threads", "T", false, "how many threads search at once"}});

int generate_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return guarded("generate", run_generate, argc, argv, out, err);
}

int generate_set_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    return guarded("generate-set", run_generate_set, argc, argv, out, err);
}
