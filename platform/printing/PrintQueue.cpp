#include "platform/printing/PrintQueue.h"

#include <cups/cups.h>

namespace ORBAX_Platform {

int submit_print_job(const PrintQueueJob& job, std::string& reason)
{
    reason.clear();
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : job.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const int id =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id > 0)
        return id;
    const char* text = cupsLastErrorString();
    reason = text && *text ? text : ippErrorString(cupsLastError());
    return 0;
}

} // namespace ORBAX_Platform
