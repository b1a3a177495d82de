#pragma once
// Looking at what a GL test drew: a fresh frame seen by the game's camera, and the colour found
// where a point of the world lands on the screen.

// Clear to `clear_rgb` and look at the world as the play loop does: the projection of the
// display start-up, the model-view translated by (cx, cy, -20), the colour white.
void start_frame(float cx, float cy, unsigned clear_rgb);
// The colour of the pixel on which the world point (x, y, z) is projected.
unsigned world_pixel(float x, float y, float z);
