#pragma once
// A print scheduler of the test's own: cupsd on a socket in a temporary folder, with queues that keep
// the jobs they take (stopped, so that the file handed in stays in the spool) and queues that refuse
// them (not accepting jobs). Ready once it says it listens; ended with the test.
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
    // `printers`: the queues as printers.conf holds them; `ppds`: queue name and PPD file, by turns.
    explicit PrintScheduler(const std::string& printers, const std::vector<std::string>& ppds = {})
    {
        std::filesystem::create_directories(m_dir / "ppd");
        for (const char* sub : {"spool", "tmp", "cache", "state"})
            std::filesystem::create_directories(m_dir / sub);
        for (std::size_t k = 0; k + 1 < ppds.size(); k += 2)
            std::filesystem::copy_file(ppds[k + 1], m_dir / "ppd" / (ppds[k] + ".ppd"));
        write_file(m_dir / "printers.conf", printers);
        write_file(m_dir / "cupsd.conf", "Listen " + Socket() +
                                             "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
        const std::string root = m_dir.path().string();
        write_file(m_dir / "cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " +
                                                  root + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                                  "/state\nErrorLog stderr\nAccessLog " + root +
                                                  "/access_log\n"
                                                  "FileDevice Yes\n");
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], 2);
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (root + "/cupsd.conf").c_str(), "-s",
                    (root + "/cups-files.conf").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // Its log on the standard error says when it listens; the rest is read to its end, unheeded.
        FILE* log = ::fdopen(out[0], "r");
        char line[1024];
        while (!m_ready && std::fgets(line, sizeof line, log))
            m_ready = std::string(line).find("Resuming new connection processing") != std::string::npos;
        m_drain = std::thread([log] {
            char rest[1024];
            while (std::fgets(rest, sizeof rest, log)) {
            }
            std::fclose(log);
        });
    }
    ~PrintScheduler()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_drain.joinable())
            m_drain.join();
    }

    bool Ready() const { return m_ready; }
    // What CUPS_SERVER names to reach it.
    std::string Socket() const { return (m_dir / "cups.sock").string(); }
    // The file of job `id` that the scheduler took and keeps.
    std::filesystem::path JobFile(int id) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "spool/d%05d-001", id);
        return m_dir / name;
    }

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    bool m_ready = false;
    std::thread m_drain;
};

} // namespace QuorTest
