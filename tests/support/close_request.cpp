/*
 * Speaks to the X server over a short-lived connection of its own: it builds the WM_PROTOCOLS
 * client message and sends it straight to the given window.
 */
#include "support/close_request.h"

#include <X11/Xlib.h>

bool send_close_request(const std::string& display_name, unsigned long window) {
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display) {
        return false;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // XSendEvent only queues the request, so wait here until the server has processed it.
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}
