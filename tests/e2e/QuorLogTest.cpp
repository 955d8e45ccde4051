// Where no display can be reached, a print runs windowless and the rest says why: nothing aborts. A print
// from the command line reaches a real print queue, and hears its answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/support/PrintScheduler.h"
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
