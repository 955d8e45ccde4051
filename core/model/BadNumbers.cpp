/*
 * Gathers the numbers that a read could not take wholly and turns them into one warning per kind
 * instead of one per row. BadNumbers counts every note but stores the place, text and read value
 * of the first one only, and report formats them as message arguments %1 to %4 followed by any
 * extra ones. BadDepths keeps one BadNumbers per schema field, in the schema's order, and adds
 * each field's name as the fifth argument. BadDepths holds a reference to the schema, so the
 * schema must outlive it.
 */
#include "core/model/BadNumbers.h"

#include <cmath>

#include "core/catalogue/Messages.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace ORBAX_Logging {
namespace {

// The characters of the first text that the warning shows.
constexpr std::size_t shownCharacters = 40;

// The words for a value read as missing.
constexpr int missingValueWords = 11182;

// A not-a-number value stands for a missing one and is shown as catalogue words; any other value
// is shown as the platform's shortest decimal text, widened from UTF-8.
std::wstring readAsText(double readAs)
{
    return std::isnan(readAs) ? ORBAX_Utilities::get_message_wide(missingValueWords)
                              : ORBAX_Platform::wide_from_utf8(ORBAX_Platform::format_shortest(readAs));
}

} // namespace

void BadNumbers::noteFirst(std::size_t where, std::wstring_view readAs)
{
    m_first = where;
    m_readAs.assign(readAs);
}

void BadNumbers::note(std::size_t where, std::wstring_view text, std::wstring_view readAs)
{
    // The post-increment tests the old count, so only the call that finds zero stores anything.
    // For example, the third call sees 2, leaves the count at 3 and returns.
    if (m_count++ > 0)
        return;
    noteFirst(where, readAs);
    // The text keeps at most 40 characters; a 45-character text is stored as its first 40 followed
    // by "...".
    m_text.assign(text.substr(0, shownCharacters));
    if (text.size() > shownCharacters)
        m_text += L"...";
}

void BadNumbers::note(std::size_t where, std::string_view cp1252, std::wstring_view readAs)
{
    if (m_count++ > 0)
        return;
    noteFirst(where, readAs);
    // One character a byte: only the bytes shown are widened.
    m_text = ORBAX_Platform::widen_cp1252(cp1252.substr(0, shownCharacters));
    if (cp1252.size() > shownCharacters)
        m_text += L"...";
}

void BadNumbers::report(LoadMessages& messages, std::int32_t kind, int messageId,
                        const std::vector<std::wstring>& more) const
{
    if (m_count == 0)
        return;
    // The order here fixes the placeholders: %1 the first place, %2 its cut text, %3 the total
    // count, %4 its read value.
    std::vector<std::wstring> arguments{std::to_wstring(m_first), m_text, std::to_wstring(m_count), m_readAs};
    arguments.insert(arguments.end(), more.begin(), more.end());
    addSummary(messages, kind, SeverityWarning, ORBAX_Utilities::format_message(messageId, arguments));
}

BadDepths::BadDepths(const SchemaDefinition& schema) : m_schema(schema), m_fields(schema.fields.size()) {}

void BadDepths::note(std::size_t field, std::size_t line, std::string_view cp1252, double readAs)
{
    BadNumbers& bad = m_fields.at(field);
    // Once a field has its first note, the later ones only raise the count. The default read value
    // is passed and then dropped, so the real value is not formatted again for every later bad
    // row.
    if (bad.any()) {
        bad.note(line, cp1252);
        return;
    }
    bad.note(line, cp1252, readAsText(readAs));
}

void BadDepths::note(std::size_t field, std::size_t line, std::wstring_view text, double readAs)
{
    BadNumbers& bad = m_fields.at(field);
    if (bad.any())
        bad.note(line, text);
    else
        bad.note(line, text, readAsText(readAs));
}

void BadDepths::report(LoadMessages& messages, std::int32_t kind, int messageId) const
{
    for (std::size_t k = 0; k < m_fields.size(); ++k)
        m_fields[k].report(messages, kind, messageId, {m_schema.fields[k].name});
}

} // namespace ORBAX_Logging
