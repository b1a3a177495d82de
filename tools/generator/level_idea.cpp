/*
 * Works out, from the heights of a ledge and a pit, an easier copy for later tries, the crates
 * wanted and the words that name the terrain.
 */
#include "generator/level_idea.h"

#include <algorithm>
#include <vector>

namespace {

std::string number_word(int n) {
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six"};
    return n >= 0 && n < 7 ? words[n] : std::to_string(n);
}

}  // namespace

level_idea level_idea::eased(int tries, int per_piece) const {
    level_idea easier = *this;
    // Whole steps only: at 10 tries a piece, 9 tries give up nothing, 10 the pit and 20 the ledge
    // too. A per_piece of 0 turns easing off.
    const int given_up = per_piece > 0 ? tries / per_piece : 0;
    if (given_up >= 1) {
        easier.pit = 0;
    }
    if (given_up >= 2) {
        easier.ledge = 0;
    }
    return easier;
}

int level_idea::crates() const {
    // Columns of 1 up to ledge - 1 crates: a ledge of 3 wants 1 + 2 = 3; one of 4 wants 6, cut to
    // 4.
    const int stair = ledge > 1 ? ledge * (ledge - 1) / 2 : 0;
    return std::min(4, stair + (pit > 0 ? 1 : 0));
}

std::string level_idea::words() const {
    std::vector<std::string> parts;
    if (ledge > 0) {
        parts.push_back("a ledge " + number_word(ledge) + (ledge == 1 ? " row" : " rows") +
                        " high");
    }
    if (pit > 0) {
        parts.push_back("a pit " + number_word(pit) + " deep to cross");
    }
    if (parts.empty()) {
        return "Open ground";
    }
    std::string said = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        said += i + 1 == parts.size() ? " and " : ", ";
        said += parts[i];
    }
    said[0] = static_cast<char>(said[0] - 'a' + 'A');
    return said;
}
