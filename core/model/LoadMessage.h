#pragma once
// A problem met while reading, writing or checking a borehole or a schema. Readers, writers, the
// depth resolution and schema validation only append to a list that the caller owns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ORBAX_Logging {

struct LoadMessage {
    // Problem category: 1 depth/thickness inconsistency, 3 incomplete depths, 4 unsavable characters,
    // 5 open failure, 6 unknown schema, 7 backup failure, 8 default schema used, 9 read failure,
    // 10 not a borehole file, 11 internal error, 12-14 schema problems, 16 schema/file mismatch.
    std::int32_t kind = 0;
    // 0 none, 1 info, 2 warning, 3 error, 4 fatal.
    std::int16_t severity = 0;
    std::wstring text;
    // Given by addSummary: it sums up a whole read or save and is never left out.
    bool summary = false;
};

using LoadMessages = std::vector<LoadMessage>;

enum Severity : std::int16_t {
    SeverityNone = 0,
    SeverityInfo = 1,
    SeverityWarning = 2,
    SeverityError = 3,
    SeverityFatal = 4
};

// The problems a list shows at most, before a note that says that more were found. Beyond them only
// the first error of each kind and severity, and every summary, is kept, in the place of one listed
// before.
constexpr std::size_t MaxListedMessages = 1000;

LoadMessage& addMessage(LoadMessages& list, std::int32_t kind, std::int16_t severity, const std::wstring& text);
LoadMessage& addError(LoadMessages& list, std::int32_t kind, const std::wstring& text);
// A message given once for a whole read or save, that sums up what it did to the data ("rows whose
// Depth is not wholly a number: 3", the rows left after an empty line, the permissions a save could
// not keep): never left out past the bound, for the rows it speaks of were changed or lost. It takes
// the place of a listed problem that tells nothing the others do not.
LoadMessage& addSummary(LoadMessages& list, std::int32_t kind, std::int16_t severity, const std::wstring& text);
// True when the list holds an error or a fatal problem: a read with such a list has failed.
bool hasFailure(const LoadMessages& list);
// The same for a reader: the read that keeps the given depths (for repair) keeps its units through
// depth and thickness inconsistencies (kind 1), which it exists to mend.
bool hasReadFailure(const LoadMessages& list, bool keepGivenDepths);

} // namespace ORBAX_Logging
