/*
 * Bind-mounts a folder on itself and remounts that read-only; the destructor undoes the mount.
 */
#include "support/read_only_folder.h"

#include <sys/mount.h>

read_only_folder::read_only_folder(const std::string& folder) : path(folder) {
    mounted = mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    // A second call is needed because the first bind mount ignores the read-only flag.
    read_only = mounted && mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                 nullptr) == 0;
}

read_only_folder::~read_only_folder() {
    if (mounted) {
        umount2(path.c_str(), MNT_DETACH);
    }
}
