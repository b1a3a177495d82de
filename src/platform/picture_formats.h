#pragma once
// The picture files that Allegro's load_bitmap reads beyond its own: PNG through Allegro's PNG
// add-on, and JPEG and the BMP variants that today's editors write (V4 and V5 headers, 32 bits
// with alpha, bit fields), which Allegro's own BMP reader refuses, through stb_image.

namespace picture_formats {

// Hand the PNG and JPEG readers to Allegro, once Allegro is installed and only once: Allegro keeps
// the first reader of each extension. (The BMP, PCX, TGA and LBM readers need no call: they stand
// in front of Allegro's.) Every reader refuses, before it allocates, a picture whose header does
// not pass picture_limits.
void register_all();

// Whether load_bitmap has a reader for the file name extension of `path` (any case).
bool has_reader(const char* path);

}  // namespace picture_formats
