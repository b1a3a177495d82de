#include "level_tool/set_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/plain_file.h"
#include "platform/temporary_paths.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {

bool fail(const fs::path& path, std::string& why, int error) {
    why = path.string() + ": " + std::strerror(error);
    return false;
}

bool fail(const fs::path& path, std::string& why, const std::error_code& error) {
    why = path.string() + ": " + error.message();
    return false;
}

// Move everything in the folder `from` into the folder `to`, file by file, so that files of
// `to` that `from` does not hold stay. A folder is moved whole where `to` has none (or an empty
// one) of that name; a link of that name is replaced, so nothing is written where it leads. The
// entry named `held_back` is left where it is.
bool move_into(const fs::path& from, const fs::path& to, std::string& why,
               const std::string& held_back = "") {
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        return fail(from, why, error);
    }
    for (const fs::path& entry : entries) {
        if (entry.filename() == held_back) {
            continue;
        }
        const fs::path there = to / entry.filename();
        if (fs::is_symlink(there, error) && fs::is_directory(fs::symlink_status(entry, error)) &&
            ::unlink(there.c_str()) != 0) {
            return fail(there, why, errno);
        }
        if (::rename(entry.c_str(), there.c_str()) == 0) {
            continue;
        }
        const int rename_error = errno;
        if (!fs::is_directory(fs::symlink_status(entry, error)) ||
            !fs::is_directory(fs::symlink_status(there, error))) {
            return fail(there, why, rename_error);
        }
        if (!move_into(entry, there, why)) {
            return false;
        }
    }
    return true;
}

// A link that leads nowhere, named `shown_as`: no folder to put a set in, and none to make in its
// place.
bool fail_dangling(const fs::path& link, const fs::path& shown_as, std::string& why) {
    std::error_code error;
    why = shown_as.string() + ": a link to " + fs::read_symlink(link, error).string() +
          ", which does not exist";
    return false;
}

// The nearest of `path` and the folders above it that is there, when it is a link that leads
// nowhere; empty otherwise.
fs::path dangling_above(const fs::path& path) {
    for (fs::path up = path; !up.empty(); up = up.parent_path()) {
        struct stat seen {};
        if (::lstat(up.c_str(), &seen) == 0) {
            const bool dangling =
                S_ISLNK(seen.st_mode) && ::stat(up.c_str(), &seen) != 0 && errno == ENOENT;
            return dangling ? up : fs::path();
        }
        if (up == up.parent_path()) {
            break;
        }
    }
    return {};
}

}  // namespace

set_folder::set_folder(const fs::path& folder) : shown(folder) {
    // "sets/7/" names the folder "sets/7".
    if (shown.filename().empty() && shown.has_parent_path()) {
        shown = shown.parent_path();
    }
    std::error_code error;
    target = fs::weakly_canonical(fs::absolute(shown, error), error);
    if (error) {
        target = fs::absolute(shown, error).lexically_normal();
    }
}

set_folder::~set_folder() {
    if (!building.empty()) {
        std::error_code ignored;
        fs::remove_all(building, ignored);
        temporary_paths::release(building.string());
    }
}

bool set_folder::begin(std::string& why) {
    struct stat seen {};
    fs::path place = target;
    if (::stat(target.c_str(), &seen) == 0) {
        if (!S_ISDIR(seen.st_mode)) {
            return fail(shown, why, ENOTDIR);
        }
        inside = true;
    } else if (errno != ENOENT) {
        // A loop of links, say: told now, not once the set is to be moved in.
        return fail(shown, why, errno);
    } else if (const fs::path link = dangling_above(target); !link.empty()) {
        return fail_dangling(link, link == target ? shown : link, why);
    } else {
        place = target.parent_path();
        std::error_code error;
        fs::create_directories(place, error);
        if (error) {
            return fail(place, why, error);
        }
    }
    temporary_paths::clear_stale(place.string());
    std::string made;
    if (!temporary_paths::make_folder(place.string(), made)) {
        return fail(shown, why, errno);
    }
    building = made;
    return true;
}

bool set_folder::add(const std::string& name, const std::string& contents, std::string& why) {
    const fs::path file = building / name;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        return fail(shown / name, why, error);
    }
    if (!whole_file::write(file.string(), contents, why)) {
        // The temporary folder is no name the user knows: name the file in the target.
        why = (shown / name).string() + why.substr(file.string().size());
        return false;
    }
    return true;
}

bool set_folder::copy_in(const fs::path& from, const std::string& name, std::string& why) {
    std::error_code error;
    if (!fs::is_directory(from, error)) {
        std::string contents;
        return plain_file::read(from.string(), contents, why) && add(name, contents, why);
    }
    fs::create_directories(building / name, error);
    if (error) {
        return fail(shown / name, why, error);
    }
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (!copy_in(it->path(), name + "/" + it->path().filename().string(), why)) {
            return false;
        }
    }
    return !error || fail(from, why, error);
}

bool set_folder::link(const std::string& name, const fs::path& to, std::string& why) {
    const fs::path file = building / name;
    return ::symlink(to.c_str(), file.c_str()) == 0 || fail(shown / name, why, errno);
}

bool set_folder::finish(const std::string& note, std::string& why) {
    if (!add(marker, note, why)) {
        return false;
    }
    // The set's folder is no temporary once it is in place; until then the lock keeps it live.
    temporary_paths::unmark(building.string());
    // A new folder is the temporary one renamed, the marker with it.
    if (!inside && ::rename(building.c_str(), target.c_str()) == 0) {
        temporary_paths::release(building.string());
        building.clear();
        return true;
    }
    if (!inside && errno != EEXIST && errno != ENOTEMPTY) {
        return fail(shown, why, errno);
    }
    // A folder with files of its own: it stops being a set before its first file is replaced,
    // and becomes one again only when its last file is in place.
    const fs::path old_marker = target / marker;
    if (::unlink(old_marker.c_str()) != 0 && errno != ENOENT) {
        return fail(shown / marker, why, errno);
    }
    if (!move_into(building, target, why, marker)) {
        return false;
    }
    const fs::path new_marker = building / marker;
    if (::rename(new_marker.c_str(), old_marker.c_str()) != 0) {
        return fail(shown / marker, why, errno);
    }
    // What is left is the set's folders, empty once their files have moved.
    std::error_code ignored;
    fs::remove_all(building, ignored);
    temporary_paths::release(building.string());
    building.clear();
    return true;
}
