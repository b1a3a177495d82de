#include "level_tool/player_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/config_text.h"
#include "platform/plain_file.h"
#include "platform/temporary_paths.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {

bool fail(const fs::path& path, std::string& why, int error) {
    why = path.string() + ": " + std::strerror(error);
    return false;
}

// The desktop's size as xdpyinfo reports it; {0, 0} without a display or without xdpyinfo.
player_folder::window desktop() {
    player_folder::window size;
    FILE* report = ::popen("command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo 2>/dev/null", "r");
    if (!report) {
        return size;
    }
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, report)) > 0;) {
        text.append(chunk, got);
    }
    ::pclose(report);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        std::string dimensions;
        if (words >> first >> dimensions && first == "dimensions:") {
            char* rest = nullptr;
            size.width = std::strtol(dimensions.c_str(), &rest, 10);
            if (*rest == 'x') {
                size.height = std::strtol(rest + 1, nullptr, 10);
            }
            break;
        }
    }
    return size;
}

// The link `target` made to lead to `source`, replacing what is there in one rename, so that a
// game started meanwhile finds either link.
bool renew_link(const fs::path& source, const fs::path& target, std::string& why) {
    std::string made;
    int fd = -1;
    if (!temporary_paths::make_file(target.parent_path().string(), made, fd)) {
        return fail(target, why, errno);
    }
    ::close(fd);
    bool ok = ::unlink(made.c_str()) == 0 && ::symlink(source.c_str(), made.c_str()) == 0 &&
              ::rename(made.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!ok) {
        ::unlink(made.c_str());
    }
    temporary_paths::release(made);
    return ok || fail(target, why, error);
}

// Whether the link `link` leads into the folder `data` itself (not into a folder whose name
// merely begins as its name does).
bool leads_into(const fs::path& link, const fs::path& data, const fs::path& data_as_named) {
    std::error_code error;
    fs::path to = fs::read_symlink(link, error);
    if (error) {
        return false;
    }
    if (to.is_relative()) {
        to = link.parent_path() / to;
    }
    const fs::path folder = to.lexically_normal().parent_path();
    return folder == data || folder == data_as_named.lexically_normal();
}

}  // namespace

bool player_folder::from_environment(fs::path& folder, std::string& why) {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/') {
        folder = fs::path(data_home) / "heftman";
        return true;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        why = "HOME is not set: it names the home folder, where the player's folder is kept";
        return false;
    }
    if (home[0] != '/') {
        why = std::string("HOME is \"") + home +
              "\", not an absolute path: it names the home folder, where the player's folder "
              "is kept";
        return false;
    }
    folder = fs::path(home) / ".local" / "share" / "heftman";
    return true;
}

bool player_folder::make(const fs::path& folder, std::string& why) {
    fs::path made;
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty()) {
            continue;
        }
        struct stat seen {};
        if (::stat(made.c_str(), &seen) == 0) {
            if (!S_ISDIR(seen.st_mode)) {
                return fail(made, why, ENOTDIR);
            }
            continue;
        }
        if (errno != ENOENT) {
            return fail(made, why, errno);
        }
        // A link that leads nowhere names no folder that can be made.
        if (::lstat(made.c_str(), &seen) == 0) {
            return fail(made, why, ENOENT);
        }
        if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) {
            return fail(made, why, errno);
        }
    }
    return true;
}

bool player_folder::set_up(const fs::path& folder, const fs::path& data,
                           std::vector<std::string>& unchanged, std::string& why) {
    std::error_code error;
    const fs::path installed = fs::weakly_canonical(data, error);
    // Made once: after that the file is the player's.
    const fs::path config = folder / "config.cfg";
    struct stat seen {};
    if (::lstat(config.c_str(), &seen) != 0) {
        std::string text;
        if (!plain_file::read((installed / "config.cfg").string(), text, why)) {
            return false;
        }
        const window sized = desktop();
        const window fitted = window_for(sized.width, sized.height);
        if (fitted.width > 0) {
            text = config_text::with_value(text, "screen", "width", std::to_string(fitted.width));
            text = config_text::with_value(text, "screen", "height", std::to_string(fitted.height));
        }
        if (!whole_file::write(config.string(), text, why)) {
            return false;
        }
    }

    std::vector<fs::path> sources = {installed / "courier.dat", installed / "textures"};
    for (fs::directory_iterator it(installed, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".map") {
            sources.push_back(it->path());
        }
    }
    std::sort(sources.begin() + 2, sources.end());
    for (const fs::path& source : sources) {
        const fs::path target = folder / source.filename();
        std::string problem;
        if (!fs::exists(source, error)) {
            continue;
        }
        // A file the player put there in place of a link stays theirs; a link that leads to the
        // installed file by another path (as earlier launchers wrote them, through bin/..) is
        // as good as a new one.
        if (::lstat(target.c_str(), &seen) == 0 &&
            (!S_ISLNK(seen.st_mode) || fs::equivalent(target, source, error))) {
            continue;
        }
        if (!renew_link(source, target, problem)) {
            unchanged.push_back(problem);
        }
    }
    // Links to levels that an upgrade has taken away; a link of the player's own that leads
    // nowhere now (a level on a drive not mounted) stays.
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& link = it->path();
        if (link.extension() == ".map" && fs::is_symlink(fs::symlink_status(link, error)) &&
            !fs::exists(link, error) && leads_into(link, installed, data)) {
            gone.push_back(link);
        }
    }
    for (const fs::path& link : gone) {
        ::unlink(link.c_str());
    }
    return true;
}

player_folder::window player_folder::window_for(long width, long height) {
    window w;
    w.height = height * 2 / 3 / 3 * 3;
    w.width = w.height / 3 * 4;
    if (w.width > width) {
        w.width = width / 4 * 4;
        w.height = w.width / 4 * 3;
    }
    if (w.height < 600) {
        w = {800, 600};
    }
    if (w.width > width || w.height > height) {
        w.width = width * 3 > height * 4 ? height / 3 * 4 : width / 4 * 4;
        w.height = w.width / 4 * 3;
    }
    if (w.width > 65532) {
        w = {65532, 49149};
    }
    return w.width >= 4 ? w : window{};
}
