#pragma once
// The driver's swap interval: showing each frame at the screen's refresh, where one of GLX's
// swap-control extensions offers it. Looked up only when asked for.

namespace swap_interval {

// Ask the current GLX context to show frames `interval` refreshes apart, through the first of
// GLX_EXT_swap_control, GLX_MESA_swap_control and GLX_SGI_swap_control that the display offers;
// the name of the one used, or null when none is offered or there is no current context.
const char* request(int interval);

}  // namespace swap_interval
