// The editor's upper band: a level's faults listed up to four, the rest counted in one line, and
// no count line when all of them are listed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_editor/status_words.h"

namespace {

// Keeps the words of each line, in order, and drops its other fields, so that the band can be
// compared as plain strings.
std::vector<std::string> texts(const std::vector<text_bands::line>& lines) {
    std::vector<std::string> found;
    for (const text_bands::line& line : lines) {
        found.push_back(line.text);
    }
    return found;
}

TEST(status_words, list_four_faults_and_count_the_rest) {
    // Shared by all the cases, so that only the number of faults differs between them.
    const level_plan plan(6, 4);
    const edited_file file("mine.map", "mine.map", ".", level_comments{}, plan);
    const solution_overlay overlay;
    const line_prompt prompt;
    const std::string message;
    const struct {
        int faults;
        std::vector<std::string> fault_lines;
    } cases[] = {
        {0, {}},
        {1, {"- f1"}},
        {4, {"- f1", "- f2", "- f3", "- f4"}},
        {5, {"- f1", "- f2", "- f3", "- f4", "- and 1 more"}},
        {7, {"- f1", "- f2", "- f3", "- f4", "- and 3 more"}},
    };
    for (const auto& c : cases) {
        live_verdict::reading reading;
        reading.text = "cannot be won";
        reading.settled = true;
        // Numbered from 1 to match the expected lines; with 0 faults the loop does not run and the
        // list stays empty.
        for (int i = 1; i <= c.faults; ++i) {
            reading.faults.push_back("f" + std::to_string(i));
        }
        const std::vector<std::string> lines = texts(
            status_words::top({file, plan, {1, 1}, reading, overlay, prompt, message, false}));
        std::vector<std::string> fault_lines;
        for (const std::string& line : lines) {
            // Only a match at position 0 counts, so a dash inside a line is passed over. The count
            // line starts with the same dash and is gathered too: 7 faults give f1 to f4, then "-
            // and 3 more".
            if (line.rfind("- ", 0) == 0) {
                fault_lines.push_back(line);
            }
        }
        EXPECT_EQ(fault_lines, c.fault_lines) << c.faults << " faults";
    }
}

}  // namespace
