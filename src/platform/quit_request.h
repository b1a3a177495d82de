#pragma once
// A request from outside the game to end it: the window's close button, or SIGINT or SIGTERM.
// The callbacks only raise a flag; the game flow looks at it where it polls the keys and ends
// the game as "Quit" does.

// Route the close button and the first SIGINT or SIGTERM to the flag. The signal's default
// action comes back with it, so a second one still ends a game that no longer responds.
void install_quit_request();
// Whether the game has been asked to end.
bool quit_requested();
