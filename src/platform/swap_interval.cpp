/*
 * Sets the swap interval for the display and drawable current in the calling thread, so a context
 * must be made current first. Each extension is used only if the display lists it and its function
 * resolves; otherwise the next is tried.
 */
#include "platform/swap_interval.h"

#include <GL/glx.h>

#include <cstring>

namespace swap_interval {
namespace {

// Whether `name` is a whole word of the space-separated `extensions`.
bool offers(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length) {
        // GLX_EXT_swap_control inside GLX_EXT_swap_control_tear is followed by '_', so it does not
        // count and the search goes on after it.
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

template <typename Function>
Function look_up(const char* name) {
    // A non-null pointer does not prove the driver supports the function, so callers check
    // offers() first.
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

const char* request(int interval) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) {
        return nullptr;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions) {
        return nullptr;
    }
    using ext_function = void (*)(Display*, GLXDrawable, int);
    using mesa_function = int (*)(unsigned);
    using sgi_function = int (*)(int);
    if (offers(extensions, "GLX_EXT_swap_control")) {
        if (auto set = look_up<ext_function>("glXSwapIntervalEXT")) {
            set(display, drawable, interval);
            // The EXT function returns nothing, so a refused interval goes unnoticed here.
            return "GLX_EXT_swap_control";
        }
    }
    if (offers(extensions, "GLX_MESA_swap_control")) {
        if (auto set = look_up<mesa_function>("glXSwapIntervalMESA")) {
            // Non-zero is an error code: fall through to SGI.
            if (set(static_cast<unsigned>(interval)) == 0) {
                return "GLX_MESA_swap_control";
            }
        }
    }
    if (offers(extensions, "GLX_SGI_swap_control")) {
        if (auto set = look_up<sgi_function>("glXSwapIntervalSGI")) {
            if (set(interval) == 0) {
                return "GLX_SGI_swap_control";
            }
        }
    }
    // Also reached when the MESA or SGI function refused the interval.
    return nullptr;
}

}  // namespace swap_interval
