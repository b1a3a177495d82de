#include "level/level_file.h"

#include <allegro.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "level/working_dir.h"
#include "shell/picture_formats.h"
#include "shell/platform.h"

namespace {

const char* const meanings[] = {
    "loaded",
    "the key \"texture\" or \"texture2\" is absent or empty",
    ("the bitmap named by \"texture\" or \"texture2\" cannot be loaded, or no texture can be "
     "made from it"),
    "\"width\" is absent, 0 or negative",
    "\"height\" is absent, 0 or negative",
    "\"data\" is absent or empty",
    "\"data\" has fewer than width x height characters",
    "a character other than \"0\", \"1\" or \"2\" among the first width x height of \"data\"",
};

// The loader leaves the level file as Allegro's current configuration, so the data that it
// refused can be read back to say where it stopped.
std::string data_detail(int code, const level2& level) {
    const char* data = get_config_string(nullptr, "data", "");
    const std::int64_t cells = std::int64_t{level.get_width()} * level.get_height();
    if (code == 6) {
        return " (" + std::to_string(std::strlen(data)) + " of " + std::to_string(cells) + ")";
    }
    std::int64_t k = 0;
    while (k < cells && data[k] >= '0' && data[k] <= '2') {
        ++k;
    }
    return " (row " + std::to_string(k / level.get_width()) + ", column " +
           std::to_string(k % level.get_width()) + ")";
}

// Why the picture `name` does not load, in a few words with what to save it as instead; empty
// when it loads. PNG keeps every pixel and the mask colour, so it is the one to suggest.
std::string picture_problem(const std::string& name) {
    // A name too long for the system is not found either; the throwing form would end the tool.
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(name, unreadable)) {
        return "not found";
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
    if (load_code == 2) {
        detail = picture_detail();
    }
    if (load_code == 6 || load_code == 7) {
        detail = data_detail(load_code, map);
    }
    if ((load_code == 0 || load_code >= 3) && map.get_door_texture() == 0) {
        door_problem = picture_problem("textures/door.bmp");
    }
}

std::string level_file::status_line() const {
    if (load_code != 0) {
        return path + ": error " + std::to_string(load_code) + ": " + meanings[load_code] + detail;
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
