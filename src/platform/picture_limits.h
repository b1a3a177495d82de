#pragma once
// What a picture file's header may ask of its reader, judged from the file's bytes before any
// reader sees them: every length in it ends within the file, and the picture it promises is at
// most 16 megapixels and no larger than its data can fill. The readers allocate for what the
// header says before they read a pixel, so a few bytes could otherwise ask for gigabytes.

#include <vector>

namespace picture_limits {

using bytes = std::vector<unsigned char>;

// 4096 x 4096, far beyond any texture of this game.
constexpr long long max_pixels = 1LL << 24;

// Each: whether the whole file `content` may be handed to its reader; false also for a file that
// does not begin as that format.
bool png_fits(const bytes& content);
bool jpeg_fits(const bytes& content);
bool bmp_fits(const bytes& content);
bool pcx_fits(const bytes& content);
bool tga_fits(const bytes& content);
bool lbm_fits(const bytes& content);

}  // namespace picture_limits
