#pragma once
// Takes the program from nothing to an open OpenGL window: starts Allegro and AllegroGL, reads
// the display settings from a configuration file and opens the graphics mode.

class game_state {
  public:
    // The whole start-up, reading the settings from `file`. Sets something_is_really_wrong
    // when the graphics mode cannot be set; never throws. When Allegro cannot start, the line
    // on standard error that says why begins with `program`.
    explicit game_state(const char* file, const char* program = "heftman");
    // The same start-up with "config.ini".
    game_state();
    // Settings only, all zero until load_from_file: nothing is started (tools and tests).
    struct no_start_up {};
    explicit game_state(no_start_up) {}

    // Read the settings from `file`, with their defaults; always 0.
    int load_from_file(const char* file);

    int get_screen_width() const { return screen_width; }
    void set_screen_width(int value) { screen_width = value; }
    int get_screen_height() const { return screen_height; }
    void set_screen_height(int value) { screen_height = value; }
    int get_screen_bpp() const { return screen_bpp; }
    void set_screen_bpp(int value) { screen_bpp = value; }
    int get_screen_fullscreen() const { return screen_fullscreen; }
    void set_screen_fullscreen(int value) { screen_fullscreen = value; }
    int get_mipmapping() const { return mipmapping; }
    void set_mipmapping(int value) { mipmapping = value; }
    int get_debug_mode() const { return debug_mode; }
    void set_debug_mode(int value) { debug_mode = value; }
    int get_depth_buffer_depth() const { return depth_buffer_depth; }
    void set_depth_buffer_depth(int value) { depth_buffer_depth = value; }
    float get_far_clip() const { return far_clip; }
    void set_far_clip(float value) { far_clip = value; }
    float get_near_clip() const { return near_clip; }
    void set_near_clip(float value) { near_clip = value; }
    // How far the camera stands in front of the level in play, in world units (a cell is 2).
    float get_camera_distance() const { return camera_distance; }
    void set_camera_distance(float value) { camera_distance = value; }
    // Frames a second at most; 0 draws as fast as the machine allows.
    int get_frame_limit() const { return frame_limit; }
    void set_frame_limit(int value) { frame_limit = value; }
    // Non-zero asks the driver to show each frame at the screen's refresh.
    int get_vsync() const { return vsync; }
    void set_vsync(int value) { vsync = value; }
    // How many levels the set in the game's folder has, 1 to max_level_count.
    int get_level_count() const { return level_count; }
    void set_level_count(int value) { level_count = value; }
    // Non-zero keeps the level reached between runs, in the game's folder.
    int get_keep_progress() const { return keep_progress; }
    void set_keep_progress(int value) { keep_progress = value; }

    // The shipped set, and a set that says nothing of its length.
    static constexpr int shipped_level_count = 11;
    // The camera's distance from the level without a camera_distance setting, in world units.
    static constexpr float default_camera_distance = 20.0f;
    // level1.map to level99.map.
    static constexpr int max_level_count = 99;

  private:
    int screen_width = 0;
    int screen_height = 0;
    int screen_bpp = 0;
    int screen_fullscreen = 0;
    int mipmapping = 0;
    int debug_mode = 0;
    int depth_buffer_depth = 0;
    float far_clip = 0.0f;
    float near_clip = 0.0f;
    float camera_distance = 0.0f;
    int frame_limit = 0;
    int vsync = 0;
    int level_count = 0;
    int keep_progress = 0;
};
