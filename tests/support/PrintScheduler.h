#pragma once
// A print scheduler of the test's own: cupsd on a socket in a temporary folder, with the queues given
// as printers.conf holds them (a stopped queue keeps the file of each job it takes in its spool; one not
// accepting refuses them; the PPD file `ppd`, where given, is queue `ppdQueue`'s). Ready once its log
// says it listens (a failure of the test where it never does); ended with the test.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace QuorTest {

class PrintScheduler {
public:
    explicit PrintScheduler(const std::string& printers, const std::string& ppdQueue = {}, const std::string& ppd = {})
    {
        const std::string root = m_dir.path().string();
        std::string files = "ServerRoot " + root + "\nErrorLog stderr\nFileDevice Yes\n";
        for (const char* folder : {"RequestRoot", "TempDir", "CacheDir", "StateDir"}) {
            std::filesystem::create_directories(m_dir / folder);
            files += std::string(folder) + " " + root + "/" + folder + "\n";
        }
        std::filesystem::create_directories(m_dir / "ppd");
        if (!ppd.empty())
            std::filesystem::copy_file(ppd, m_dir / "ppd" / (ppdQueue + ".ppd"));
        write_file(m_dir / "printers.conf", printers);
        write_file(m_dir / "cupsd.conf", "Listen " + Socket() + "\nLogLevel info\nBrowsing No\nWebInterface No\n");
        write_file(m_dir / "cups-files.conf", files);
        int log[2];
        if (::pipe(log) != 0 || (m_pid = ::fork()) < 0)
            return;
        if (m_pid == 0) {
            ::dup2(log[1], 2);
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (root + "/cupsd.conf").c_str(), "-s",
                    (root + "/cups-files.conf").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(log[1]);
        // Its log, read until it listens; the little a test's jobs add later waits in the pipe.
        m_log = ::fdopen(log[0], "r");
        std::string line(1024, '\0');
        bool ready = false;
        while (!ready && std::fgets(line.data(), static_cast<int>(line.size()), m_log))
            ready = line.find("Resuming new connection processing") != std::string::npos;
        EXPECT_TRUE(ready) << "the scheduler did not start";
    }
    ~PrintScheduler()
    {
        if (m_pid > 0 && ::kill(m_pid, SIGTERM) == 0)
            ::waitpid(m_pid, nullptr, 0);
        if (m_log)
            std::fclose(m_log);
    }

    // What CUPS_SERVER names to reach it.
    std::string Socket() const { return (m_dir / "cups.sock").string(); }
    // The file of job `id` (1 to 9) as the scheduler took it.
    auto JobFile(int id) const { return m_dir / "RequestRoot" / ("d0000" + std::to_string(id) + "-001"); }

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    FILE* m_log = nullptr;
};

} // namespace QuorTest
