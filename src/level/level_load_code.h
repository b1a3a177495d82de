#pragma once
// What the level loader's codes mean, for the level tool and anyone reporting a failed load.

enum level_load_code : int {
    level_loaded = 0,
    texture_key_absent = 1,
    texture_not_made = 2,
    width_not_positive = 3,
    height_not_positive = 4,
    data_absent = 5,
    data_too_short = 6,
    data_not_cells = 7,
};

// One line for each code 0 to 7; "unknown" for any other.
const char* level_load_meaning(int code);
