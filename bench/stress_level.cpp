#include "stress_level.h"

#include "level_format/level_plan.h"
#include "platform/whole_file.h"

bool write_stress_level(const std::string& path, std::string& why) {
    level_plan plan(64, 32);
    plan.start = {32, 16};
    plan.door = {30, 16};
    for (int y = 0; y < plan.height(); ++y) {
        for (int x = 0; x < plan.width(); ++x) {
            const bool open = (x == plan.start.x || x == plan.door.x) && y == plan.start.y;
            // Blocks scattered among the walls, so the two textures alternate along each row.
            plan.set(x, y, open ? 0 : (x * 7 + y * 3) % 5 < 2 ? 2 : 1);
        }
    }
    return whole_file::write(path, plan.file_text({}), why);
}
