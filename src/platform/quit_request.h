#pragma once
// A request from outside the game to end it: the window's close button, or SIGINT or SIGTERM.
// The callbacks only raise a flag; the game flow looks at it where it polls the keys and ends
// the game as "Quit" does.

#include <functional>

// Route the first SIGINT or SIGTERM to the flag, and the close button too once Allegro runs.
// The first instruction of a program calls it, so that no moment of start-up is left without.
// A second signal removes the program's temporary files and ends it, so one that no longer
// responds can still be stopped.
void install_quit_request();
// Run `install` (Allegro's installation, which puts in handlers of SIGINT and SIGTERM that shut
// Allegro down inside the handler and abort) with the two signals held back, then route them to
// the flag again: one that came meanwhile is taken as a request to quit. What `install` gave.
int install_keeping_quit_request(const std::function<int()>& install);
// Whether the game has been asked to end.
bool quit_requested();
