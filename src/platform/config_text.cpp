#include "platform/config_text.h"

#include <allegro.h>

#include <fstream>
#include <iterator>
#include <string>

void config_text::make_current(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    set_config_data(text.data(), static_cast<int>(text.size()));
}
