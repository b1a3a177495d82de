#pragma once
// The temporary files and folders that the programs write before they rename them into place:
// short names of their own in the target's folder, removed when SIGINT, SIGTERM or SIGHUP ends
// the program part-way, and cleared later when a killed program (SIGKILL, a power cut) left them.
//
// A name is ".heftman-PID-XXXXXX", short, so a target of the longest name the system allows still
// gets one. A temporary is live while its writer holds a lock on it (on a folder's mark, the file
// `folder_mark` the folder is given before anything else), which the system gives up when the
// writer ends however it ends: a process number alone means nothing to a writer in another PID
// namespace or on another machine sharing the folder. Only files of exactly that name and
// folders of that name that hold the mark are ever cleared.

#include <string>

class temporary_paths {
  public:
    // The file in each temporary folder that marks it as one, and is locked while it is live.
    static constexpr const char* folder_mark = ".heftman-temporary";

    // Make a new file, opened for writing, in `folder` with the mode a new file gets (0666 less
    // the umask and what a default ACL takes away). Its path in `made` and the descriptor in
    // `fd`, and held (below); false with errno set when none can be made.
    static bool make_file(const std::string& folder, std::string& made, int& fd);
    // The same for a folder, made 0777 less the umask, holding its mark; unmark() it before it is
    // renamed into place.
    static bool make_folder(const std::string& folder, std::string& made);
    // Remove the mark from the temporary folder `made`, which stays live until release().
    static void unmark(const std::string& made);

    // Until release(), `path` is live (locked, when it is a file or a marked folder) and goes,
    // with all in it, when one of the signals above ends the program. At most a few go on a
    // signal; one more is left to the clearing below.
    static void hold(const std::string& path);
    static void release(const std::string& path);

    // Remove from `folder` the temporaries that no running writer holds.
    static void clear_stale(const std::string& folder);

    // Make `signal_number` remove what is held and then end the program as its default action
    // does. Safe to call from a signal handler.
    static void remove_on(int signal_number);
    // remove_on() for SIGINT, SIGTERM and SIGHUP: for a program that has nothing else to do when
    // it is asked to stop.
    static void remove_on_stop_signals();
};
