// Where no display can be reached, a print runs windowless and the rest says why: nothing aborts or
// waits for ever. A lone X server, which resets when its last client leaves, serves a print whole.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "tests/support/TestSupport.h"

namespace {

// A socket that takes connections into its backlog and never answers, as a hung server. A name that
// begins with a zero byte is abstract, as the X library looks first.
ORBAX_Platform::FileDescriptor silentSocket(const std::string& name)
{
    ORBAX_Platform::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), offsetof(sockaddr_un, sun_path) + name.size()) ||
        ::listen(socket.get(), 8))
        socket.reset();
    return socket;
}

// An Xvfb that ends when its last client leaves, on the first free display from `number` on; it
// writes its number to the pipe once it takes connections.
pid_t loneServer(int number, std::string& display)
{
    for (; number < 7300 && display.empty(); ++number) {
        int ready[2];
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) || ::pipe(ready) != 0)
            continue;
        const pid_t server = ::fork();
        if (server == 0) {
            ::close(ready[0]);
            ::dup2(::open("/dev/null", O_WRONLY), 2);
            ::execl("/usr/bin/Xvfb", "Xvfb", (":" + std::to_string(number)).c_str(), "-displayfd",
                    std::to_string(ready[1]).c_str(), "-terminate", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        char written[16] = {};
        if (::read(ready[0], written, sizeof(written) - 1) > 0)
            display = ":" + std::to_string(std::atoi(written));
        ::close(ready[0]);
        if (!display.empty())
            return server;
        ::waitpid(server, nullptr, 0);
    }
    return -1;
}

} // namespace

TEST(QuorLog, WithoutAReachableDisplayNothingAbortsOrWaits)
{
    QuorTest::TempDir dir; // a profile whose CSV options name the schema: the print asks nothing
    std::filesystem::create_directories(dir / "ORBAX");
    QuorTest::write_file(dir / "ORBAX/QUOR_Log 3.0.conf", "[CSVOptions]\nSchema=Coal\n");
    const std::string hole = QuorTest::data_file("document/west_bore.csv").string();
    auto quorLog = [&](const std::vector<std::string>& environment, std::vector<std::string> args) {
        args.insert(args.begin(), {QuorTest::program_path("Quor_Log"),
                                   "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string()});
        args.insert(args.begin(), environment.begin(), environment.end());
        args.insert(args.begin(),
                    {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME=" + dir.path().string()});
        const QuorTest::RunResult result = QuorTest::run_program("/usr/bin/env", args);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        return result.err;
    };
    // An X server and a Wayland compositor that never answer, with and without a platform for Wayland.
    std::string hung;
    ORBAX_Platform::FileDescriptor xSocket;
    for (int number = 7100 + ::getpid() % 50; !xSocket.valid() && number < 7200; ++number)
        if ((xSocket = silentSocket(std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(number))).valid())
            hung = ":" + std::to_string(number);
    ASSERT_FALSE(hung.empty());
    const ORBAX_Platform::FileDescriptor wayland = silentSocket((dir / "wayland-0").string());
    std::filesystem::create_directories(dir / "platforms");
    QuorTest::write_file(dir / "platforms/libqwayland-generic.so", "");
    const std::string compositor = "WAYLAND_DISPLAY=" + (dir / "wayland-0").string();
    const std::vector<std::vector<std::string>> unreachable = {
        {"DISPLAY="},
        {"DISPLAY=:987"},
        {"DISPLAY=" + hung},
        {"DISPLAY=", compositor},
        {"DISPLAY=", compositor, "QT_QPA_PLATFORM_PLUGIN_PATH=" + (dir / "platforms").string()}};
    std::vector<std::future<void>> runs;
    for (const std::vector<std::string>& environment : unreachable)
        runs.push_back(std::async(std::launch::async, [&, environment] {
            const std::string display = environment.front().substr(8);
            EXPECT_NE(quorLog(environment, {"-pt", hole, "Nowhere"}).find("(There is no printer named \"Nowhere\".)\n"),
                      std::string::npos);
            EXPECT_EQ(quorLog(environment, {"-p"}),
                      "No file is named: -p takes the borehole file to print, -pt the file and then "
                      "the printer.\nUsage: Quor_Log [-dev] [-c:path/to/QuorLogConfig.txt] [borehole | "
                      "-p borehole | -pt borehole printer]\n");
            EXPECT_EQ(quorLog(environment, {hole}), "Quor_Log cannot reach a display (DISPLAY is \"" + display +
                                                        "\") and needs one to show its window.\n");
        }));
    for (std::future<void>& run : runs)
        run.get();

    if (::access("/usr/bin/Xvfb", X_OK) != 0)
        return;
    std::string lone;
    const pid_t server = loneServer(7200 + ::getpid() % 50, lone);
    ASSERT_GT(server, 0);
    const std::string printed = quorLog({"DISPLAY=" + lone}, {"-pt", hole, "Nowhere"});
    EXPECT_NE(printed.find("(There is no printer named \"Nowhere\".)\n"), std::string::npos) << printed;
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
}
