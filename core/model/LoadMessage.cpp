#include "core/model/LoadMessage.h"

#include <algorithm>

#include "core/catalogue/Messages.h"

namespace ORBAX_Logging {

namespace {

bool sameClass(const LoadMessage& a, const LoadMessage& b) { return a.kind == b.kind && a.severity == b.severity; }

// The list past its bound: the note that more were found closes it.
void closeWithNote(LoadMessages& list)
{
    if (list.size() == MaxListedMessages)
        list.push_back(LoadMessage{0, SeverityInfo, ORBAX_Utilities::get_message_wide(11179)});
}

// Puts `added` in the place of a listed problem that tells nothing the others do not: the last one
// whose kind and severity another listed problem shares. A summary, or a problem that is the only
// one of its kind, is never the one to give way.
LoadMessage& takePlace(LoadMessages& list, LoadMessage added)
{
    const auto listedEnd = list.end() - 1;
    const auto listedBegin = list.begin();
    auto givesWay = listedEnd;
    while (givesWay != listedBegin) {
        --givesWay;
        const auto shares = [&](const LoadMessage& m) { return &m != &*givesWay && sameClass(m, *givesWay); };
        if (!givesWay->summary && std::any_of(listedBegin, listedEnd, shares))
            break;
    }
    list.erase(givesWay);
    return *list.insert(list.end() - 1, std::move(added));
}

} // namespace

LoadMessage& addMessage(LoadMessages& list, std::int32_t kind, std::int16_t severity, const std::wstring& text)
{
    if (list.size() < MaxListedMessages) {
        list.push_back(LoadMessage{kind, severity, text});
        return list.back();
    }
    // A file of a million faulty units would otherwise keep (and show) a million messages: the list
    // holds at most MaxListedMessages problems, then the note that more were found.
    closeWithNote(list);
    LoadMessage added{kind, severity, text};
    if (severity < SeverityError)
        return list.back();
    // An error of a kind and severity that the list does not hold yet takes the place of a listed
    // problem that tells nothing the others do not, so that whether the list holds a failure, and of
    // which kind, stays as it would have been with every message kept.
    const auto listedEnd = list.end() - 1;
    if (std::any_of(list.begin(), listedEnd, [&](const LoadMessage& m) { return sameClass(m, added); }))
        return list.back();
    return takePlace(list, std::move(added));
}

LoadMessage& addSummary(LoadMessages& list, std::int32_t kind, std::int16_t severity, const std::wstring& text)
{
    if (list.size() < MaxListedMessages) {
        list.push_back(LoadMessage{kind, severity, text, true});
        return list.back();
    }
    closeWithNote(list);
    return takePlace(list, LoadMessage{kind, severity, text, true});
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
