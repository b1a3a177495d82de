#include "platform/quit_request.h"

#include <allegro.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <initializer_list>

#include "platform/temporary_paths.h"

namespace {

// Raised from a signal handler or from Allegro's window thread: it must be lock-free.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void on_close_button() {
    requested.store(true);
}

void on_signal(int signal_number) {
    requested.store(true);
    temporary_paths::remove_on(signal_number);
}

}  // namespace

void install_quit_request() {
    if (system_driver) {
        set_close_button_callback(on_close_button);
    }
    // Replaces Allegro's own handlers, which shut Allegro down inside the signal handler and
    // end in an abort or a hang.
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal_number : {SIGINT, SIGTERM}) {
        if (requested.load()) {
            // Asked once already, before Allegro took the signal over: the next one ends it.
            temporary_paths::remove_on(signal_number);
        } else {
            sigaction(signal_number, &action, nullptr);
        }
    }
}

int install_keeping_quit_request(const std::function<int()>& install) {
    sigset_t stop_signals;
    sigset_t before;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, &before);
    const int result = install();
    install_quit_request();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

bool quit_requested() {
    return requested.load();
}
