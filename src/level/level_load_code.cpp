/*
 * Turns a load code into a line of text by using it as a table index, so the entries must stay in
 * the order of level_load_code.
 */
#include "level/level_load_code.h"

const char* level_load_meaning(int code) {
    static const char* const meanings[] = {
        "loaded",
        "the key \"texture\" or \"texture2\" is absent or empty",
        ("the bitmap named by \"texture\" or \"texture2\" cannot be loaded, or no texture can be "
         "made from it"),
        "\"width\" is absent, 0 or negative",
        "\"height\" is absent, 0 or negative",
        "\"data\" is absent or empty",
        "\"data\" has fewer than width x height characters",
        "a character other than \"0\", \"1\" or \"2\" among the first width x height of \"data\"",
    };
    // Tested before indexing: -1 and 8 give "unknown".
    return code >= level_loaded && code <= data_not_cells ? meanings[code] : "unknown";
}
