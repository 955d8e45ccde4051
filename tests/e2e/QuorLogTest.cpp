// Quor_Log run as the real program where no display can be reached (none named, an empty name, a
// server that is not there): a print runs without a window, a print without a file and the desktop
// itself say why in words, and none of them aborts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kNoFile = "No file is named: -p takes the borehole file to print, -pt the file and then the "
                            "printer.\nUsage: Quor_Log [-dev] [-c:path/to/QuorLogConfig.txt] [borehole | -p borehole "
                            "| -pt borehole printer]\n";

} // namespace

TEST(QuorLog, WithoutAReachableDisplayNothingAborts)
{
    QuorTest::TempDir dir;
    // A profile of its own, whose CSV options name the schema, so that a print reads the file unasked.
    fs::create_directories(dir / "profile/ORBAX");
    QuorTest::write_file(dir / "profile/ORBAX/QUOR_Log 3.0.conf", "[CSVOptions]\nSchema=Coal\n");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    const std::string hole = (dir / "hole.csv").string();
    const std::string absent = (dir / "absent.csv").string();
    fs::copy_file(QuorTest::data_file("document/west_bore.csv"), hole);
    const std::string configuration = "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string();

    for (const char* display : {"DISPLAY=", "DISPLAY=:987", "DISPLAY"}) {
        auto quorLog = [&](const std::vector<std::string>& args) {
            return QuorTest::run_program(QuorTest::program_path("Quor_Log"), args, dir.path(), {},
                                         {display, "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                                          "XDG_CONFIG_HOME=" + (dir / "profile").string(),
                                          "XDG_RUNTIME_DIR=" + (dir / "runtime").string()});
        };
        SCOPED_TRACE(display);
        const QuorTest::RunResult printTo = quorLog({configuration, "-pt", hole, "No Such Printer 42"});
        EXPECT_EQ(printTo.exitCode, 1);
        EXPECT_EQ(printTo.err, "Unable to print " + hole + "\n(There is no printer named \"No Such Printer 42\".)\n");
        // The file's own problem, whether a default printer exists or not.
        const QuorTest::RunResult print = quorLog({configuration, "-p", absent});
        EXPECT_EQ(print.exitCode, 1);
        EXPECT_EQ(print.err, "Unable to open " + absent + "\n(No such file or directory)\n");

        for (const char* verb : {"-p", "-pt"}) {
            const QuorTest::RunResult noFile = quorLog({configuration, verb});
            EXPECT_EQ(noFile.exitCode, 1);
            EXPECT_EQ(noFile.err, kNoFile);
        }
        const QuorTest::RunResult desktop = quorLog({configuration, hole});
        EXPECT_EQ(desktop.exitCode, 1);
        const std::string name = std::string(display).substr(std::min<std::size_t>(8, std::strlen(display)));
        EXPECT_EQ(desktop.err,
                  "Quor_Log cannot reach a display (DISPLAY is \"" + name + "\") and needs one to show its window.\n");
    }
}
