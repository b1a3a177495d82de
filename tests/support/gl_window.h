#pragma once
// The one OpenGL window of the GL tests: a private X server and the game's own start-up on it.

// Open (once) a 320 by 240 window through game_state, with the start-up's alpha function set.
// Returns false, with the test failed, when no window can be had.
bool open_gl_window();
// Read back the colour of pixel (x, y), y counted from the bottom, of the back buffer.
unsigned read_pixel_rgb(int x, int y);
