#pragma once
// The level file that the editor edits: the name the designer knows it by and where it is
// written, its idea and other comment lines, and what was last saved, so that the editor knows
// whether there are edits to lose. It saves through whole_file, and saves as another file.

#include <string>

#include "level_format/level_comments.h"
#include "level_format/level_plan.h"

class edited_file {
  public:
    // The file `name`, as the designer named it, written as `target` from the current folder;
    // names typed to save as are taken from `home`, the folder the editor was started in.
    // `saved` and `comments` are what the file holds.
    edited_file(std::string name, std::string target, std::string home, level_comments comments,
                const level_plan& saved);

    const std::string& name() const { return shown_name; }
    const std::string& idea() const { return comments.idea; }
    // Give the level the idea `text`, cleaned for its comment line.
    void set_idea(const std::string& text);
    // Whether `plan`, or the idea, differs from what was last saved.
    bool unsaved(const level_plan& plan) const;

    // Write `plan` to the file; false, with `why` naming the file and the reason, when that
    // fails, the old file then as it was.
    bool save(const level_plan& plan, std::string& why);
    // Whether saving as `typed` would replace a file other than the one edited.
    bool would_replace(const std::string& typed) const;
    // Write `plan` to `typed`, a name from the home folder, which becomes the file edited; false
    // with `why` when that fails, the file edited staying the one it was.
    bool save_as(const std::string& typed, const level_plan& plan, std::string& why);

  private:
    std::string shown_name;
    std::string target;
    std::string home;
    level_comments comments;
    level_plan saved;
    std::string saved_idea;
};
