#include "platform/printing/PrintQueue.h"

#include <cups/cups.h>

namespace ORBAX_Platform {

PrintQueueAnswer submit_print_job(const PrintQueueJob& job)
{
    PrintQueueAnswer answer;
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : job.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const int id =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id > 0) {
        answer.job = id;
        return answer;
    }
    const char* text = cupsLastErrorString();
    answer.reason = text && *text ? text : ippErrorString(cupsLastError());
    // A refusal comes with the scheduler's words; a scheduler that is not there gives only the system's
    // ("No such file or directory"): asked again whether it answers at all, it says which.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    answer.unreachable = http == nullptr;
    httpClose(http);
    return answer;
}

} // namespace ORBAX_Platform
