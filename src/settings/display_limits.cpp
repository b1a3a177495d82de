#include "settings/display_limits.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {

// The X protocol carries a window's width and height in 16 bits; Xlib cuts a larger value down
// to its low 16 bits without a word, and the window made is not the one asked for.
constexpr int x_max_size = 65535;
// Not in the OpenGL 1.1 headers; an implementation without framebuffer objects rejects the
// query and the viewport's bound stands alone.
constexpr GLenum max_renderbuffer_size = 0x84E8;

// Shrink `limit` to `value` when the implementation gave one.
void bound(int* limit, GLint value) {
    if (value > 0) {
        *limit = std::min(*limit, static_cast<int>(value));
    }
}

// The largest viewport and renderbuffer of the OpenGL implementation on the display named by
// DISPLAY, through a context on a window of one pixel; 0 x 0 when it cannot be asked. Making a
// context loads the driver, a second's work with a software renderer, so it is asked only for a
// window that does not fit on the desktop.
void ask_opengl(int* max_width, int* max_height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual) {
        const Window root = RootWindow(display, visual->screen);
        XSetWindowAttributes window_attributes = {};
        window_attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        const Window window =
            XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                          CWColormap | CWBorderPixel, &window_attributes);
        GLXContext context = glXCreateContext(display, visual, nullptr, True);
        if (context && glXMakeCurrent(display, window, context)) {
            GLint viewport[2] = {0, 0};
            glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
            GLint renderbuffer = 0;
            glGetIntegerv(max_renderbuffer_size, &renderbuffer);
            while (glGetError() != GL_NO_ERROR) {
            }
            *max_width = *max_height = x_max_size;
            bound(max_width, viewport[0]);
            bound(max_height, viewport[1]);
            bound(max_width, renderbuffer);
            bound(max_height, renderbuffer);
            glXMakeCurrent(display, None, nullptr);
        }
        if (context) {
            glXDestroyContext(display, context);
        }
        XDestroyWindow(display, window);
        XFreeColormap(display, window_attributes.colormap);
        XFree(visual);
    }
    XCloseDisplay(display);
}

}  // namespace

display_limits::display_limits(int width, int height)
    : desktop_width(width), desktop_height(height) {}

std::string display_limits::refusal(int width, int height) const {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width > x_max_size || height > x_max_size) {
        return size + " is larger than an X window can be, " + std::to_string(x_max_size) + " x " +
               std::to_string(x_max_size);
    }
    if (width <= desktop_width && height <= desktop_height) {
        return "";
    }
    int max_width = 0;
    int max_height = 0;
    ask_opengl(&max_width, &max_height);
    if (max_width > 0 && (width > max_width || height > max_height)) {
        return size + " is larger than the OpenGL driver can draw, " + std::to_string(max_width) +
               " x " + std::to_string(max_height);
    }
    return "";
}
