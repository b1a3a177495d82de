#include "level_format/level_file.h"

#include <allegro.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "level/cell_kinds.h"
#include "level/level_load_code.h"
#include "level_format/seen_cell.h"
#include "level_format/working_dir.h"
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
    const seen_cell at(level.get_width(), static_cast<int>(stop % level.get_width()),
                       static_cast<int>(stop / level.get_width()));
    return " (row " + std::to_string(at.row) + ", column " + std::to_string(at.column) + ")";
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
        path + ": warning: " + what + " " + seen_cell(level.get_width(), x, y).text() + " is ";
    if (x < 0 || y < 0 || x >= level.get_width() || y >= level.get_height()) {
        return head + "outside the grid";
    }
    const int code = level.check_cord(x, y);
    if (code == empty_cell) {
        return "";
    }
    return head + "not empty (" + kind_of_code(code)->name + ")";
}

}  // namespace

level_file::level_file(const std::string& file, const std::string& pictures) : path(file) {
    std::error_code error;
    const std::string whole_path = std::filesystem::absolute(file, error).string();
    // The folder ends in a slash: the working folder becomes the folder itself.
    working_dir dir(pictures.empty() ? file : pictures + "/");
    platform::set_message_sink([](const char*) {});
    load_code = map.load(pictures.empty() ? dir.file_name().c_str() : whole_path.c_str());
    platform::set_message_sink(nullptr);
    if (load_code == texture_not_made) {
        detail = picture_detail();
    }
    if (load_code == data_too_short || load_code == data_not_cells) {
        detail = data_detail(load_code, map);
    }
    if ((load_code == 0 || load_code >= 3) && map.get_door_texture() == 0) {
        door_problem = picture_problem(level2::door_picture);
    }
}

std::string level_file::status_line() const {
    if (load_code != 0) {
        return path + ": error " + std::to_string(load_code) + ": " +
               level_load_meaning(load_code) + detail;
    }
    const int width = map.get_width();
    return path + ": ok " + std::to_string(width) + "x" + std::to_string(map.get_height()) +
           " start " + seen_cell(width, map.getstart_x(), map.getstart_y()).text() + " door " +
           seen_cell(width, map.get_win_x(), map.get_win_y()).text();
}

std::vector<std::string> level_file::warnings() const {
    std::vector<std::string> lines;
    // The door bitmap is loaded once both textures are made, whatever fails after.
    if ((load_code == 0 || load_code >= 3) && map.get_door_texture() == 0) {
        lines.push_back(path + ": warning: the door bitmap " + level2::door_picture +
                        " does not load" + (door_problem.empty() ? "" : ": " + door_problem));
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
