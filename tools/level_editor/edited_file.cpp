/*
 * Writes a plan with its comment lines to the target, and keeps a copy of the plan and idea last
 * written to tell whether edits are pending. That copy, and in save_as the name and target too,
 * changes only after the write has succeeded. Typed names are joined to home because the editor
 * runs with the data folder as its current one.
 */
#include "level_editor/edited_file.h"

#include <filesystem>

#include "platform/whole_file.h"

namespace {

// The level file's text: the comments, the line before the picture, the picture, the keys.
std::string file_text(const level_comments& comments, const level_plan& plan) {
    return plan.file_text(comments.lines("Made with heftman-level edit.", plan));
}

// `why` of whole_file, with `target` named as the designer named it.
std::string as_named(std::string why, const std::string& target, const std::string& name) {
    // A reason that does not begin with the path is passed on as it is.
    if (why.compare(0, target.size(), target) == 0) {
        why.replace(0, target.size(), name);
    }
    return why;
}

}  // namespace

edited_file::edited_file(std::string name, std::string file, std::string start_folder,
                         level_comments head, const level_plan& plan)
    : shown_name(std::move(name)),
      target(std::move(file)),
      home(std::move(start_folder)),
      comments(std::move(head)),
      saved(plan),
      saved_idea(comments.idea) {}

void edited_file::set_idea(const std::string& text) {
    comments.idea = level_plan::one_line(text);
}

bool edited_file::unsaved(const level_plan& plan) const {
    return !(plan == saved) || comments.idea != saved_idea;
}

bool edited_file::save(const level_plan& plan, std::string& why) {
    if (!whole_file::write(target, file_text(comments, plan), why)) {
        why = as_named(why, target, shown_name);
        return false;
    }
    saved = plan;
    saved_idea = comments.idea;
    return true;
}

bool edited_file::would_replace(const std::string& typed) const {
    std::error_code error;
    // An absolute name replaces home altogether: "/a/b.map" stays "/a/b.map".
    const std::filesystem::path path = std::filesystem::path(home) / typed;
    return std::filesystem::exists(path, error) &&
           !std::filesystem::equivalent(path, target, error);
}

bool edited_file::save_as(const std::string& typed, const level_plan& plan, std::string& why) {
    if (typed.empty()) {
        why = "no file named";
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(home) / typed;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = typed + ": a folder; name a file in it";
        return false;
    }
    if (!whole_file::write(path.string(), file_text(comments, plan), why)) {
        why = as_named(why, path.string(), typed);
        return false;
    }
    shown_name = typed;
    target = path.string();
    saved = plan;
    saved_idea = comments.idea;
    return true;
}
