#pragma once
// A set of levels, with the game's files beside them, that appears in its folder whole or not at
// all. It is built in a temporary folder (in the target when it exists, else beside it), every
// file written and checked, and moved into place only then, with a marker file written last: a
// folder without the marker is no finished set, whatever else it holds, and is made again by
// whoever wants the set. A link in the target is replaced, never followed, so a set made in the
// player's folder leaves the installed files its links lead to as they were.

#include <filesystem>
#include <string>

class set_folder {
  public:
    // The file that tells a whole set: written last, removed first when a set is replaced.
    static constexpr const char* marker = "set-complete";

    // A set to be moved into `target` (a folder that may exist, with a set or anything else;
    // "." and a link to a folder name the folder they lead to).
    explicit set_folder(const std::filesystem::path& target);
    // Removes the temporary folder and all in it, unless the set was finished.
    ~set_folder();
    set_folder(const set_folder&) = delete;
    set_folder& operator=(const set_folder&) = delete;

    // Make the temporary folder; false, with "PATH: reason" in `why`, when that cannot be done,
    // or when the target is a link that leads nowhere or into a loop of links.
    // Temporary folders that killed runs left there are cleared first.
    bool begin(std::string& why);
    // Write `contents` as `name` (a path relative to the set) into the set, checked.
    bool add(const std::string& name, const std::string& contents, std::string& why);
    // Copy the file or folder `from` into the set as `name`; only regular files and folders are
    // copied, and any other kind of file is refused, with the reason.
    bool copy_in(const std::filesystem::path& from, const std::string& name, std::string& why);
    // A link `name` in the set that leads to `to`.
    bool link(const std::string& name, const std::filesystem::path& to, std::string& why);
    // Where `name` is while the set is being built, for a look at what was added.
    std::filesystem::path being_built(const std::string& name) const { return building / name; }
    // Write the marker with `note` in it and move the set into the target. Files of the target
    // that the set does not hold stay as they are. On failure the target holds no marker.
    bool finish(const std::string& note, std::string& why);

  private:
    // The folder as the user named it, for messages; the folder itself.
    std::filesystem::path shown;
    std::filesystem::path target;
    std::filesystem::path building;
    // Whether the set is built within the target, which existed.
    bool inside = false;
};
