#include "generator/set_lessons.h"

#include <algorithm>

#include "search/level_concepts.h"
#include "search/solver.h"

namespace {

// The concepts a set needs in all, and its last level together.
constexpr std::size_t set_concepts = 4;
constexpr std::size_t last_level_concepts = 3;

bool has(const std::vector<std::string>& all, const std::string& name) {
    return std::find(all.begin(), all.end(), name) != all.end();
}

std::string number_word(int n) {
    static const char* const words[] = {
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return n >= 0 && n <= 20 ? words[n] : std::to_string(n);
}

std::string crates_word(int n) {
    return number_word(n) + (n == 1 ? " crate" : " crates");
}

std::string rows(int n) {
    return number_word(n) + (n == 1 ? " row" : " rows");
}

}  // namespace

set_lessons::needs set_lessons::of(const level_plan& plan, const std::string& win,
                                   std::size_t state_limit, const std::atomic<bool>* stop) {
    const concept_needs proved =
        level_concepts::prove(plan, win, state_limit, solver::default_memory_limit, stop);
    needs level;
    // A taller stair left open might be needed: the stair is not known.
    level.decided = proved.solvable && proved.stair_open == 0;
    level.stair = proved.stair_height;
    for (const concept_kind kind : level_concepts::all()) {
        if (proved.of(kind) == concept_needs::verdict::needed) {
            level.concepts.push_back(level_concepts::name(kind));
        } else if (proved.of(kind) == concept_needs::verdict::open) {
            level.decided = false;
        }
    }
    return level;
}

std::vector<std::string> set_lessons::fresh(const needs& level) const {
    std::vector<std::string> found;
    for (const std::string& c : level.concepts) {
        if (!has(seen, c)) {
            found.push_back(c);
        }
    }
    return found;
}

bool set_lessons::fits(const needs& level, bool last) const {
    if (!level.decided || fresh(level).size() > 1) {
        return false;
    }
    if (!last) {
        return true;
    }
    std::size_t all = seen.size();
    for (const std::string& c : level.concepts) {
        all += has(seen, c) ? 0 : 1;
    }
    return level.concepts.size() >= last_level_concepts && all >= set_concepts;
}

void set_lessons::add(const needs& level, const std::string& line) {
    for (const std::string& c : level.concepts) {
        if (!has(seen, c)) {
            seen.push_back(c);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
}

std::string set_lessons::idea_line(const needs& level, const level_idea& built,
                                   const particulars& facts) const {
    const int crates = facts.crates;
    // Each concept's words, keyed by the concept they say: the stair (or, short of one, the
    // carry) first, then the pit (or the drop), the knock-off and the fetch.
    std::vector<std::pair<std::string, std::string>> parts;
    const auto needed = [&](const char* name) { return has(level.concepts, name); };
    const std::string ledge =
        built.ledge > 0 ? " up to a ledge " + rows(built.ledge) + " high" : "";
    if (needed("stair") && level.stair >= 2) {
        parts.push_back({"stair", "a stair of " + number_word(level.stair) + ledge});
    } else if (needed("carry")) {
        parts.push_back({"carry", "a crate carried to step on" + ledge});
    }
    const std::string pit = built.pit > 0 ? "a pit " + number_word(built.pit) + " deep" : "a pit";
    if (needed("pit")) {
        parts.push_back({"pit", pit + " to fill on the way"});
    } else if (needed("drop")) {
        parts.push_back({"drop", built.pit > 0 ? "a crate dropped into " + pit
                                               : "a crate dropped down a step"});
    }
    if (needed("knock-off")) {
        parts.push_back({"knock-off", "a crate knocked off under a low ceiling"});
    }
    if (needed("fetch")) {
        parts.push_back({"fetch", "a crate fetched down from a height"});
    }
    std::string said;
    if (parts.empty()) {
        said = built.words();
    } else {
        // What the level brings in is what it is about: said first. A level that brings in nothing
        // is about putting together what came before, or doing it again with what it has.
        const std::vector<std::string> brought = fresh(level);
        std::stable_partition(parts.begin(), parts.end(), [&](const auto& part) {
            return has(brought, part.first) || (part.first == "stair" && has(brought, "carry"));
        });
        const bool together = brought.empty() && parts.size() >= 3;
        if (together && !std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.rfind("All together: ", 0) == 0;
            })) {
            said = "all together: ";
        } else if (together) {
            said = "once more with " + crates_word(crates) + ": ";
        } else if (brought.empty() && parts.front().first == "carry") {
            parts.front().second = crates_word(crates) + " to carry and step on" + ledge;
        } else if (brought.empty()) {
            said = "with " + crates_word(crates) + ": ";
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            said += (i == 0 ? "" : i + 1 == parts.size() ? ", and " : ", ") + parts[i].second;
        }
        said[0] = static_cast<char>(said[0] - 'a' + 'A');
    }
    // A line the set has said already is told apart by what this level's solution does: the
    // first of these that no level said. A level that does again what levels before it did is
    // told so at once.
    std::vector<std::string> told = {said};
    if (facts.behind) {
        told.push_back(said + (crates == 1 ? ", the crate behind the start"
                                           : ", the crates behind the start"));
    }
    if (facts.stacked) {
        told.push_back(said + ", from a stack taken apart first");
    }
    if (crates > 0 && facts.lifts >= 2 * crates) {
        told.push_back(said + ", " + crates_word(crates) + " lifted " + number_word(facts.lifts) +
                       " times");
    }
    if (facts.moves > 0 && 2 * facts.carried >= facts.moves) {
        told.push_back(said + (crates == 1 ? ", and a long carry" : ", and long carries"));
    }
    std::string lower = said;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (lower.find(crates_word(crates)) == std::string::npos) {
        told.push_back(said + ", with " + crates_word(crates));
    }
    if (told.size() > 1 && fresh(level).empty() && level.concepts.size() > 1 &&
        said.rfind("All together: ", 0) != 0) {
        told.erase(told.begin());
    }
    told.push_back(said + ", in " + std::to_string(facts.moves) + " moves");
    for (const std::string& line : told) {
        if (!has(lines, line)) {
            return line;
        }
    }
    return told.back();
}
