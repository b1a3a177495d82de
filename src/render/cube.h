#pragma once
// One textured cube, 2 units along each edge, drawn centred at minus its location. The level
// moves one cube to every cell of a kind and draws it there.

struct BITMAP;

class cube {
  public:
    cube();
    // Logs "Cube deconstuctor", then releases the texture it holds.
    ~cube();
    cube(const cube&) = delete;
    cube& operator=(const cube&) = delete;

    // Location (0, 0, 0) and no texture; releases nothing.
    void zero();
    void set_location(float x, float y, float z);
    // Upload `bitmap` (plain); a message box when no texture results. The old name is not freed.
    void set_texture(BITMAP* bitmap);
    // Adopt an already uploaded name; the old name is not freed.
    void set_texture(int name);
    // Release the held name, if any, and hold none.
    void delete_texture();
    // Draw the six faces around (-x, -y, -z); the matrix is left as found.
    void draw();

    unsigned get_texture() const { return texture_id; }
    float get_x() const { return location[0]; }
    float get_y() const { return location[1]; }
    float get_z() const { return location[2]; }

  private:
    float location[3];
    unsigned texture_id;
};
