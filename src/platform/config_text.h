#pragma once
// Hands a configuration or level file to Allegro's configuration reader safely. Allegro reads
// the text as UTF-8 and trusts it: a lead byte without its continuation bytes (as in a Latin-1
// file) makes it step over the end of the line and lose the next one, a sequence of five bytes
// or more hangs it, and characters of more than one byte on a line of some 256 bytes overrun
// its line buffer, even when they are well formed. The game's files are plain ASCII, so the
// reader is given nothing else.

#include <string>

class config_text {
  public:
    // Make the file at `path` Allegro's current configuration, as set_config_file does, with a
    // leading UTF-8 byte-order mark skipped and every other byte outside ASCII read as '?'. A
    // path that is not a readable regular file (a folder, a FIFO, a device, a file too large)
    // gives a configuration without keys, as a missing file does, and never blocks.
    static void make_current(const char* path);
    // `text` without the UTF-8 byte-order mark that some editors put at the start of a file;
    // read as text it would hide the first section header, key or line.
    static void skip_byte_order_mark(std::string& text);
    // `text` with the key `name` of `section` set to `value` as Allegro reads it: the first line
    // Allegro takes as that key, in any section it takes as that one (whatever the case of the
    // names, a comment after the header, a Windows line end), becomes "key = value", and every
    // other such line goes; without one, the line goes after the section's first header, or the
    // section is added at the end. Every other line stays as it is. Allegro's current configuration
    // is left as it was.
    static std::string with_value(const std::string& text, const std::string& section,
                                  const std::string& name, const std::string& value);
};
