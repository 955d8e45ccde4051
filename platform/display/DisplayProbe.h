#pragma once
// Whether the window system that the environment names can be reached. Qt's window platform ends the
// program with an abort when it cannot connect, so a program that can do without a window (a print
// from the command line) or that would rather say why it cannot start asks here first.
#include <chrono>
#include <memory>
#include <string>

namespace ORBAX_Platform {

// What a probe found: an X server, a Wayland compositor that this Qt has a platform for, or none.
enum class DisplayServer { None, X, Wayland };

// Looks once for the X server named by DISPLAY, then for the Wayland compositor named by
// WAYLAND_DISPLAY; an unset or empty variable names none. A server that has not answered within the
// time limit (a hung server, a dead forwarded display) counts as none, and so does a compositor that
// Qt has no platform plugin for.
//
// An X server found stays connected until release() or the probe's end: an X server that no other
// program uses resets when its last client leaves, and a connection that Qt makes in that moment
// fails with an abort. Let it go once Qt holds its own connection.
class DisplayProbe {
public:
    static constexpr std::chrono::milliseconds DefaultLimit{3000};

    explicit DisplayProbe(std::chrono::milliseconds limit = DefaultLimit);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    DisplayServer found() const { return m_found; }
    void release();

private:
    struct XAttempt;
    std::shared_ptr<XAttempt> m_x;
    DisplayServer m_found = DisplayServer::None;
};

// The X display's name as the environment gives it: empty when DISPLAY is unset or empty.
std::string display_name();

} // namespace ORBAX_Platform
