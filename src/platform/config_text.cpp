#include "platform/config_text.h"

#include <allegro.h>

#include <string>

#include "platform/plain_file.h"

void config_text::make_current(const char* path) {
    std::string text;
    std::string why;
    plain_file::read(path, text, why);
    skip_byte_order_mark(text);
    for (char& c : text) {
        // Without the cast, a signed char would never reach 0x80.
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    set_config_data(text.data(), static_cast<int>(text.size()));
}

void config_text::skip_byte_order_mark(std::string& text) {
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    if (text.compare(0, byte_order_mark.size(), byte_order_mark) == 0) {
        text.erase(0, byte_order_mark.size());
    }
}
