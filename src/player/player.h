#pragma once
// The figure the player steers: its walk, climb, fall, lift, carry and drop rules on the level in
// current_map and its win test (player.cpp, which needs no window), and its sprite
// (player_sprite.cpp). The play loop, the level tool and the solver move it through play_step.

class player {
  public:
    // Zeroed, with the sprite from the bitmap file `path`; "texture error" when it does not load.
    explicit player(const char* path);
    // Zeroed, without a sprite: for the level tool and the solver.
    player();
    // Logs "Player deconstuctor" and releases the sprite.
    ~player();
    player(const player&) = delete;
    player& operator=(const player&) = delete;

    // Position 0, 0, no texture, carrying nothing, facing the x+1 side; releases nothing.
    void zero();
    // Stand on the level's start cell; facing and carrying stay.
    void set_to_start();
    // 1 when the figure's cell is the level's door cell, else 0.
    int check_win() const;
    // Draw the sprite at the figure's cell, mirrored when facing the x+1 side.
    void draw();

    // Turn to the x+1 (left on screen) side and step there if the front cell is empty.
    void move_left();
    // Turn to the x-1 (right on screen) side and step there if the front cell is empty.
    void move_right();
    // Climb onto the solid cell in front, one row up, keeping the facing.
    void move_up();
    // Fall until the cell below is solid, taking a carried block along.
    void do_gravity();
    // The Down key: set the carried block down, or lift the block in front.
    void do_block();
    // Lift the block in front over the figure's head.
    void pick_up_block();
    // Set the carried block down in front, or drop it down the front column.
    void drop_block();

    float get_x() const { return x; }
    float get_y() const { return y; }
    void set_x(float value) { x = value; }
    void set_y(float value) { y = value; }
    bool is_carrying() const { return carrying; }
    void set_carrying(bool value) { carrying = value; }
    bool is_facing_left() const { return facing_left; }
    void set_facing_left(bool value) { facing_left = value; }
    unsigned get_texture() const { return texture_id; }

  private:
    // The walk of move_left (true) and move_right (false).
    void walk(bool to_left);
    // +1 when facing the x+1 side, -1 when facing the x-1 side.
    int facing_step() const { return facing_left ? 1 : -1; }

    unsigned texture_id = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool carrying = false;
    bool facing_left = true;
};
