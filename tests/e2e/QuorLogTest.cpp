// No display reached: a print runs windowless, the rest says why. A lone X server serves a print whole.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "tests/support/TestSupport.h"

namespace {

// A hung server: its backlog takes connections, nothing answers. A name that begins with a zero byte
// is abstract, where the X library looks first.
ORBAX_Platform::FileDescriptor silentSocket(const std::string& name)
{
    ORBAX_Platform::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{AF_UNIX, {}};
    std::memcpy(address.sun_path, name.data(), name.size());
    if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), offsetof(sockaddr_un, sun_path) + name.size()) ||
        ::listen(socket.get(), 8))
        socket.reset();
    return socket;
}

// An Xvfb that ends when its last client leaves; it writes its number once it takes connections.
pid_t loneServer(std::string& display)
{
    int ready[2];
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::pipe(ready) != 0)
        return -1;
    const pid_t server = ::fork();
    if (server == 0) {
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", std::to_string(ready[1]).c_str(), "-terminate", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char written[16] = {};
    display = ::read(ready[0], written, sizeof(written) - 1) > 0 ? ":" + std::to_string(std::atoi(written)) : "";
    ::close(ready[0]);
    return server;
}

} // namespace

TEST(QuorLog, WithoutAReachableDisplayNothingAbortsOrWaits)
{
    QuorTest::TempDir dir; // a profile whose CSV options name the schema: the print asks nothing
    std::filesystem::create_directories(dir / "ORBAX");
    QuorTest::write_file(dir / "ORBAX/QUOR_Log 3.0.conf", "[CSVOptions]\nSchema=Coal\n");
    const std::string hole = QuorTest::data_file("document/west_bore.csv").string();
    QuorTest::write_file(dir / "lsan", "leak:libdbus-1.so\n"); // on X, the bus library frees only at its shutdown
    auto quorLog = [&](const std::vector<std::string>& environment, std::vector<std::string> args) {
        args.insert(args.begin(), {QuorTest::program_path("Quor_Log"),
                                   "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string()});
        args.insert(args.begin(), environment.begin(), environment.end());
        args.insert(args.begin(),
                    {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME=" + dir.path().string(),
                     "LSAN_OPTIONS=suppressions=" + (dir / "lsan").string()});
        const QuorTest::RunResult result = QuorTest::run_program("/usr/bin/env", args);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        return result.err;
    };
    // An X server and a Wayland compositor that never answer, with and without a platform for Wayland.
    ORBAX_Platform::FileDescriptor xSocket;
    int hung = 7100 + ::getpid() % 50;
    while (!(xSocket = silentSocket(std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(hung))).valid())
        ++hung;
    const ORBAX_Platform::FileDescriptor wayland = silentSocket((dir / "wayland-0").string());
    QuorTest::write_file(dir / "libqwayland-generic.so", "");
    const std::string compositor = "WAYLAND_DISPLAY=" + (dir / "wayland-0").string();
    const std::vector<std::vector<std::string>> unreachable = {
        {"DISPLAY="},
        {"DISPLAY=:987"},
        {"DISPLAY=:" + std::to_string(hung)},
        {"DISPLAY=", compositor},
        {"DISPLAY=", compositor, "QT_QPA_PLATFORM_PLUGIN_PATH=" + dir.path().string()}};
    for (const std::vector<std::string>& environment : unreachable) {
        EXPECT_NE(quorLog(environment, {"-pt", hole, "Nowhere"}).find("(There is no printer named \"Nowhere\".)\n"),
                  std::string::npos);
        EXPECT_EQ(quorLog(environment, {"-p"}),
                  "No file is named: -p takes the borehole file to print, -pt the file and then "
                  "the printer.\nUsage: Quor_Log [-dev] [-c:path/to/QuorLogConfig.txt] [borehole | "
                  "-p borehole | -pt borehole printer]\n");
        EXPECT_EQ(quorLog(environment, {hole}), "Quor_Log cannot reach a display (DISPLAY is \"" +
                                                    environment.front().substr(8) +
                                                    "\") and needs one to show its window.\n");
    }
    std::string lone;
    if (const pid_t server = loneServer(lone); server > 0) {
        EXPECT_FALSE(lone.empty());
        EXPECT_NE(quorLog({"DISPLAY=" + lone}, {"-pt", hole, "Nowhere"}).find("no printer named"), std::string::npos);
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
}
