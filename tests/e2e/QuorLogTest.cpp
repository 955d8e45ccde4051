// Where no display can be reached, a print runs windowless and the rest says why: nothing aborts.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

TEST(QuorLog, WithoutAReachableDisplayNothingAborts)
{
    QuorTest::TempDir dir; // a profile whose CSV options name the schema: the print asks nothing
    std::filesystem::create_directories(dir / "ORBAX");
    QuorTest::write_file(dir / "ORBAX/QUOR_Log 3.0.conf", "[CSVOptions]\nSchema=Coal\n");
    const std::string hole = QuorTest::data_file("document/west_bore.csv").string();
    for (const std::string display : {"", ":987"}) {
        auto quorLog = [&](std::vector<std::string> args) {
            args.insert(args.begin(), {"-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "DISPLAY=" + display,
                                       "XDG_CONFIG_HOME=" + dir.path().string(), QuorTest::program_path("Quor_Log"),
                                       "-c:" + QuorTest::data_file("document/QuorLogConfig.txt").string()});
            const QuorTest::RunResult result = QuorTest::run_program("/usr/bin/env", args);
            EXPECT_EQ(result.exitCode, 1);
            return result.err;
        };
        EXPECT_NE(quorLog({"-pt", hole, "Nowhere"}).find("(There is no printer named \"Nowhere\".)\n"),
                  std::string::npos);
        EXPECT_EQ(quorLog({"-p"}), "No file is named: -p takes the borehole file to print, -pt the file and then "
                                   "the printer.\nUsage: Quor_Log [-dev] [-c:path/to/QuorLogConfig.txt] [borehole | "
                                   "-p borehole | -pt borehole printer]\n");
        EXPECT_EQ(quorLog({hole}), "Quor_Log cannot reach a display (DISPLAY is \"" + display +
                                       "\") and needs one to show its window.\n");
    }
}
