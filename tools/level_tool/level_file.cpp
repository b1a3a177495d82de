#include "level_tool/level_file.h"

#include <allegro.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "level/level_load_code.h"
#include "level_tool/working_dir.h"
#include "platform/config_text.h"
#include "platform/picture_formats.h"
#include "platform/plain_file.h"
#include "platform/platform.h"

namespace {

// Where the loader stopped in the data, for codes 6 and 7.
std::string data_detail(int code, const level2& level) {
    const std::int64_t stop = level.get_data_stop();
    if (code == data_too_short) {
        const std::int64_t cells = std::int64_t{level.get_width()} * level.get_height();
        return " (" + std::to_string(stop) + " of " + std::to_string(cells) + ")";
    }
    return " (row " + std::to_string(stop / level.get_width()) + ", column " +
           std::to_string(stop % level.get_width()) + ")";
}

// Why the picture `name` does not load, in a few words with what to save it as instead; empty
// when it loads. PNG keeps every pixel and the mask colour, so it is the one to suggest.
std::string picture_problem(const std::string& name) {
    // A name too long for the system is not found either; the throwing form would end the tool.
    std::error_code unreadable;
    if (!std::filesystem::exists(name, unreadable)) {
        return "not found";
    }
    // A folder, a FIFO, a device, a file without the right to read or one too large.
    std::string why;
    if (!plain_file::check(name, why)) {
        return why.substr(name.size() + 2);
    }
    if (BITMAP* bitmap = load_bitmap(name.c_str(), nullptr)) {
        destroy_bitmap(bitmap);
        return "";
    }
    std::string type = get_extension(name.c_str());
    if (type.empty()) {
        return "no extension tells its format; save it as PNG (.png)";
    }
    for (char& c : type) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (!picture_formats::has_reader(name.c_str())) {
        return "." + type + " pictures are not read; save it as PNG (.png)";
    }
    return "not readable as " + type +
           " (damaged, or a kind the reader does not know); save it "
           "again as PNG (.png)";
}

// For code 2: which of the level's two pictures fails, and why. The loader leaves the level file
// current, and the picture paths are read as it reads them.
std::string picture_detail() {
    for (const char* key : {"texture", "texture2"}) {
        const std::string name = get_config_string(nullptr, key, "");
        const std::string problem = picture_problem(name);
        if (!problem.empty()) {
            return " (" + name + ": " + problem + ")";
        }
    }
    return "";
}

std::string cell_warning(const std::string& path, const char* what, int x, int y,
                         const level2& level) {
    const std::string head =
        path + ": warning: " + what + " " + std::to_string(x) + "," + std::to_string(y) + " is ";
    if (x < 0 || y < 0 || x >= level.get_width() || y >= level.get_height()) {
        return head + "outside the grid";
    }
    const int code = level.check_cord(x, y);
    if (code == empty_cell) {
        return "";
    }
    return head + "not empty (" + (code == wall_cell ? "wall" : "block") + ")";
}

}  // namespace

level_file::level_file(const std::string& file) : path(file) {
    working_dir dir(file);
    platform::set_message_sink([](const char*) {});
    load_code = map.load(dir.file_name().c_str());
    platform::set_message_sink(nullptr);
    if (load_code == texture_not_made) {
        detail = picture_detail();
    }
    if (load_code == data_too_short || load_code == data_not_cells) {
        detail = data_detail(load_code, map);
    }
    if ((load_code == 0 || load_code >= 3) && map.get_door_texture() == 0) {
        door_problem = picture_problem("textures/door.bmp");
    }
}

std::string level_file::status_line() const {
    if (load_code != 0) {
        return path + ": error " + std::to_string(load_code) + ": " +
               level_load_meaning(load_code) + detail;
    }
    return path + ": ok " + std::to_string(map.get_width()) + "x" +
           std::to_string(map.get_height()) + " start " + std::to_string(map.getstart_x()) + "," +
           std::to_string(map.getstart_y()) + " door " + std::to_string(map.get_win_x()) + "," +
           std::to_string(map.get_win_y());
}

std::vector<std::string> level_file::warnings() const {
    std::vector<std::string> lines;
    // The door bitmap is loaded once both textures are made, whatever fails after.
    if ((load_code == 0 || load_code >= 3) && map.get_door_texture() == 0) {
        lines.push_back(path + ": warning: the door bitmap textures/door.bmp does not load" +
                        (door_problem.empty() ? "" : ": " + door_problem));
    }
    if (load_code == 0) {
        for (const std::string& line :
             {cell_warning(path, "start", map.getstart_x(), map.getstart_y(), map),
              cell_warning(path, "door", map.get_win_x(), map.get_win_y(), map)}) {
            if (!line.empty()) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

bool level_file::loaded_or_reported(std::ostream& err) const {
    if (load_code != 0) {
        err << status_line() << '\n';
    }
    return load_code == 0;
}

bool level_file::readable(const std::string& path, std::ostream& err) {
    std::string why;
    if (plain_file::check(path, why)) {
        return true;
    }
    err << "heftman-level: " << why << '\n';
    return false;
}

std::vector<std::string> level_file::head_comments(const std::string& path) {
    std::string text;
    std::string why;
    plain_file::read(path, text, why);
    config_text::skip_byte_order_mark(text);
    std::vector<std::string> comments;
    for (std::size_t from = 0; from < text.size() && text[from] == '#';) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(from + 1, end - from - 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        comments.push_back(line.compare(0, 1, " ") == 0 ? line.substr(1) : line);
        from = end + 1;
    }
    return comments;
}
