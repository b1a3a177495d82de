#pragma once
// The request a window manager sends when the user clicks a window's close button. The test
// server runs no window manager, so the tests send it themselves.

#include <string>

// Send WM_DELETE_WINDOW through WM_PROTOCOLS to `window` on the X display `display`; false if
// the display cannot be opened or the event not sent.
bool send_close_request(const std::string& display, unsigned long window);
