/*
 * Gathers the messages of a configuration read or write, checks the file's header line, reads the
 * SchemaDefinitions section and writes schemas back. AddConfigMessage caps the message list, and
 * CountConfigItems caps how many items one stream may hold; the schema reader calls both for each
 * record it reads. Text going to the file passes through FileText, which throws UnholdableText
 * instead of letting a character be replaced. That exception carries a message that names the
 * first character the file cannot hold.
 */
#include "core/configfile/ConfigSchemaSection.h"

#include <algorithm>
#include <locale>

#include "core/catalogue/Messages.h"
#include "core/configfile/ConfigSyntax.h"
#include "core/streams/OutputStream.h"
#include "platform/Text.h"

namespace ORBAX_Config {

using ORBAX_Logging::SchemaDefinition;
using ORBAX_Utilities::format_message;

const char* const ConfigurationHeader = "Quorlog Configuration v";

// The list holds at most MaxConfigMessages real messages, followed by one closing note (code 61).
// Later messages are not stored and only raise the note's severity. For example, with a cap of 3,
// the fourth message appends the note with the highest severity of the first three, and a fifth
// message of severity 3 then lifts the note to 3.
void AddConfigMessage(ConfigMessageList& messages, ConfigMessage message)
{
    if (messages.size() < MaxConfigMessages) {
        messages.push_back(std::move(message));
        return;
    }
    if (messages.size() == MaxConfigMessages) {
        // The note holds the highest severity of the whole list, so that it alone tells a failure.
        std::uint16_t severity = 0;
        for (const ConfigMessage& listed : messages)
            severity = std::max(severity, listed.severity);
        messages.emplace_back(61, severity, ORBAX_Utilities::get_message_wide(1061));
    }
    // Once the list is full, its size is MaxConfigMessages + 1, so this index is always the note.
    ConfigMessage& note = messages[MaxConfigMessages];
    note.severity = std::max(note.severity, message.severity);
}

void AddConfigMessage(ConfigMessageList& messages, std::uint16_t code, std::uint16_t severity, int messageId,
                      const std::vector<std::wstring>& args)
{
    // Formatting the catalogue text is skipped here, because the text would be thrown away.
    if (messages.size() > MaxConfigMessages) {
        // Only the note's severity can change: the text is not made.
        AddConfigMessage(messages, ConfigMessage(code, severity, std::wstring()));
        return;
    }
    AddConfigMessage(messages, ConfigMessage(code, severity, format_message(messageId, args)));
}

// The total grows on every call, so the limit message appears only on the call that first crosses
// the limit. For example, with items at Max - 1 and a count of 2, items becomes Max + 1 and the
// message is added. On the next call `within` is false, so the message is not repeated, though the
// call still returns false.
bool CountConfigItems(ConfigTokenStream& stream, ConfigMessageList& messages, std::size_t count)
{
    const bool within = stream.items <= MaxConfigurationItems;
    stream.items += count;
    if (stream.items > MaxConfigurationItems) {
        if (within)
            AddConfigMessage(messages, 60, 3, 1060, {std::to_wstring(MaxConfigurationItems), LineText(stream)});
        return false;
    }
    // Past the listed problems, a read that has failed already ends here instead of meeting more.
    return messages.size() <= MaxConfigMessages || messages[MaxConfigMessages].severity < 3;
}

std::wstring LineText(const ConfigTokenStream& stream) { return std::to_wstring(stream.lineNumber()); }

// Only the first header.size() characters are compared, without regard to case, under the global
// locale. The single character after them must equal ConfigurationVersion exactly.
bool CheckConfigurationHeader(const std::string& firstLine, const std::wstring& fileName, ConfigMessageList& messages)
{
    const std::string header(ConfigurationHeader);
    const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
    bool matches = firstLine.size() >= header.size();
    for (std::size_t i = 0; matches && i < header.size(); ++i)
        matches = facet.toupper(firstLine[i]) == facet.toupper(header[i]);
    if (!matches) {
        AddConfigMessage(messages, 3, 3, 1003, {fileName, ORBAX_Platform::widen_cp1252(header + ConfigurationVersion)});
        return false;
    }
    // A header line that stops right after the text, or has another version character, gets code 4
    // rather than 3.
    if (firstLine.size() <= header.size() || firstLine[header.size()] != ConfigurationVersion) {
        AddConfigMessage(messages, 4, 3, 1004, {ORBAX_Platform::widen_cp1252(firstLine)});
        return false;
    }
    return true;
}

// Kinds not listed here, including 11 and negative values, fall to code 22.
std::uint16_t ConfigCodeOfLibraryKind(std::int32_t kind)
{
    switch (kind) {
    case 0: return 0;
    case 1: return 24;
    case 2: return 25;
    case 3: return 37;
    case 4: return 29;
    case 5: return 1;
    case 6: return 39;
    case 7: return 44;
    case 8: return 38;
    case 9: return 12;
    case 10: return 13;
    case 12: return 34;
    case 13: return 36;
    case 14: return 35;
    case 15: return 49;
    case 16: return 50;
    case 17: return 51;
    default: return 22;
    }
}

void appendLibraryErrors(const ORBAX_Logging::LoadMessages& library, ConfigMessageList& messages)
{
    for (const ORBAX_Logging::LoadMessage& message : library)
        AddConfigMessage(messages, ConfigMessage(ConfigCodeOfLibraryKind(message.kind),
                                                 static_cast<std::uint16_t>(message.severity), message.text));
}

using QuorLogConfigSyntax::FormatProblem;
using QuorLogConfigSyntax::IsBrace;
using QuorLogConfigSyntax::IsName;
using QuorLogConfigSyntax::OpenRecord;
using QuorLogConfigSyntax::ReadRecordList;

// A record is a name, an opening brace, then pairs of field keyword and field name, ending at a
// closing brace. A false return from the callback ends the record when the stream is cut off, the
// item limit is passed or the schema is refused.
void ReadSchemaDefinitionsSection(ConfigTokenStream& stream, ConfigMessageList& messages,
                                  ORBAX_Logging::SchemaDefinitionList& schemas)
{
    std::string token;
    ORBAX_Logging::SchemaListAppender appender(schemas);
    ReadRecordList(stream, messages, token, [&](int kind) {
        if (!IsName(kind))
            FormatProblem(stream, messages); // the token still names the schema
        SchemaDefinition schema;
        schema.name = ORBAX_Platform::widen_cp1252(token);
        const std::wstring firstLine = LineText(stream);

        if (!OpenRecord(stream, messages))
            return false;

        bool closed = false;
        for (;;) {
            kind = stream.nextWordOrString(token);
            if (kind == ConfigTokenStream::End)
                break;
            if (IsBrace(kind, token, '}')) {
                closed = true;
                break;
            }
            if (!CountConfigItems(stream, messages))
                return false;
            if (kind != ConfigTokenStream::Word)
                FormatProblem(stream, messages);
            const std::int32_t fieldKind = ORBAX_Logging::fieldKindFromKeyword(ORBAX_Platform::widen_cp1252(token));
            // The field's name is still read after an unknown keyword, so the pairs stay in step.
            if (fieldKind < 0)
                AddConfigMessage(messages, 26, 3, 1026, {ORBAX_Platform::widen_cp1252(token), LineText(stream)});

            std::string fieldName;
            kind = stream.nextWordOrString(fieldName);
            if (kind == ConfigTokenStream::End)
                break;
            if (!IsName(kind)) {
                AddConfigMessage(messages, 27, 3, 1027, {LineText(stream), ORBAX_Platform::widen_cp1252(fieldName)});
                // If the closing brace stands where a field name belongs, the field is reported
                // and the record ends. Any other token that is not a name is still stored as the
                // name.
                if (IsBrace(kind, fieldName, '}')) {
                    closed = true;
                    break;
                }
            }
            // A field of no known kind is left out: it could be neither used nor written back.
            if (fieldKind >= 0)
                schema.fields.emplace_back(fieldKind, ORBAX_Platform::widen_cp1252(fieldName));
        }
        if (!closed) {
            // The file ends inside the record (cut off): the schema is not read, and the user is told
            // before an editor's save writes the configuration without it.
            AddConfigMessage(messages, 52, 3, 1052, {schema.name, firstLine});
            return false;
        }

        ORBAX_Logging::LoadMessages validation;
        // Validation findings are reported, but the schema is appended whatever they say.
        schema.validate(validation);
        appendLibraryErrors(validation, messages);
        // A schema refused by the appender is reported with its type word, its name and the
        // current line.
        if (!appender.append(schema)) {
            AddConfigMessage(messages, 48, 3, 1048, {L"SchemaDefinition", schema.name, LineText(stream)});
            return false;
        }
        return true;
    });
}

std::string QuoteName(const std::string& name)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A name is written bare only if it starts with a letter or underscore and goes on with
    // letters, digits or underscores. So "Rock_1" stays as it is, while "1st seam" and an empty
    // name are quoted.
    bool plain = !name.empty() && letter(name[0]);
    for (std::size_t i = 1; plain && i < name.size(); ++i)
        plain = letter(name[i]) || digit(name[i]);
    return plain ? name : "\"" + name + "\"";
}

namespace {

std::string UnholdableReason(const std::wstring& text)
{
    // This scans for the first character that has no single-byte form. A character kept as a
    // carried byte is shown in its byte form.
    wchar_t lacking = 0;
    for (wchar_t c : text) {
        char byte = 0;
        if (!ORBAX_Platform::unicode_to_cp1252(c, byte)) {
            lacking = c;
            break;
        }
    }
    const std::wstring shown = ORBAX_Platform::shown_name(text);
    const std::wstring character =
        ORBAX_Platform::is_carried_byte(lacking) ? ORBAX_Platform::shown_byte(lacking) : std::wstring(1, lacking);
    return ORBAX_Platform::utf8_from_wide(format_message(1062, {character, shown}));
}

} // namespace

UnholdableText::UnholdableText(const std::wstring& text) : std::runtime_error(UnholdableReason(text)) {}

std::string FileText(const std::wstring& text)
{
    bool lost = false;
    // This throws rather than keep the '?' placeholder, so a character that cannot be held never
    // reaches the file changed without notice.
    std::string bytes = ORBAX_Platform::narrow_cp1252(text, '?', &lost);
    if (lost)
        throw UnholdableText(text);
    return bytes;
}

void WriteSchemaDefinition(std::ostream& out, const SchemaDefinition& schema)
{
    // Field names are always quoted, while the schema name is quoted only when QuoteName finds it
    // needs to be.
    out << QuoteName(FileText(schema.name)) << " { " << '\n' << ORBAX_Utilities::indent;
    for (const ORBAX_Logging::FieldDefinition& field : schema.fields)
        out << FileText(ORBAX_Logging::fieldKindKeyword(field.kind)) << " \"" << FileText(field.name) << "\"\n";
    out << ORBAX_Utilities::outdent << "}";
}

} // namespace ORBAX_Config
