#include "level_format/game_data.h"

#include <allegro.h>

#include <string>
#include <system_error>
#include <vector>

#include "interface/better_font.h"
#include "level/level2.h"
#include "level_format/level_plan.h"
#include "platform/config_text.h"
#include "platform/plain_file.h"

namespace fs = std::filesystem;

namespace {

// The pictures a level names, as its loader reads them; a new level names the plan's.
std::vector<std::string> pictures_of(const std::string& level) {
    std::error_code error;
    if (!fs::exists(level, error)) {
        const level_plan plan(3, 3);
        return {plan.texture, plan.texture2};
    }
    config_text::make_current(level.c_str());
    std::vector<std::string> names;
    for (const char* key : {"texture", "texture2"}) {
        const std::string name = get_config_string(nullptr, key, "");
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// Whether `folder` holds one of `pictures` at least: then it is the folder they were meant to be
// read from, and the loader names any of them that is missing or damaged.
bool holds_a_picture(const fs::path& folder, const std::vector<std::string>& pictures) {
    for (const std::string& name : pictures) {
        std::error_code error;
        if (fs::exists(folder / name, error)) {
            return true;
        }
    }
    return false;
}

// Whether `folder` has the rest of what the editor's window draws with; a damaged font would
// show a message box, then a window without a word in it.
bool holds_the_window_files(const fs::path& folder) {
    std::string why;
    std::vector<std::string> names = level2::fixed_pictures();
    names.insert(names.end(), {"textures/guy.bmp", "courier.dat"});
    for (const std::string& name : names) {
        if (!plain_file::check((folder / name).string(), why)) {
            return false;
        }
    }
    return better_font::usable((folder / "courier.dat").string());
}

}  // namespace

std::vector<fs::path> game_data::installed_folders() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path();
    std::vector<fs::path> folders;
    if (error) {
        return folders;
    }
    for (const fs::path& folder : {program / HEFTMAN_DATA_FROM_BIN, program / "../data"}) {
        folders.push_back(fs::weakly_canonical(folder, error));
    }
    return folders;
}

std::string game_data::named(const std::vector<fs::path>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == folders.size() ? " or " : ", ") + folders[i].string();
    }
    return text;
}

bool game_data::find(const std::string& level, need what, std::string& folder, std::ostream& err,
                     const std::string& prefix) {
    std::error_code error;
    const fs::path own = fs::absolute(level, error).parent_path();
    const std::vector<std::string> pictures = pictures_of(level);
    if (pictures.empty()) {
        folder = own.string();
        return true;
    }
    std::vector<fs::path> folders = {own};
    for (const fs::path& installed : installed_folders()) {
        folders.push_back(installed);
    }
    for (const fs::path& candidate : folders) {
        if (holds_a_picture(candidate, pictures) &&
            (what == need::pictures || holds_the_window_files(candidate))) {
            folder = candidate.string();
            return true;
        }
    }
    std::string wanted;
    for (const std::string& name : pictures) {
        wanted += (wanted.empty() ? "" : ", ") + name;
    }
    if (what == need::window) {
        for (const std::string& name : level2::fixed_pictures()) {
            wanted += ", " + name;
        }
        wanted += ", textures/guy.bmp and a courier.dat that loads";
    }
    err << prefix << "no game data for " << level << " (" << wanted << ") in " << named(folders)
        << '\n';
    return false;
}
