#pragma once
// The watched keys' indices, as input_system::check_for_button reports them: the order in
// which the game flow watches the keys.

enum key_index : int {
    no_key = -1,
    up_key = 0,
    down_key,
    left_key,
    right_key,
    enter_key,
    esc_key,
    f_key,
};
