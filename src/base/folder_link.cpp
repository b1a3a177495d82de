/*
 * Tells whether a path's real target lies under the path's own folder, by resolving both and
 * comparing the results as text.
 */
#include "base/folder_link.h"

#include <cstdlib>

namespace {

// Text only: "log.txt" gives ".", "/log.txt" gives "/", "a/b.map" gives "a".
std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string resolved(const std::string& path) {
    // Given a null buffer, realpath allocates the result, so it must be freed here.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        return "";
    }
    std::string result = real;
    std::free(real);
    return result;
}

}  // namespace

std::string folder_link::inside_target(const std::string& path) {
    // Resolved as well, since a folder itself reached through a link would otherwise never match
    // the file's prefix.
    const std::string folder = resolved(folder_of(path));
    const std::string file = resolved(path);
    // "/home/player2/own.map" begins with "/home/player" but is not in it.
    const bool inside = !folder.empty() && file.size() > folder.size() &&
                        file.compare(0, folder.size(), folder) == 0 &&
                        (folder == "/" || file[folder.size()] == '/');
    return inside ? file : "";
}
