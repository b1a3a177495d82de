#pragma once
// A private X server for one test: Xvfb on a free display number, stopped on destruction.

#include <string>
#include <sys/types.h>

class xvfb_server {
  public:
    // Start Xvfb at `width` x `height` x 24 and wait until it is ready; fails the test if not.
    explicit xvfb_server(int width = 1024, int height = 768);
    ~xvfb_server();
    xvfb_server(const xvfb_server&) = delete;
    xvfb_server& operator=(const xvfb_server&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return name; }
    bool running() const { return !name.empty(); }

  private:
    pid_t pid = -1;
    std::string name;
};
