#pragma once
// What the editor's two bands say: above the board the file, the level's size and the cursor's
// cell, the idea, the verdict and what the last edit did, the faults, the notes and the last
// message; during a play-test its own lines; below the board the keys, or all of them.

#include <string>
#include <vector>

#include "level_editor/edited_file.h"
#include "level_editor/line_prompt.h"
#include "level_editor/live_verdict.h"
#include "level_editor/solution_overlay.h"
#include "level_editor/text_bands.h"
#include "level_format/level_plan.h"

class status_words {
  public:
    // What there is to tell while editing.
    struct editing {
        const edited_file& file;
        const level_plan& plan;
        level_plan::cell cursor;
        const live_verdict::reading& reading;
        const solution_overlay& overlay;
        const line_prompt& prompt;
        const std::string& message;
        bool message_is_fault;
    };

    // The rows of the upper and the lower band while editing: the file, the idea, the verdict,
    // the last edit, a fault and a message above; the keys and the overlay's legend below.
    static constexpr int top_rows = 6;
    static constexpr int bottom_rows = 2;

    // The upper band while editing.
    static std::vector<text_bands::line> top(const editing& now);
    // The upper band during a play-test: its `status`, and `question` when leaving was asked.
    static std::vector<text_bands::line> playing(const std::vector<std::string>& status,
                                                 const std::string& question);
    // The lower band while editing: the overlay's legend when it is shown, then the keys most
    // used, or every key when `all_keys`.
    static std::vector<text_bands::line> bottom(const solution_overlay& overlay, bool all_keys);
};
