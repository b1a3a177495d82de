/*
 * Mounts a tiny tmpfs on a folder, or keeps the system's reason when that fails, and can fill it
 * up.
 */
#include "support/small_disk.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

small_disk::small_disk(const std::filesystem::path& at) : path(at) {
    std::filesystem::create_directories(path);
    is_mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!is_mounted) {
        reason = std::string("mounting a small tmpfs needs root: ") + std::strerror(errno);
    }
}

small_disk::~small_disk() {
    if (is_mounted) {
        umount2(path.c_str(), MNT_DETACH);
    }
}

void small_disk::fill() const {
    std::ofstream out(path / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    // This ends only at a failed write, so call it on a mounted disk; the flush sends each block
    // to the file system at once.
    while (out.write(block.data(), block.size()) && out.flush()) {
    }
}
