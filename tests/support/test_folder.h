#pragma once
// A folder of the running test's own, named after the test, for every file a test writes: tests
// that ctest runs side by side, or the plain and the sanitizer build at once, never share one.
// It goes with all it holds when the object does, unless the test has failed, so it can be looked
// at.

#include <filesystem>
#include <string>
#include <vector>

class test_folder {
  public:
    // Make a new, empty folder under the system's temporary folder; fails the test if it cannot.
    test_folder();
    // Back to the folder that was current before enter(); remove the folder unless the test has
    // failed.
    ~test_folder();
    test_folder(const test_folder&) = delete;
    test_folder& operator=(const test_folder&) = delete;

    // The folder, absolute.
    const std::filesystem::path& path() const { return root; }
    // The absolute path of `name` within the folder.
    std::string file(const std::string& name) const;
    // Make the folder the current one until the object goes, for code that reads and writes its
    // files in the current folder as the game does.
    void enter();

  private:
    std::filesystem::path root;
    std::filesystem::path previous;
};

// Everything under `folder`, by path relative to it, sorted: what a test expects a folder to hold.
std::vector<std::string> files_under(const std::filesystem::path& folder);

// The running test's full name ("suite.test/param") with each character that a file name does
// not want made '_': the name of a folder of the test's own.
std::string test_folder_name();
