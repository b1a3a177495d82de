// The process entry: start-up, the hand-over to the game flow, and the exit status.

#include <allegro.h>
#include <alleggl.h>
#include <malloc.h>

#include "platform/picture_formats.h"
#include "platform/platform.h"
#include "settings/game_state.h"
#include "app/game_flow.h"
#include "base/globals.h"
#include "platform/quit_request.h"
#include "base/tick_counters.h"

int main() {
    // Before anything else: a SIGTERM at any moment of start-up asks to quit.
    install_quit_request();
    // Mesa's software renderer allocates and frees a frame-sized buffer at every buffer swap.
    // With glibc's default the freed top of the heap goes back to the kernel each time and the
    // next frame faults it in again page by page, which costs more CPU than drawing the menu.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    log_file << "Program Started" << std::endl;
    game_state settings("config.cfg");
    picture_formats::register_all();
    log_file << "Init ran" << std::endl;
    if (something_is_really_wrong) {
        // Without Allegro there is no box to show; game_state has said why on stderr.
        if (system_driver) {
            platform::show_message("Init error");
        }
        return -1;
    }
    log_file << "Something_is_really_wrong was false" << std::endl;
    log_file << "Installing timers" << std::endl;
    glAlphaFunc(GL_GREATER, 0.5f);
    install_tick_timers();
    log_file << "Timers installed" << std::endl;

    game_flow flow(settings.get_frame_limit(), settings.get_level_count(),
                   settings.get_keep_progress() != 0, settings.get_camera_distance());
    flow.run();
    return 0;
}
END_OF_MAIN()
