#pragma once
// The narrow layer between the game's classes and the window system: message boxes and
// texture names. The game runs it on Allegro and AllegroGL; the level tool and the tests
// switch it to headless, where no texture is uploaded, and may catch the messages.

struct BITMAP;

namespace platform {

using message_sink = void (*)(const char* text);

// Show `text` in a message box, or hand it to the sink when one is set.
void show_message(const char* text);
// Route messages to `sink`; null restores the message box.
void set_message_sink(message_sink sink);

// Headless: uploads answer a dummy non-zero name for any bitmap and deletions do nothing.
void set_headless(bool headless);
bool is_headless();

// AllegroGL's plain upload; 0 when there is no bitmap or no texture can be made.
unsigned make_texture(BITMAP* bitmap);
// The same with the bitmap's mask colour made fully transparent.
unsigned make_masked_texture(BITMAP* bitmap);
// Load the bitmap file `path` and make a texture of it (masked: the mask colour made fully
// transparent); the bitmap itself is not kept. 0, 1 when the bitmap does not load (a path that
// is not a readable regular file included), 2 when no texture can be made of it; the name, or 0,
// goes to `name`.
int texture_from_file(const char* path, bool masked, unsigned* name);
// Release one texture name; 0 and names already gone are ignored.
void delete_texture(unsigned name);

}  // namespace platform
