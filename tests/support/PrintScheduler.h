#pragma once
// A print scheduler of the test's own: cupsd on a socket in a temporary folder, with the queues given
// as printers.conf holds them (a stopped queue keeps the file of each job it takes in its spool; one not
// accepting refuses them). Ready once its log says it listens; ended with the test.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace QuorTest {

class PrintScheduler {
public:
    // `ppd`: the PPD file of the queue `ppdQueue`, where one has one.
    explicit PrintScheduler(const std::string& printers, const std::string& ppdQueue = {}, const std::string& ppd = {})
    {
        const std::string root = m_dir.path().string();
        for (const char* sub : {"ppd", "spool", "tmp", "cache", "state"})
            std::filesystem::create_directories(m_dir / sub);
        if (!ppd.empty())
            std::filesystem::copy_file(ppd, m_dir / "ppd" / (ppdQueue + ".ppd"));
        write_file(m_dir / "printers.conf", printers);
        write_file(m_dir / "cupsd.conf", "Listen " + Socket() + "\nLogLevel info\nBrowsing No\nWebInterface No\n");
        write_file(m_dir / "cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " +
                                                  root + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                                  "/state\nErrorLog stderr\nFileDevice Yes\n");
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
        FILE* lines = ::fdopen(log[0], "r");
        char line[1024];
        while (!m_ready && std::fgets(line, sizeof line, lines))
            m_ready = std::string(line).find("Resuming new connection processing") != std::string::npos;
        // The rest of its log is read to its end, unheeded, so that the scheduler never waits on it.
        m_drain = std::thread([lines, rest = std::string(1024, '\0')]() mutable {
            while (std::fgets(rest.data(), static_cast<int>(rest.size()), lines)) {
            }
            std::fclose(lines);
        });
    }
    ~PrintScheduler()
    {
        if (m_pid > 0 && ::kill(m_pid, SIGTERM) == 0)
            ::waitpid(m_pid, nullptr, 0);
        if (m_drain.joinable())
            m_drain.join();
    }

    bool Ready() const { return m_ready; }
    // What CUPS_SERVER names to reach it.
    std::string Socket() const { return (m_dir / "cups.sock").string(); }
    // The file of job `id` (from 1) as the scheduler took it.
    std::filesystem::path JobFile(int id) const { return m_dir / "spool" / ("d0000" + std::to_string(id) + "-001"); }

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    bool m_ready = false;
    std::thread m_drain;
};

} // namespace QuorTest
