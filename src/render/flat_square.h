#pragma once
// The flat textured square that shows the door and the figure: one grid cell, 2 units wide,
// in the plane z = 0, its transparent texels left out by the alpha test.

// Draw `texture` on the square centred at (-wx, -wy, 0); `mirrored` swaps the texture's left
// and right edges but keeps the winding, so the square stays front-facing. The matrix is left
// as found.
void draw_flat_square(unsigned texture, float wx, float wy, bool mirrored);
