#pragma once
// The temporary files and folders that the programs write before they rename them into place:
// short names of their own in the target's folder, removed when SIGINT, SIGTERM or SIGHUP ends
// the program part-way, and cleared later when a killed program (SIGKILL, a power cut) left them.
//
// A name is ".heftman-PID-XXXXXX": the writer's process id tells a temporary still being written
// from one whose writer is gone, and it stays short, so a target of the longest name the system
// allows still gets one.

#include <string>

class temporary_paths {
  public:
    // Make a new file, opened for writing, in `folder` with the mode a new file gets (0666 less
    // the umask and what a default ACL takes away). Its path in `made` and the descriptor in
    // `fd`, and held (below); false with errno set when none can be made.
    static bool make_file(const std::string& folder, std::string& made, int& fd);
    // The same for a folder, made 0777 less the umask.
    static bool make_folder(const std::string& folder, std::string& made);

    // Until release(), `path` goes, with all in it, when one of the signals above ends the
    // program. At most a few are held at once; one more is left to the clearing below.
    static void hold(const std::string& path);
    static void release(const std::string& path);

    // Remove from `folder` the temporaries whose writer is no longer running.
    static void clear_stale(const std::string& folder);

    // Make `signal_number` remove what is held and then end the program as its default action
    // does. Safe to call from a signal handler.
    static void remove_on(int signal_number);
    // remove_on() for SIGINT, SIGTERM and SIGHUP: for a program that has nothing else to do when
    // it is asked to stop.
    static void remove_on_stop_signals();
};
