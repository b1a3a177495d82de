#pragma once
// A request from outside the game to end it: the window's close button, or SIGINT or SIGTERM.
// The callbacks only raise a flag; the game flow looks at it where it polls the keys and ends
// the game as "Quit" does.

// Route the first SIGINT or SIGTERM to the flag, and the close button too once Allegro runs.
// The first instruction of a program calls it, and the start-up calls it again right after
// Allegro has put its own handlers in place, so that no moment of start-up is left to them. A
// second signal removes the program's temporary files and ends it, so one that no longer
// responds can still be stopped.
void install_quit_request();
// Whether the game has been asked to end.
bool quit_requested();
