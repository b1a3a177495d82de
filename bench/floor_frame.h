#pragma once
// The floor for the play frame: the same picture as a play_scene, with the same textures and
// OpenGL state, sent the cheapest way that keeps every pixel: the cube's 24 corners in one
// vertex array, drawn with one call per cell of a kind with a picture under that cell's
// translation, in the level's own order (binding a texture only when it changes), only for the
// cells the play frame goes through; then the door, the figure and the overlay.
//
// Cheaper ways change the picture under Mesa: corners moved to world coordinates round the
// matrix differently, and a display list turns the quads into other triangles; either way a
// few dozen edge pixels come out in other colours. So does drawing all walls before all blocks:
// where two faces meet at the same depth, the one drawn last wins.

#include <GL/gl.h>

class play_scene;

class floor_frame {
  public:
    // The scene must outlive this object.
    explicit floor_frame(play_scene& scene);
    floor_frame(const floor_frame&) = delete;
    floor_frame& operator=(const floor_frame&) = delete;

    // Draw the frame, up to but not including the flip.
    void draw();

  private:
    play_scene& scene;
};
