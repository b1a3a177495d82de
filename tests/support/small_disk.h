#pragma once
// A full disk on demand, for the tests of writes that fail part-way: a 64 KiB tmpfs mounted on a
// folder for as long as the object lives. Mounting needs root; where it is refused, mounted() is
// false and why() says so, for the test to skip with.

#include <filesystem>
#include <string>

class small_disk {
  public:
    // Mount on `at`, making the folder first if need be.
    explicit small_disk(const std::filesystem::path& at);
    // Unmounted lazily, should a program still hold a file on it.
    ~small_disk();
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;

    bool mounted() const { return is_mounted; }
    const std::string& why() const { return reason; }
    // Write a file "filler" until no page is left.
    void fill() const;

  private:
    std::filesystem::path path;
    bool is_mounted = false;
    std::string reason;
};
