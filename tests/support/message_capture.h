#pragma once
// Records every message box shown while it lives, instead of showing it.

#include <string>
#include <vector>

class message_capture {
  public:
    message_capture();
    // Message boxes go back to the screen.
    ~message_capture();
    message_capture(const message_capture&) = delete;
    message_capture& operator=(const message_capture&) = delete;

    // The texts shown so far, oldest first.
    const std::vector<std::string>& shown() const;
    // Forget the texts shown so far.
    void clear();
};
