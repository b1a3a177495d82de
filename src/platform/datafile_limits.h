#pragma once
// What a datafile, such as the game's font, may ask of Allegro's datafile reader, judged before
// that reader sees it: every count and length in it is one its bytes can fill. The reader
// allocates for each object, property and glyph as its header says before it reads the data, so
// a few bytes could otherwise ask for gigabytes.

namespace datafile_limits {

// Whether load_datafile may be handed `path`, a readable regular file: a datafile of this
// Allegro's kind (packed or not) whose every property, object, font glyph, bitmap, sound and
// music track fits in the data that is there, and whose fonts have glyphs. Reads the file
// through Allegro, without keeping it.
bool fits(const char* path);

}  // namespace datafile_limits
