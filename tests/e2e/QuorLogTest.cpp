// Where no display can be reached, a print runs windowless and the rest says why: nothing aborts or
// waits, and a lone X server serves a print whole. A print from the command line reaches a real print
// queue, and hears its answer.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "tests/support/PrintScheduler.h"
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
    // A screen that the server does not have is no display either.
    if (const pid_t server = loneServer(lone); server > 0) {
        EXPECT_NE(quorLog({"DISPLAY=" + lone + ".5"}, {"-pt", hole, "Nowhere"}).find("no printer"), std::string::npos);
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
}

// A print from the command line on a fresh profile, to the queues of a scheduler of our own: the default
// queue takes the job on its own paper (Letter), titled with the file's name as the messages show it; a
// queue that refuses jobs is named with the scheduler's reason, and the run fails.
TEST(QuorLog, PrintsOnAFreshProfileAndSaysWhenTheQueueRefusesTheJob)
{
    QuorTest::PrintScheduler scheduler("<DefaultPrinter L>\nState Stopped\nAccepting Yes\nDeviceURI file:///dev/null\n"
                                       "</DefaultPrinter>\n<Printer R>\nAccepting No\nDeviceURI file:///dev/null\n"
                                       "</Printer>\n",
                                       "L", QuorTest::data_file("print/Letter.ppd").string());
    QuorTest::TempDir dir; // nothing in the profile: no schema chosen, "Always ask" on
    const std::string hole = (dir / "hol\351.csv").string();
    std::filesystem::copy_file(QuorTest::data_file("document/west_bore.csv"), hole);
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "CUPS_SERVER=" + scheduler.Socket(),
                                               "XDG_CONFIG_HOME=" + (dir / "profile").string()};
    auto quorLog = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string());
        return QuorTest::run_program(QuorTest::program_path("Quor_Log"), args, {}, {}, environment);
    };
    const QuorTest::RunResult printed = quorLog({"-p", hole});
    EXPECT_EQ(printed.exitCode, 0) << printed.err; // read and printed: no one was asked, nothing cancelled
    const std::string job = QuorTest::run_program("/usr/bin/pdfinfo", {scheduler.JobFile(1).string()}).out;
    EXPECT_TRUE(std::regex_search(job, std::regex(R"(Title: +hol\\351, (.|\n)*Page size: +612 x 792 pts)"))) << job;

    const QuorTest::RunResult refused = quorLog({"-pt", hole, "R"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("\"R\" did not take the job: nothing was printed.\n(Destination \"R\" is not accepting"),
              std::string::npos);
}

// A TMPDIR that names no folder leaves /tmp for the profile's copy: the profile is read and saved.
TEST(QuorLog, ATemporaryFolderThatIsGoneLeavesTheProfileInUse)
{
    QuorTest::TempDir dir;
    const QuorTest::RunResult result = QuorTest::run_program(
        "/usr/bin/env",
        {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + (dir / "gone").string(), "QT_QPA_PLATFORM=offscreen",
         "XDG_CONFIG_HOME=" + dir.path().string(), QuorTest::program_path("Quor_Log"),
         "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string(), "-p", (dir / "none.csv").string()});
    EXPECT_EQ(result.err.find("QUOR_Log 3.0.conf"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "ORBAX" / "QUOR_Log 3.0.conf"));
}
