#include "platform/config_text.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/plain_file.h"

namespace {

// The bytes Allegro is given: nothing outside ASCII.
std::string as_ascii(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    return text;
}

// Whether Allegro's current configuration has an entry `name` in `section` (nullptr: the part
// before any header), in any case.
bool has_entry(const char* section, const std::string& name) {
    const char** names = nullptr;
    const int count = list_config_entries(section, &names);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = ustricmp(names[i], name.c_str()) == 0;
    }
    free_config_entries(&names);
    return found;
}

// What one line is to Allegro's reader, asked of the reader itself, so that its rules for
// headers, names and comments hold here as they hold in the game.
enum class line_kind { header_of_section, other_header, key, other };

line_kind kind_of(const std::string& line, const std::string& section, const std::string& name) {
    // An entry after the line tells which section the line leaves the reader in.
    const std::string probe_key = "heftman_probe_entry";
    std::string probe = line + "\n" + probe_key + " = 1\n";
    set_config_data(probe.data(), static_cast<int>(probe.size()));
    if (has_entry(section.c_str(), probe_key)) {
        return line_kind::header_of_section;
    }
    if (!has_entry(nullptr, probe_key)) {
        return line_kind::other_header;
    }
    probe = "[" + section + "]\n" + line + "\n";
    set_config_data(probe.data(), static_cast<int>(probe.size()));
    return has_entry(section.c_str(), name) ? line_kind::key : line_kind::other;
}

}  // namespace

void config_text::make_current(const char* path) {
    std::string text;
    std::string why;
    plain_file::read(path, text, why);
    skip_byte_order_mark(text);
    text = as_ascii(text);
    set_config_data(text.data(), static_cast<int>(text.size()));
}

void config_text::skip_byte_order_mark(std::string& text) {
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    if (text.compare(0, byte_order_mark.size(), byte_order_mark) == 0) {
        text.erase(0, byte_order_mark.size());
    }
}

std::string config_text::with_value(const std::string& text, const std::string& section,
                                    const std::string& name, const std::string& value) {
    // Allegro ends a line at a line feed or a carriage return; "\r\n" is kept as one end here.
    struct line {
        std::string body;
        std::string end;
        line_kind kind;
    };
    std::vector<line> lines;
    push_config_state();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t stop = std::min(text.find_first_of("\r\n", at), text.size());
        std::size_t next = stop == text.size() ? stop : stop + 1;
        if (stop < text.size() && text[stop] == '\r' && next < text.size() && text[next] == '\n') {
            ++next;
        }
        line read{text.substr(at, stop - at), text.substr(stop, next - stop), line_kind::other};
        std::string probed = as_ascii(read.body);
        if (at == 0) {
            skip_byte_order_mark(probed);
        }
        read.kind = kind_of(probed, section, name);
        lines.push_back(read);
        at = next;
    }
    pop_config_state();

    bool has_key = false;
    bool in_section = false;
    for (const line& l : lines) {
        if (l.kind == line_kind::header_of_section || l.kind == line_kind::other_header) {
            in_section = l.kind == line_kind::header_of_section;
        }
        has_key = has_key || (in_section && l.kind == line_kind::key);
    }
    const std::string entry = name + " = " + value;
    std::string made;
    bool inside = false;
    bool written = false;
    for (const line& l : lines) {
        if (l.kind == line_kind::header_of_section || l.kind == line_kind::other_header) {
            inside = l.kind == line_kind::header_of_section;
            made += l.body + l.end;
            if (inside && !has_key && !written) {
                made += (l.end.empty() ? "\n" : "") + entry + (l.end.empty() ? "\n" : l.end);
                written = true;
            }
        } else if (inside && l.kind == line_kind::key) {
            if (!written) {
                made += entry + (l.end.empty() ? "\n" : l.end);
                written = true;
            }
        } else {
            made += l.body + l.end;
        }
    }
    if (!written) {
        if (!made.empty() && made.back() != '\n' && made.back() != '\r') {
            made += '\n';
        }
        made += "\n[" + section + "]\n" + entry + "\n";
    }
    return made;
}
