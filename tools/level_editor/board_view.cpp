/*
 * Keeps a drawable level in step with a plan, textured when every picture is on disk. The
 * constructor settles that once, by whether it sets a scratch path; fresh() then passes the plan
 * through that file to load it, and show() reuses the last level, rewriting only its cells, while
 * size, start and door stay the same.
 */
#include "level_editor/board_view.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "level/cell_kinds.h"
#include "level/level2.h"
#include "platform/whole_file.h"

board_view::board_view() {
    for (const cell_kind& kind : cell_kinds) {
        if (kind.picture && !std::filesystem::is_regular_file(kind.picture)) {
            return;
        }
    }
    if (!std::filesystem::is_regular_file(level2::door_picture)) {
        return;
    }
    char name[] = "/tmp/heftman-edit-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return;
    }
    close(fd);
    scratch = name;
}

board_view::~board_view() {
    if (!scratch.empty()) {
        std::remove(scratch.c_str());
    }
}

made_level board_view::fresh(const level_plan& plan) {
    std::string why;
    if (!scratch.empty() && whole_file::write(scratch, plan.file_text({}), why)) {
        made_level loaded(new level2(scratch.c_str()));
        if (loaded->has_grid()) {
            return loaded;
        }
    }
    // Reached without textures, and also when the scratch file cannot be written or loads without
    // a grid.
    return plan.make();
}

level2& board_view::show(const level_plan& plan) {
    const bool same_frame = shown && shown->width() == plan.width() &&
                            shown->height() == plan.height() && shown->start == plan.start &&
                            shown->door == plan.door;
    if (!same_frame || !level) {
        level = fresh(plan);
    } else {
        for (int y = 0; y < plan.height(); ++y) {
            for (int x = 0; x < plan.width(); ++x) {
                level->set_cord(x, y, plan.at(x, y));
            }
        }
    }
    shown = plan;
    return *level;
}
