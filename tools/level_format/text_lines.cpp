/*
 * Cuts a text at its newlines and strips trailing carriage returns.
 */
#include "level_format/text_lines.h"

std::vector<std::string> text_lines::of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // With <=, an empty text gives one empty line, and "a\n" gives "a" and "".
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(from, end - from);
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}
