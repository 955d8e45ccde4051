/*
 * Turns the borehole size limits and the platform's file outcomes into checks and message text. A
 * save runs checkWriteCounts, which counts what a later read would build, and then
 * writeBoreholeFile. writeBoreholeFile checks the byte size, hands the bytes and an optional
 * ".backup" path to save_file_safely, and then reads the result. It adds the caller's notes and
 * any owner, group or mode change whenever the new file stands at the name. On failure it reports
 * exactly one error, chosen by the first matching case. The *Text helpers map read outcomes,
 * refusals and attribute changes onto catalogue messages.
 */
#include "core/model/FileLimits.h"

#include <cerrno>
#include <cstdio>

#include "core/catalogue/Messages.h"
#include "core/model/Borehole.h"
#include "platform/FileAttributes.h"
#include "platform/SafeFile.h"

namespace ORBAX_Logging {

namespace {

// The words that name the first count beyond its limit ("more than 1000000 units").
std::wstring exceededText(const BoreholeCounts& counts)
{
    using ORBAX_Utilities::format_message1;
    // The counts are tested in the order units, rows, cells. Characters is the fall-through, so
    // the result names the right limit only when exceeded() already holds, as checkWriteCounts
    // ensures before calling it.
    if (counts.units > MaxBoreholeUnits)
        return format_message1(11170, std::to_wstring(MaxBoreholeUnits));
    if (counts.rows > MaxBoreholeRows)
        return format_message1(11171, std::to_wstring(MaxBoreholeRows));
    if (counts.cells > MaxBoreholeCells)
        return format_message1(11172, std::to_wstring(MaxBoreholeCells));
    return format_message1(11173, std::to_wstring(MaxBoreholeCharacters));
}

void addWriteRefusal(LoadMessages& messages, const std::wstring& fileName, const std::wstring& what)
{
    // A refused save is reported as a kind 5 error that names the file and what it would exceed.
    addError(messages, 5, ORBAX_Utilities::format_message2(11178, fileName, what));
}

// What `borehole` would hold once written with `schema` (its fields give the cells of every row) and
// read back: the units, one row per element (a blank one for a unit without any) and a unit-level row
// for an interbedded unit, and the characters of their texts.
BoreholeCounts writtenCounts(const Borehole& borehole, const SchemaDefinition& schema)
{
    // The unit count is set to its full size before the loop, so a borehole with too many units is
    // caught without walking its rows.
    BoreholeCounts counts;
    const std::size_t fields = schema.fields.size();
    counts.units = borehole.size();
    for (const Interval& unit : borehole) {
        counts.characters += unitCharacters(unit);
        // A unit without elements still writes one blank row, which costs a row and a full set of
        // cells but no characters.
        if (unit.elements.empty())
            counts.addRow(fields, 0);
        for (const LithData& row : unit.elements)
            counts.addRow(fields, rowCharacters(row));
        // Two or more elements add a unit-level row, which carries the composite's characters when
        // there is one. For example, 3 elements with 10 fields give 4 rows and 40 cells.
        if (unit.elements.size() >= 2)
            counts.addRow(fields, unit.composite ? rowCharacters(*unit.composite) : 0);
        // The loop stops at the first limit passed. The later counts are then partial, but only
        // exceeded() and exceededText read them.
        if (counts.exceeded())
            break;
    }
    return counts;
}

// Before the bytes of a save are written: false, with an error, when they are more than `maxBytes`,
// the limit of the reader of the file's kind.
bool checkWriteBytes(std::size_t bytes, std::size_t maxBytes, const std::wstring& fileName, LoadMessages& messages)
{
    if (bytes <= maxBytes)
        return true;
    // The limit is shown in whole megabytes, rounded down: 256 << 20 bytes shows as 256.
    addWriteRefusal(messages, fileName, ORBAX_Utilities::format_message1(11176, std::to_wstring(maxBytes >> 20)));
    return false;
}

} // namespace

void BoreholeCounts::reportRead(LoadMessages& messages, const std::wstring& fileName) const
{
    // A read stopped by a limit is reported as a kind 9 error that names the file and the first
    // exceeded count.
    addError(messages, 9, ORBAX_Utilities::format_message2(11177, fileName, exceededText(*this)));
}

void BoreholeCounts::addRow(std::size_t fields, const std::wstring& rockType,
                            const std::vector<std::string_view>& texts)
{
    // Rock type characters are wide characters, and the value texts are code page bytes, one
    // character each, so both add straight into one character total.
    std::size_t rowCharacters = rockType.size();
    for (const std::string_view text : texts)
        rowCharacters += text.size();
    addRow(fields, rowCharacters);
}

std::size_t unitCharacters(const Interval& unit)
{
    return unit.seam.length() + unit.ply.length() + unit.sample.length();
}

std::size_t rowCharacters(const LithData& row) { return row.rockType.length() + row.values.characterCount(); }

bool checkWriteCounts(const Borehole& borehole, const SchemaDefinition& schema, const std::wstring& fileName,
                      LoadMessages& messages)
{
    const BoreholeCounts counts = writtenCounts(borehole, schema);
    if (!counts.exceeded())
        return true;
    addWriteRefusal(messages, fileName, exceededText(counts));
    return false;
}

// A failure with no system code falls back to EIO, so a message is still shown. The size limit is
// given in megabytes, like the write limit.
std::wstring FileReadFailureText(ORBAX_Platform::FileRead outcome, int code, std::size_t maxBytes)
{
    switch (outcome) {
    case ORBAX_Platform::FileRead::TooLarge:
        return ORBAX_Utilities::format_message1(1090, std::to_wstring(maxBytes >> 20));
    case ORBAX_Platform::FileRead::NotRegular: return ORBAX_Utilities::get_message_wide(1091);
    default: return ORBAX_Utilities::SystemErrorText(code ? code : EIO);
    }
}

std::wstring SaveFailureText(const ORBAX_Platform::SafeSaveResult& result)
{
    using ORBAX_Platform::Refusal;
    // The refusal messages name the path the safe writer refused, which may differ from the
    // target, for example a link on the way to it.
    const std::wstring name = ORBAX_Platform::wide_from_path(result.refused);
    switch (result.refusal) {
    case Refusal::OthersLink: return ORBAX_Utilities::format_message1(1092, name);
    case Refusal::OthersDevice: return ORBAX_Utilities::format_message1(1093, name);
    case Refusal::PipeWithoutReader: return ORBAX_Utilities::format_message1(1094, name);
    case Refusal::OthersInSticky: return ORBAX_Utilities::format_message1(1089, name);
    case Refusal::Attributes:
        return ORBAX_Utilities::format_message2(1095, name, ORBAX_Platform::wide_from_utf8(result.error));
    case Refusal::Changed: return ORBAX_Utilities::format_message1(1100, name);
    case Refusal::NameTooLong: return ORBAX_Utilities::format_message1(11201, std::to_wstring(result.nameLimit));
    // When no refusal was made, the writer's own error text is the reason.
    case Refusal::None: break;
    }
    return ORBAX_Platform::wide_from_utf8(result.error);
}

std::wstring BackupFailureText(const ORBAX_Platform::SafeSaveResult& result)
{
    // A nonzero name limit means the backup name was too long; any other backup failure uses the
    // writer's backup error text.
    if (result.nameLimit != 0)
        return ORBAX_Utilities::format_message1(11201, std::to_wstring(result.nameLimit));
    return ORBAX_Platform::wide_from_utf8(result.backupError);
}

std::wstring AccessChangeText(const ORBAX_Platform::SafeSaveResult& result, const std::wstring& fileName)
{
    const ORBAX_Platform::AccessChange& change = result.accessChange;
    if (!change.changed)
        return std::wstring();
    // Modes are shown as four octal digits, so a mode of 0644 reads "0644".
    const auto octal = [](mode_t mode) {
        char text[16];
        std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
        return ORBAX_Platform::wide_from_utf8(text);
    };
    const auto wide = [](const std::string& name) { return ORBAX_Platform::wide_from_utf8(name); };
    std::wstring changes;
    // An attribute that is unchanged adds nothing, and the changes that remain are joined with ",
    // ". Even with `changed` set, all three may compare equal, and then no warning is given.
    const auto add = [&changes](int id, const std::wstring& was, const std::wstring& is) {
        if (was == is)
            return;
        changes += (changes.empty() ? L"" : L", ") + ORBAX_Utilities::format_message2(id, was, is);
    };
    add(1102, wide(ORBAX_Platform::owner_name(change.oldOwner)), wide(ORBAX_Platform::owner_name(change.newOwner)));
    add(1103, wide(ORBAX_Platform::group_name(change.oldGroup)), wide(ORBAX_Platform::group_name(change.newGroup)));
    add(1104, octal(change.oldMode), octal(change.newMode));
    return changes.empty() ? changes : ORBAX_Utilities::format_message2(1101, fileName, changes);
}

bool writeBoreholeFile(const std::wstring& fileName, const std::string& bytes, std::size_t maxBytes, bool backup,
                       LoadMessages& messages, const LoadMessages& notes, const ORBAX_Platform::ReplaceCheck& replaces)
{
    // The byte limit is checked before the safe writer runs, so a save that is too large leaves
    // the old file untouched.
    if (!checkWriteBytes(bytes.size(), maxBytes, fileName, messages))
        return false;
    const std::wstring suffix = L".backup";
    // An empty backup path tells the writer to keep no backup.
    const ORBAX_Platform::SafeSaveResult result = ORBAX_Platform::save_file_safely(
        ORBAX_Platform::path_from_wide(fileName), bytes,
        backup ? ORBAX_Platform::path_from_wide(fileName + suffix) : std::filesystem::path(), replaces);
    // Where the save put the backup, or would have: through a link, beside the linked file.
    const std::wstring backupName = ORBAX_Platform::wide_from_path(result.backupPath);
    // The notes and the access warning go out whenever the new file is at the name, even when a
    // later step such as the backup failed. Each note keeps its kind and severity and goes to the
    // summary or the detail list, as the note asks.
    if (result.ok || result.newFileInPlace) {
        for (const LoadMessage& note : notes)
            (note.summary ? addSummary : addMessage)(messages, note.kind, note.severity, note.text);
        const std::wstring changed = AccessChangeText(result, fileName);
        if (!changed.empty())
            addSummary(messages, 5, SeverityWarning, changed);
    }
    if (result.ok)
        return true;
    // The file at the name changed between the replace check and the write. Message 11018 names
    // the backup that holds that changed file; 11019 is used when no backup took it.
    if (result.changedAfterCheck && result.step == "write") {
        // Where the backup could not take its name, the message below says where the old file is.
        const std::wstring kept = result.backedUp ? backupName : std::wstring();
        addError(messages, 5, ORBAX_Utilities::format_message(kept.empty() ? 11019 : 11018, {fileName, kept}));
        return false;
    }
    // The arguments include the room left for the file name itself: the limit minus the 7
    // characters of ".backup". A limit of 255 leaves 248.
    if (result.refusal == ORBAX_Platform::Refusal::NameTooLong) {
        addError(messages, 7,
                 ORBAX_Utilities::format_message(11200, {fileName, backupName, std::to_wstring(result.nameLimit),
                                                         std::to_wstring(result.nameLimit - suffix.size())}));
        return false;
    }
    // Here the new file already stands at the name. Message 11202 applies when an older backup was
    // kept; 11203 applies otherwise.
    if (result.step == "backup" && result.newFileInPlace) {
        // No copy was tried: the replaced file could not take the backup's name after the new one had
        // taken its own, and the message says where it is kept.
        addError(messages, 7,
                 ORBAX_Utilities::format_message(result.olderBackupKept ? 11202 : 11203,
                                                 {fileName, backupName, ORBAX_Platform::wide_from_utf8(result.error),
                                                  ORBAX_Platform::wide_from_path(result.keptAs),
                                                  ORBAX_Platform::wide_from_path(result.keptIn)}));
        return false;
    }
    std::wstring reason = SaveFailureText(result);
    // The catalogue message adds its own full stop, so a trailing one in the reason is removed to
    // avoid doubling it.
    if (result.step == "backup") {
        // The message ends the reason with its own full stop.
        if (!reason.empty() && reason.back() == L'.')
            reason.pop_back();
        addError(messages, 7, ORBAX_Utilities::format_message(11004, {fileName, backupName, reason}));
        return false;
    }
    // A failure to open the file uses 11001; any other step, including a refusal by `replaces`,
    // uses 11017.
    addError(messages, 5, ORBAX_Utilities::format_message(result.step == "open" ? 11001 : 11017, {fileName, reason}));
    return false;
}

} // namespace ORBAX_Logging
