#pragma once
// One run of the built heftman program for a game test: a fresh working directory with the files
// the test gives, a private X server, a stand-in xmessage that records every message box, and
// bounded waits on what the program does. The program is killed when the run is destroyed.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_picture.h"
#include "support/test_folder.h"
#include "support/xvfb_server.h"

// How many of `lines` read `text` exactly.
int count_lines(const std::vector<std::string>& lines, const std::string& text);

class game_run {
  public:
    using duration = std::chrono::milliseconds;
    // Long enough for a start-up with software OpenGL on a busy machine.
    static constexpr duration default_timeout{30000};

    // How the process ended: exit status, or the signal that ended it.
    struct ending {
        bool signalled = false;
        int status = 0;  // exit status 0..255, or the signal number when signalled
    };

    // A run on its own X server, started when the program is.
    game_run();
    // A run on `server`, which must outlive it.
    explicit game_run(xvfb_server& server);
    // Kills the program (and anything it started) if it still runs; removes the working
    // directory unless the test has failed, so it can be looked at.
    ~game_run();
    game_run(const game_run&) = delete;
    game_run& operator=(const game_run&) = delete;

    // The program's working directory.
    const std::string& dir() const { return work_dir; }
    // Write `content` to `name` under the working directory, making folders as needed.
    void write_file(const std::string& name, const std::string& content);
    // Copy `name` (a file or a folder) from the repository's data/ into the working directory.
    void copy_data(const std::string& name);
    // Copy every file the game reads from the repository's data/ (a log.txt left there is none).
    void copy_all_data();

    // Leave every message box open, as a player who has not answered it yet, until the run
    // ends; the box is still recorded. Call before start().
    void hold_message_boxes();

    // Launch heftman in the working directory; with `with_display` false DISPLAY and
    // WAYLAND_DISPLAY are unset and no X server is started. Fails the test if it cannot start.
    void start(bool with_display = true);
    // Launch `program` (an installed heftman, say) the same way, with a display unless
    // `with_display` is false, and with the variables of `environment` set, or removed where the
    // value is null. `arguments` follow the program's name.
    using variables = std::vector<std::pair<std::string, const char*>>;
    void start_program(const std::string& program, const variables& environment,
                       const std::vector<std::string>& arguments = {}, bool with_display = true);

    // Poll `condition` until it holds or `timeout` passes; stops early once the program has
    // ended and the condition still fails. Returns whether it held.
    bool wait_until(const std::function<bool()>& condition, duration timeout = default_timeout);
    // Wait until "log.txt" holds the line `text` exactly.
    bool wait_for_log_line(const std::string& text, duration timeout = default_timeout);
    // The lines of "log.txt" as they stand.
    std::vector<std::string> log_lines() const;
    // How many lines of "log.txt" read `text` exactly.
    int log_count(const std::string& text) const;
    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> messages() const;
    // Everything the program wrote to stdout and to stderr so far.
    std::string output() const;
    std::string errors() const;

    // Wait for the program to end; empty if it still runs after `timeout`.
    std::optional<ending> wait_for_exit(duration timeout = default_timeout);
    bool running();
    // Press Esc up to `attempts` times, each time giving the game two seconds to end (Esc leaves a
    // level for the menu, Esc in the menu quits), then wait for the exit.
    std::optional<ending> escape_until_exit(duration hold, int attempts);
    // Press `keysym`, held for `hold`, until `effect` shows, giving each press `wait` to show
    // it; at most `attempts` presses. A press can go unseen on a busy machine, and pressing again
    // too soon would take a seen press twice. False if it never showed or no key could be sent.
    bool press_until(const std::string& keysym, duration hold, const std::function<bool()>& effect,
                     int attempts, duration wait);
    // The program's process id, -1 before the start.
    pid_t process_id() const { return pid; }

    // The program's window, waited for; 0 if none appears in time or the program has ended.
    unsigned long window(duration timeout = default_timeout);
    // Focus the window and press the X key `keysym` ("Escape", "Return", "Left"...), holding it
    // for `hold`: the length of a press is part of the input the game sees. False if the key
    // could not be sent (no window).
    bool key(const std::string& keysym, duration hold = duration{25});
    // Press `keysyms` one after another, each held for `hold` and then released for `gap`, in
    // one run of xdotool, so the pacing does not wait on a program start per key. False if the
    // keys could not be sent.
    bool key_sequence(const std::vector<std::string>& keysyms, duration hold, duration gap);
    // Move the pointer to (x, y) in the window and click mouse button `button` (1 left, 3
    // right); false if there is no window.
    bool click(int x, int y, int button);
    // The two halves of a click: the pointer moved to (x, y) and `button` pressed there; then
    // released wherever the pointer is. False if there is no window.
    bool press(int x, int y, int button);
    bool release(int button);
    // Click the window's close button, as a window manager passes the click on; false if there
    // is no window.
    bool close_window();
    // Send `signal_number` to the program; false if it is not running.
    bool send_signal(int signal_number);
    // Save an image of the whole screen to `path`; false if it could not be taken.
    bool screenshot(const std::string& path);
    // The whole screen as it is now; a picture of no pixels if it could not be taken.
    screen_picture picture();

  private:
    void launch(const std::string& program, bool with_display, const variables& environment,
                const std::vector<std::string>& arguments = {});
    // Run an X client on our display and wait for it, at most `timeout`; its exit status, or
    // -1 if it could not run or was stopped for taking too long.
    int run_x_client(std::vector<std::string> args, std::string* out = nullptr,
                     duration timeout = duration{10000});
    std::string read_file(const std::string& name) const;
    // The stand-in for xmessage, under bin/ on the program's PATH.
    void write_recorder(bool held);

    test_folder folder;    // everything of this run
    std::string root;      // its path
    std::string work_dir;  // root + "/work", the program's working directory
    std::unique_ptr<xvfb_server> own_server;
    xvfb_server* server = nullptr;
    pid_t pid = -1;
    std::optional<ending> end;
    unsigned long window_id = 0;
};
