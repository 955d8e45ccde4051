#include "platform/display/DisplayProbe.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <xcb/xcb.h>

#include <QLibraryInfo>

#include "platform/FileDescriptor.h"

namespace ORBAX_Platform {

namespace {

using Clock = std::chrono::steady_clock;

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Whether one of the folders that Qt looks for its platform plugins in holds a Wayland platform: the
// environment's folders, Qt's own and the program's.
bool waylandPlatformInstalled()
{
    std::vector<std::filesystem::path> folders;
    if (const std::string given = variable("QT_QPA_PLATFORM_PLUGIN_PATH"); !given.empty())
        folders.emplace_back(given);
    const std::string pluginPath = variable("QT_PLUGIN_PATH");
    for (std::size_t start = 0; start <= pluginPath.size();) {
        const std::size_t end = std::min(pluginPath.find(':', start), pluginPath.size());
        if (end > start)
            folders.push_back(std::filesystem::path(pluginPath.substr(start, end - start)) / "platforms");
        start = end + 1;
    }
    folders.push_back(std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms");
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path() / "platforms");
    for (const std::filesystem::path& folder : folders) {
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name.rfind("libqwayland", 0) == 0 && name.compare(name.size() - 3, 3, ".so") == 0)
                return true;
        }
        error.clear();
    }
    return false;
}

// Whether the compositor at the socket answers within the time limit: a wl_display.sync request
// (object 1, request 0, the new callback 2) is answered with the callback's "done" event.
bool waylandAnswers(const std::string& socketName, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketName.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A local socket connects at once or not at all: a full backlog is a compositor that does not answer.
    if (!socket.valid() || ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    if (::send(socket.get(), sync, sizeof(sync), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(sync)))
        return false;
    std::vector<unsigned char> received;
    for (;;) {
        // Each message begins with its object and its size in the upper half of the second word.
        while (received.size() >= 8) {
            std::uint32_t header[2];
            std::memcpy(header, received.data(), sizeof(header));
            const std::size_t size = header[1] >> 16;
            if (size < 8)
                return false;
            if (header[0] == 2)
                return true;
            if (received.size() < size)
                break;
            received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(size));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{socket.get(), POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0)
            return false;
        unsigned char buffer[512];
        const ssize_t count = ::recv(socket.get(), buffer, sizeof(buffer), 0);
        if (count <= 0)
            return false;
        received.insert(received.end(), buffer, buffer + count);
    }
}

bool waylandReachable(std::chrono::milliseconds limit)
{
    std::string socketName = variable("WAYLAND_DISPLAY");
    if (socketName.empty() || !waylandPlatformInstalled())
        return false;
    // A relative name lies in the user's runtime folder.
    if (socketName.front() != '/') {
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        socketName = runtime + "/" + socketName;
    }
    return waylandAnswers(socketName, Clock::now() + limit);
}

} // namespace

// The X library's connect waits for the server's answer without a limit, so it runs on a thread of
// its own. Whichever side is last, the prober giving up or the thread ending, lets the connection go;
// a thread still waiting on a dead server does not keep the process from ending.
struct DisplayProbe::XAttempt {
    std::mutex mutex;
    std::condition_variable answered;
    bool finished = false;
    bool abandoned = false;
    xcb_connection_t* connection = nullptr;

    // Keeps the connection when the server accepted it and has the screen the name asks for (Qt ends
    // the program for a screen it lacks, ":0.1" where only ":0.0" is), or lets it go.
    void take(xcb_connection_t* made, int screen)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (made && xcb_connection_has_error(made) == 0 && !abandoned && screen >= 0 &&
            screen < xcb_setup_roots_length(xcb_get_setup(made))) {
            connection = made;
            made = nullptr;
        }
        finished = true;
        answered.notify_all();
        lock.unlock();
        if (made)
            xcb_disconnect(made);
    }
};

DisplayProbe::DisplayProbe(std::chrono::milliseconds limit)
{
    // An empty name would make the library look for a default of its own.
    const std::string name = display_name();
    if (!name.empty()) {
        m_x = std::make_shared<XAttempt>();
        auto ask = [attempt = m_x, name] {
            int screen = 0;
            xcb_connection_t* made = xcb_connect(name.c_str(), &screen);
            attempt->take(made, screen);
        };
        try {
            std::thread(ask).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the server is asked here, without the limit.
            ask();
        }
        std::unique_lock<std::mutex> lock(m_x->mutex);
        m_x->answered.wait_for(lock, limit, [this] { return m_x->finished; });
        if (m_x->connection)
            m_found = DisplayServer::X;
        m_x->abandoned = !m_x->finished;
    }
    if (m_found == DisplayServer::None && waylandReachable(limit))
        m_found = DisplayServer::Wayland;
}

DisplayProbe::~DisplayProbe() { release(); }

void DisplayProbe::release()
{
    if (!m_x)
        return;
    std::lock_guard<std::mutex> lock(m_x->mutex);
    m_x->abandoned = true;
    if (m_x->connection)
        xcb_disconnect(m_x->connection);
    m_x->connection = nullptr;
}

std::string display_name() { return variable("DISPLAY"); }

} // namespace ORBAX_Platform
