#pragma once
// The comment lines at the head of a level file: its idea, the one line that says what the level
// is about ("# idea: ..."), and the lines that a person or a tool added, up to the picture of the
// level that import, generate and the editor put before the keys. The one reader and writer of
// that head, for import, export and the editor.

#include <string>
#include <vector>

class level_plan;

class level_comments {
  public:
    // The comment line before the picture ends with this; the picture's rows follow it.
    static constexpr const char* picture_heading = "As the player sees it:";

    std::string idea;
    std::vector<std::string> others;  // without their "# "

    // The head of the level file `path`; none when it cannot be read.
    static level_comments of_file(const std::string& path);
    // The head of `text`, the level file `path`. A file without an "idea:" line takes its first
    // comment line as its idea, without the "NAME: " that import once put before it when NAME
    // is the file's own name.
    static level_comments of_text(const std::string& text, const std::string& path);

    // The comment lines, without "# ": the idea, the others, then `maker` followed by the
    // heading, and `plan` as the player sees it.
    std::vector<std::string> lines(const std::string& maker, const level_plan& plan) const;
};
