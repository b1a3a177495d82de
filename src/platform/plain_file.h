#pragma once
// Reads a file by path only when it is a readable regular file of a sensible size: the
// configuration, the levels, the pictures and the font. A folder, a FIFO or a device is refused
// before it is opened for reading, and the file is opened without blocking, so a FIFO without a
// writer cannot hang a program and /dev/zero cannot fill its memory.

#include <string>

class plain_file {
  public:
    // Larger than any file the programs read: the largest picture the readers take, 16
    // megapixels as an uncompressed 32-bit BMP, is 64 MiB and a header; the largest level file
    // any test or benchmark writes (1000 x 1000 cells) is 1 MB.
    static constexpr long long size_limit = 65LL << 20;

    // Whether `path` is a regular file this process may read, of at most size_limit bytes.
    // When it is not, `why` says "PATH: the reason".
    static bool check(const std::string& path, std::string& why);
    // The whole file into `contents`, on the same conditions; false, `why` set and `contents`
    // empty, when it is not such a file or reading it fails.
    static bool read(const std::string& path, std::string& contents, std::string& why);
};
