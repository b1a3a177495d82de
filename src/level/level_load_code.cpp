/*
 * Turns a load code into one line of text, with the list of accepted cell digits built from the
 * table of kinds.
 */
#include "level/level_load_code.h"

#include <string>

#include "level/cell_kinds.h"

namespace {

// Every cell digit in double quotes, in the table's order: "0", "1" or "2".
std::string quoted_digits() {
    std::string list;
    for (std::size_t i = 0; i < cell_kind_count; ++i) {
        // The separator goes before each digit: none at i = 0, " or " before the last, a comma
        // otherwise.
        list += i == 0 ? "" : i + 1 == cell_kind_count ? " or " : ", ";
        list += std::string("\"") + cell_kinds[i].digit + "\"";
    }
    return list;
}

}  // namespace

const char* level_load_meaning(int code) {
    // Made once, from the table of kinds.
    static const std::string not_cells =
        "a character other than " + quoted_digits() + " among the first width x height of \"data\"";
    // Indexed by code, so the order must follow level_load_code; not_cells is made first because
    // its c_str() is stored here.
    static const char* const meanings[] = {
        "loaded",
        "the key \"texture\" or \"texture2\" is absent or empty",
        ("the bitmap named by \"texture\" or \"texture2\" cannot be loaded, or no texture can be "
         "made from it"),
        "\"width\" is absent, 0 or negative",
        "\"height\" is absent, 0 or negative",
        "\"data\" is absent or empty",
        "\"data\" has fewer than width x height characters",
        not_cells.c_str(),
    };
    return code >= level_loaded && code <= data_not_cells ? meanings[code] : "unknown";
}
