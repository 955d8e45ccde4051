#include "core/model/LoadMessage.h"

#include <algorithm>

#include "core/catalogue/Messages.h"

namespace ORBAX_Logging {

namespace {

bool sameClass(const LoadMessage& a, const LoadMessage& b) { return a.kind == b.kind && a.severity == b.severity; }

} // namespace

LoadMessage& addMessage(LoadMessages& list, std::int32_t kind, std::int16_t severity, const std::wstring& text)
{
    if (list.size() < MaxListedMessages) {
        list.push_back(LoadMessage{kind, severity, text});
        return list.back();
    }
    // A file of a million faulty units would otherwise keep (and show) a million messages: the list
    // holds at most MaxListedMessages problems, then the note that more were found.
    if (list.size() == MaxListedMessages)
        list.push_back(LoadMessage{0, SeverityInfo, ORBAX_Utilities::get_message_wide(11179)});
    LoadMessage added{kind, severity, text};
    if (severity < SeverityError)
        return list.back();
    // An error of a kind and severity that the list does not hold yet takes the place of a listed
    // problem that tells nothing the others do not, so that whether the list holds a failure, and of
    // which kind, stays as it would have been with every message kept.
    const auto listedEnd = list.end() - 1;
    const auto listedBegin = list.begin();
    if (std::any_of(std::make_reverse_iterator(listedEnd), std::make_reverse_iterator(listedBegin),
                    [&](const LoadMessage& m) { return sameClass(m, added); }))
        return list.back();
    auto givesWay = listedEnd;
    while (givesWay != listedBegin) {
        --givesWay;
        if (givesWay->severity < SeverityError)
            break;
        const auto shares = [&](const LoadMessage& m) { return &m != &*givesWay && sameClass(m, *givesWay); };
        if (std::any_of(listedBegin, listedEnd, shares))
            break;
    }
    list.erase(givesWay);
    return *list.insert(list.end() - 1, std::move(added));
}

LoadMessage& addError(LoadMessages& list, std::int32_t kind, const std::wstring& text)
{
    return addMessage(list, kind, SeverityError, text);
}

bool hasFailure(const LoadMessages& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const LoadMessage& m) { return m.severity == SeverityError || m.severity == SeverityFatal; });
}

bool hasReadFailure(const LoadMessages& list, bool keepGivenDepths)
{
    for (const LoadMessage& m : list) {
        if (m.severity >= SeverityError && !(keepGivenDepths && m.kind == 1))
            return true;
    }
    return false;
}

} // namespace ORBAX_Logging
