// The cube's texture name handling and its log line, without a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/cube.h"
#include "support/log_capture.h"
#include "support/message_capture.h"

namespace {

TEST(cube, failed_upload_shows_message_and_holds_no_texture) {
    message_capture messages;
    cube shape;
    // The cast picks the bitmap overload of set_texture; the other one takes a texture name as an
    // int.
    shape.set_texture(static_cast<BITMAP*>(nullptr));
    EXPECT_EQ(shape.get_texture(), 0u);
    EXPECT_EQ(messages.shown(),
              std::vector<std::string>{"OpenGL texture not uploaded, thats not good!"});
}

TEST(cube, destructor_logs_with_or_without_texture) {
    log_capture log;
    {
        cube bare;
        cube textured;
        // Adopts the number 3 as a name without uploading anything, so no window is needed. Both
        // cubes end with this scope, hence two lines.
        textured.set_texture(3);
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Cube deconstuctor", "Cube deconstuctor"}));
}

}  // namespace
