/*
 * Takes the comment head of a level file apart and puts it together again. Reading goes in two
 * passes: of_text first gathers the comment lines up to the picture's heading, or to the first
 * line that is no comment, then sorts them into the idea and the others. The old picture is left
 * behind on the way, and lines draws a new one from the plan.
 */
#include "level_format/level_comments.h"

#include <filesystem>
#include <utility>

#include "level/level2.h"
#include "level_format/level_picture.h"
#include "level_format/level_plan.h"
#include "level_format/text_lines.h"
#include "platform/plain_file.h"

namespace {

const std::string idea_key = "idea:";

// What follows `key` on `line`, without the one space after it.
std::string after(const std::string& line, const std::string& key) {
    std::string rest = line.substr(key.size());
    if (!rest.empty() && rest[0] == ' ') {
        rest.erase(0, 1);
    }
    return rest;
}

}  // namespace

level_comments level_comments::of_file(const std::string& path) {
    std::string text;
    std::string why;
    if (!plain_file::read(path, text, why)) {
        return {};
    }
    return of_text(text, path);
}

level_comments level_comments::of_text(const std::string& text, const std::string& path) {
    // A byte-order mark that some editors write before the first line.
    const std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::vector<std::string> head;
    const std::string heading = picture_heading;
    for (const std::string& line : text_lines::of(text.substr(start))) {
        if (line.empty() || line[0] != '#') {
            break;
        }
        // "# text" and "#text" both give "text", and a bare "#" gives an empty comment.
        std::string comment = line.substr(line.compare(0, 2, "# ") == 0 ? 2 : 1);
        // The idea line says what the designer typed, which may be the heading's words too.
        const bool idea = comment.compare(0, idea_key.size(), idea_key) == 0;
        // Only the end is compared, since the maker's name stands before the heading.
        if (!idea && comment.size() >= heading.size() &&
            comment.compare(comment.size() - heading.size(), heading.size(), heading) == 0) {
            break;
        }
        head.push_back(std::move(comment));
    }
    level_comments comments;
    bool found = false;
    for (const std::string& line : head) {
        // A second idea line stays among the others, so it is not lost when the head is written
        // again.
        if (!found && line.compare(0, idea_key.size(), idea_key) == 0) {
            comments.idea = after(line, idea_key);
            found = true;
        } else {
            comments.others.push_back(line);
        }
    }
    if (!found && !comments.others.empty()) {
        const std::string name = std::filesystem::path(path).stem().string() + ":";
        const std::string& first = comments.others.front();
        // For levels/cave.txt the name is "cave:", so "cave: Two crates" gives the idea "Two
        // crates".
        comments.idea = first.compare(0, name.size(), name) == 0 ? after(first, name) : first;
        // `first` refers to the element erased here, so the idea has to be copied before.
        comments.others.erase(comments.others.begin());
    }
    return comments;
}

std::vector<std::string> level_comments::lines(const std::string& maker,
                                               const level_plan& plan) const {
    std::vector<std::string> all = {idea_key + " " + idea};
    all.insert(all.end(), others.begin(), others.end());
    all.push_back(maker + " " + picture_heading);
    for (const std::string& row : level_picture::as_seen(*plan.make())) {
        all.push_back("  " + row);
    }
    return all;
}
