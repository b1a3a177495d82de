/*
 * Decodes a binary PPM into 8-bit RGB triples, row by row from the top, and answers questions
 * about the pixels. The constructor either fills the whole buffer or leaves a picture of 0 x 0.
 * The methods that take a rectangle clip it to the picture, so on an empty one their loops do not
 * run.
 */
#include "support/screen_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>

screen_picture::screen_picture(const std::string& ppm_path) {
    std::ifstream in(ppm_path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> w >> h >> maxval) || magic != "P6" || (maxval != 255 && maxval != 65535) ||
        w <= 0 || h <= 0) {
        w = h = 0;
        return;
    }
    // A single whitespace byte ends the header; left unread, it would shift every sample by one
    // byte.
    in.get();
    // Channels of 16 bits come most significant byte first; the high byte is enough here.
    const int bytes = maxval == 255 ? 1 : 2;
    std::vector<unsigned char> raw(3u * bytes * w * h);
    if (!in.read(reinterpret_cast<char*>(raw.data()), raw.size())) {
        w = h = 0;
        return;
    }
    rgb.resize(3u * w * h);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // With two bytes a channel, channel 5 comes from raw[10], its high byte.
        rgb[i] = raw[i * bytes];
    }
}

int screen_picture::lit(int x0, int y0, int x1, int y1, int threshold) const {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
            const unsigned char* p = pixel(x, y);
            // The whole condition adds 0 or 1, so a pixel counts once however many of its channels
            // are lit.
            count += p[0] > threshold || p[1] > threshold || p[2] > threshold;
        }
    }
    return count;
}

long screen_picture::brightness(int x0, int y0, int x1, int y1) const {
    long sum = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
            const unsigned char* p = pixel(x, y);
            sum += p[0] + p[1] + p[2];
        }
    }
    return sum;
}

bool screen_picture::same(const screen_picture& other, int x0, int y0, int x1, int y1) const {
    // Sizes must match first, as the loops clip to this picture and then index both.
    if (w != other.w || h != other.h) {
        return false;
    }
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
            if (!std::equal(pixel(x, y), pixel(x, y) + 3, other.pixel(x, y))) {
                return false;
            }
        }
    }
    return true;
}

bool screen_picture::box_of(int r, int g, int b, int tolerance, int& x0, int& y0, int& x1,
                            int& y1) const {
    // The box starts inside out, so the first match sets all four edges: a lone match at (4, 7)
    // gives 4, 7, 5, 8.
    x0 = w;
    y0 = h;
    x1 = 0;
    y1 = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixel(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    return x1 > x0;
}
