#pragma once
// Whether a window manager looks after the application's windows.

namespace ORBAX_Platform {

// True when the application runs on an X server where no window manager runs: nothing there
// maximises a window or puts a frame round it. Call it once the QGuiApplication exists.
bool x_server_without_window_manager();

} // namespace ORBAX_Platform
