#pragma once
// Hands a finished print file to a queue of the print scheduler and reads its answer. A printer's
// pages are drawn into a file of our own and submitted here once they are all drawn, so that a job the
// scheduler refuses (a queue that is not accepting jobs, a scheduler that is not running) is known and
// told, and a print that was cancelled never reaches a queue.
#include <string>
#include <utility>
#include <vector>

namespace ORBAX_Platform {

struct PrintQueueJob {
    // The queue's name, without an instance ("Q", not "Q/draft").
    std::string queue;
    // The finished file (a PDF); the scheduler reads it before `submit_print_job` returns.
    std::string file;
    // The job's title, UTF-8.
    std::string title;
    // The job's options as the scheduler names them ("copies", "media", "sides", ...).
    std::vector<std::pair<std::string, std::string>> options;
};

struct PrintQueueAnswer {
    int job = 0;              // the job's number; 0 when the job was not taken
    bool unreachable = false; // no scheduler answered (none running, or it stopped)
    std::string reason;       // why not, in the scheduler's (or the library's) words, UTF-8
};

// Submits the job and gives the scheduler's answer.
PrintQueueAnswer submit_print_job(const PrintQueueJob& job);

} // namespace ORBAX_Platform
