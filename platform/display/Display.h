#pragma once
// Whether the window system that the environment names can be reached. Qt's window platform ends the
// program with an abort when it cannot connect, so a program that can do without a window (a print
// from the command line) or that would rather say why it cannot start asks here first.
#include <string>

namespace ORBAX_Platform {

// True when the X server named by DISPLAY accepts a connection (its authorisation included), or the
// Wayland compositor named by WAYLAND_DISPLAY accepts one on its socket. An unset or empty variable
// names no display.
bool display_reachable();

// The X display's name as the environment gives it: empty when DISPLAY is unset or empty.
std::string display_name();

} // namespace ORBAX_Platform
