#pragma once
// A screenshot read back for checks on what a player would see: counts of lit pixels and
// brightness over rectangles, y counted from the top.

#include <string>
#include <vector>

class screen_picture {
  public:
    // Read a binary PPM (P6, 8 or 16 bits a channel), as ImageMagick writes for a ".ppm" name; a
    // picture of no pixels when the file cannot be read.
    explicit screen_picture(const std::string& ppm_path);

    int width() const { return w; }
    int height() const { return h; }
    // Pixels of [x0, x1) x [y0, y1) with some channel above `threshold`.
    int lit(int x0, int y0, int x1, int y1, int threshold = 40) const;
    // Sum of every channel of every pixel of [x0, x1) x [y0, y1).
    long brightness(int x0, int y0, int x1, int y1) const;
    // The smallest [x0, x1) x [y0, y1) that holds every pixel within `tolerance` of (r, g, b)
    // in each channel; false when there is none.
    bool box_of(int r, int g, int b, int tolerance, int& x0, int& y0, int& x1, int& y1) const;
    // Whether [x0, x1) x [y0, y1) holds the same pixels in both pictures.
    bool same(const screen_picture& other, int x0, int y0, int x1, int y1) const;

  private:
    const unsigned char* pixel(int x, int y) const { return &rgb[3 * (y * w + x)]; }

    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;
};
