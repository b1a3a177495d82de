/*
 * Changes the whole process's current directory for the object's lifetime, so relative paths used
 * meanwhile resolve from the file's folder.
 */
#include "level_format/working_dir.h"

#include <filesystem>
#include <system_error>

working_dir::working_dir(const std::string& file) : name(file) {
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos) {
        return;
    }
    std::error_code error;
    previous = std::filesystem::current_path(error).string();
    if (error) {
        return;
    }
    // For "/a.map" the slash is at 0 and the part before it is empty, so the root is named
    // outright.
    std::filesystem::current_path(slash == 0 ? "/" : file.substr(0, slash), error);
    if (error) {
        return;
    }
    moved = true;
    name = file.substr(slash + 1);
}

working_dir::~working_dir() {
    if (moved) {
        std::error_code error;
        std::filesystem::current_path(previous, error);
    }
}
