#pragma once
// Numbers that a read finds a field to give otherwise than wholly, each read as the number it begins
// with (or as the reader's value for none): told in one warning after the read, not one per row,
// naming the first (its place, its text and the value read) and counting them all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/LoadMessage.h"
#include "core/model/SchemaDefinition.h"

namespace ORBAX_Logging {

class BadNumbers {
public:
    // One more, at row or line `where`, whose text is `text` (wide, or code page 1252 as a file holds
    // it), read as `readAs`; only the first one's place, text and value are kept.
    void note(std::size_t where, std::wstring_view text, std::wstring_view readAs = L"100");
    void note(std::size_t where, std::string_view cp1252, std::wstring_view readAs = L"100");

    bool any() const { return m_count > 0; }

    // Adds warning `messageId` of `kind`: %1 the first one's place, %2 its text (its first 40
    // characters, "..." after them when there are more), %3 the count, %4 the first one's value read,
    // then `more` from %5 on. Nothing when none was noted.
    void report(LoadMessages& messages, std::int32_t kind, int messageId,
                const std::vector<std::wstring>& more = {}) const;

private:
    void noteFirst(std::size_t where, std::wstring_view readAs);

    std::size_t m_count = 0;
    std::size_t m_first = 0;
    std::wstring m_readAs;
    std::wstring m_text;
};

// The depth, thickness, top and recovered fields of a read: a field that is not wholly a number
// ("1,5", "5abc", "1e400") is read as the reader reads it, and told after the read in one warning for
// each such field of the schema, naming the field.
class BadDepths {
public:
    explicit BadDepths(const SchemaDefinition& schema);

    // Field `field` of the schema, on line `line`, holds `cp1252`, which is not wholly a number and
    // was read as `readAs` (not-a-number: a missing value).
    void note(std::size_t field, std::size_t line, std::string_view cp1252, double readAs);
    void note(std::size_t field, std::size_t line, std::wstring_view text, double readAs);

    // One warning of `kind` for each field noted, in the schema's order: message `messageId`, which
    // names the lines, or another with the same arguments that names rows.
    void report(LoadMessages& messages, std::int32_t kind, int messageId = 11181) const;

private:
    const SchemaDefinition& m_schema;
    std::vector<BadNumbers> m_fields;
};

} // namespace ORBAX_Logging
