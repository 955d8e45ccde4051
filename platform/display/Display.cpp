/*
 * Checks whether a window system named in the environment accepts a connection. It tries an X
 * server through the XCB library first, then a Wayland compositor through a plain connect on its
 * local socket, which counts as success on connection alone, without any protocol exchange.
 */
#include "platform/display/Display.h"

#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include "platform/FileDescriptor.h"

namespace ORBAX_Platform {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool xServerReachable()
{
    // An empty name would make the library look for a default of its own.
    if (display_name().empty())
        return false;
    // With a null name XCB reads DISPLAY itself. Only the error state of the result decides, and
    // the connection is closed at once.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

bool waylandReachable()
{
    std::string socketName = variable("WAYLAND_DISPLAY");
    if (socketName.empty())
        return false;
    // A relative name lies in the user's runtime folder.
    if (socketName.front() != '/') {
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        socketName = runtime + "/" + socketName;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit in sun_path, so a longer path is treated as
    // unreachable.
    if (socketName.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return false;
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

} // namespace

std::string display_name() { return variable("DISPLAY"); }

bool display_reachable() { return xServerReachable() || waylandReachable(); }

} // namespace ORBAX_Platform
