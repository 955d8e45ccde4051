// Quor_Log where no display can be reached (none named, an empty name, no server there): a print runs
// without a window, a print without a file and the desktop say why, and nothing aborts.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

TEST(QuorLog, WithoutAReachableDisplayNothingAborts)
{
    QuorTest::TempDir dir;
    // A profile whose CSV options name the schema, so that the print reads the file unasked.
    std::filesystem::create_directories(dir / "ORBAX");
    QuorTest::write_file(dir / "ORBAX/QUOR_Log 3.0.conf", "[CSVOptions]\nSchema=Coal\n");
    const std::string hole = QuorTest::data_file("document/west_bore.csv").string();
    for (const std::string display : {"", ":987"}) {
        auto quorLog = [&](std::vector<std::string> args) {
            args.insert(args.begin(), {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "DISPLAY=" + display,
                                       "XDG_CONFIG_HOME=" + dir.path().string(), QuorTest::program_path("Quor_Log"),
                                       "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string()});
            return QuorTest::run_program("/usr/bin/env", args);
        };
        const QuorTest::RunResult print = quorLog({"-pt", hole, "No Such Printer 42"});
        EXPECT_EQ(print.exitCode, 1);
        EXPECT_NE(print.err.find("(There is no printer named \"No Such Printer 42\".)\n"), std::string::npos);
        const QuorTest::RunResult noFile = quorLog({"-p"});
        EXPECT_EQ(noFile.exitCode, 1);
        EXPECT_EQ(noFile.err, "No file is named: -p takes the borehole file to print, -pt the file and then the "
                              "printer.\nUsage: Quor_Log [-dev] [-c:path/to/QuorLogConfig.txt] [borehole | -p "
                              "borehole | -pt borehole printer]\n");
        const QuorTest::RunResult desktop = quorLog({hole});
        EXPECT_EQ(desktop.exitCode, 1);
        EXPECT_EQ(desktop.err, "Quor_Log cannot reach a display (DISPLAY is \"" + display +
                                   "\") and needs one to show its window.\n");
    }
}
