// The desktop program's rows of the borehole formats: Prolog 2.1 and 3.0, Prolog 4 and CSV.
#include "dialogs/DesktopFormats.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "core/catalogue/Messages.h"
#include "core/csv/Borehole_CSV.h"
#include "core/formats/BoreholeFormats.h"
#include "core/model/NoCaseCompare.h"
#include "core/model/SchemaList.h"
#include "core/prolog/Borehole_Prolog.h"
#include "dialogs/OptionsCSV.h"
#include "dialogs/OptionsProlog.h"
#include "dialogs/OptionsProlog4.h"
#include "platform/Text.h"
#include "widgets/dialogs/PropertySheet.h"
#include "widgets/profile/QuorSettings.h"

using ORBAX_Logging::OptionsData;
using ORBAX_Logging::SchemaDefinitionList;
using ORBAX_Logging::SchemaPtr;

namespace {

// The record that a format's remembered or chosen options give.
template <class Profile>
std::unique_ptr<OptionsData> recordOf(const Profile& profile, const SchemaDefinitionList& schemas, bool backup)
{
    using Record = decltype(profile.toOptionsData(schemas, backup));
    return std::make_unique<Record>(profile.toOptionsData(schemas, backup));
}

// The record of the remembered options with `schema` (null: none) in place of the one they name.
template <class Profile>
std::unique_ptr<OptionsData> recordWith(Profile profile, const SchemaDefinitionList& schemas, bool backup,
                                        SchemaPtr schema)
{
    // Built for a schema the list has, then given the one wanted.
    if (schemas.empty())
        throw std::runtime_error(ORBAX_Platform::utf8_from_wide(ORBAX_Utilities::format_message1(11002, L"")));
    profile.schemaId = static_cast<std::uint32_t>(schemas.front()->id);
    std::unique_ptr<OptionsData> record = recordOf(profile, schemas, backup);
    record->schema = std::move(schema);
    return record;
}

// The remembered options where their schema is there, else those with the schema `fallback` picks.
template <class Profile, class Fallback>
std::unique_ptr<OptionsData> unattendedRecord(const Profile& profile, const SchemaDefinitionList& schemas, bool backup,
                                              Fallback fallback)
{
    if (ORBAX_Logging::lookupSchemaById(schemas, static_cast<std::int32_t>(profile.schemaId)))
        return recordOf(profile, schemas, backup);
    return recordWith(profile, schemas, backup, fallback());
}

// The first schema of the page's list (valid ones, by name without regard to case) with `fields` fields.
SchemaPtr firstSchemaWith(const SchemaDefinitionList& schemas, int fields)
{
    const NoCaseCompare compare;
    SchemaPtr found;
    for (const SchemaPtr& schema : schemas)
        if (!schema->validName().empty() && fields > 0 && schema->fields.size() == static_cast<std::size_t>(fields) &&
            (!found || compare(schema->name, found->name) < 0))
            found = schema;
    if (!found)
        throw std::runtime_error(
            ORBAX_Platform::utf8_from_wide(ORBAX_Utilities::format_message1(29605, std::to_wstring(fields))));
    return found;
}

// The schema for the columns of the CSV file's first line.
SchemaPtr csvSchemaFor(const SchemaDefinitionList& schemas, const std::wstring& fileName)
{
    ORBAX_Logging::LoadMessages messages;
    const unsigned columns = ORBAX_Logging::Borehole_CSV::importSchema(fileName, messages);
    return firstSchemaWith(schemas, static_cast<int>(std::min<unsigned>(columns, INT_MAX)));
}

// The schema for a Prolog file's records: none where the configuration's schema for the file's version
// ("prolog21", "prolog3") has their fields, or where the file gives no count of them (a 3.0 file without
// its entries, a file that is no Prolog file): the reader then takes that schema or tells what is
// wrong; else the first schema with as many fields.
SchemaPtr prologSchemaFor(const SchemaDefinitionList& schemas, const std::wstring& fileName)
{
    ORBAX_Logging::LoadMessages messages;
    // A 2.1 file's records have 25 fields; a 3.0 file's the entries its first line counts, and two.
    const int fields = ORBAX_Logging::Borehole_Prolog::importSchema(fileName, messages);
    auto fits = [&](const wchar_t* name) {
        const SchemaPtr schema = ORBAX_Logging::lookupSchemaByName(schemas, name);
        return schema && schema->fields.size() == static_cast<std::size_t>(fields);
    };
    if (fields <= 2 || fits(L"prolog3") || (fields == 25 && fits(L"prolog21")))
        return SchemaPtr();
    return firstSchemaWith(schemas, fields);
}

// What a format's row does the same way for every format: its options remembered in the start-up
// settings at `Profile` (with the always-ask choice at `AlwaysAsk`, where the format has one) and in
// the profile's section `Section`, and chosen on its page `Page`.
template <class Page, auto Profile, auto AlwaysAsk, const wchar_t* Section>
struct Remembered {
    static constexpr bool StartupSettings::*alwaysAsk = AlwaysAsk;

    static std::unique_ptr<OptionsData> record(const StartupSettings& settings, const SchemaDefinitionList& schemas,
                                               bool backup)
    {
        return recordOf(settings.*Profile, schemas, backup);
    }
    static std::unique_ptr<OptionsData> chosen(const FormatOptionsPage& page, const SchemaDefinitionList& schemas,
                                               bool backup)
    {
        return recordOf(static_cast<const Page&>(page).options, schemas, backup);
    }
    static void take(const FormatOptionsPage& page, StartupSettings& settings)
    {
        const Page& own = static_cast<const Page&>(page);
        settings.*Profile = own.options;
        if constexpr (AlwaysAsk != nullptr)
            settings.*AlwaysAsk = own.alwaysAsk;
    }
    // Always-ask is on where the profile never set it.
    static void load(StartupSettings& settings, const SchemaDefinitionList& schemas)
    {
        CQuorSettings profile(Section);
        if constexpr (AlwaysAsk != nullptr)
            settings.*AlwaysAsk = profile.ReadInt(L"AlwaysAsk", 1) != 0;
        (settings.*Profile).load(profile, schemas);
    }
    static void save(const StartupSettings& settings, const SchemaDefinitionList& schemas)
    {
        CQuorSettings profile(Section);
        if constexpr (AlwaysAsk != nullptr)
            profile.WriteInt(L"AlwaysAsk", settings.*AlwaysAsk ? 1 : 0);
        (settings.*Profile).save(profile, schemas);
    }
};

constexpr wchar_t prologSection[] = L"PrologOptions";
constexpr wchar_t prolog4Section[] = L"Prolog4Options";
constexpr wchar_t csvSection[] = L"CSVOptions";
using Prolog =
    Remembered<COptionsProlog, &StartupSettings::m_prologOptions, &StartupSettings::m_prologAlwaysAsk, prologSection>;
using Prolog4 = Remembered<COptionsProlog4, &StartupSettings::m_prolog4Options, nullptr, prolog4Section>;
using Csv = Remembered<COptionsCSV, &StartupSettings::m_csvOptions, &StartupSettings::m_csvAlwaysAsk, csvSection>;

} // namespace

const std::vector<DesktopFormat>& AllDesktopFormats()
{
    static const std::vector<DesktopFormat> rows = {
        {ORBAX_Logging::FormatProlog21, Prolog::record, Prolog::alwaysAsk,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas, const std::wstring& fileName,
            PropertySheet* sheet) -> FormatOptionsPage* {
             return new COptionsProlog(settings.m_prologOptions, schemas, fileName, sheet);
         },
         [](const StartupSettings& settings, const OptionsData* stored, const SchemaDefinitionList* schemas,
            unsigned fieldCount, PropertySheet* sheet) -> FormatOptionsPage* {
             // The remembered choices with the schema the borehole has now.
             PrologOptions start = settings.m_prologOptions;
             if (stored && stored->schema)
                 start.schemaId = static_cast<std::uint32_t>(stored->schema->id);
             return new COptionsProlog(start, schemas, fieldCount, sheet);
         },
         Prolog::chosen,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas) -> FormatOptionsPage* {
             return new COptionsProlog(settings.m_prologOptions, schemas, settings.m_prologAlwaysAsk);
         },
         Prolog::take, Prolog::load, Prolog::save,
         [](const StartupSettings& settings, const SchemaDefinitionList& schemas, const std::wstring& fileName,
            bool backup) {
             // With no schema nominated the reader takes the configuration's one for the file's version;
             // where that has not the file's fields (the shipped configuration has none for 3.0), the
             // first with as many is nominated, as for a CSV file.
             return unattendedRecord(settings.m_prologOptions, schemas, backup,
                                     [&] { return prologSchemaFor(schemas, fileName); });
         }},
        {ORBAX_Logging::FormatProlog40, Prolog4::record, Prolog4::alwaysAsk,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas, const std::wstring& fileName,
            PropertySheet* sheet) -> FormatOptionsPage* {
             return new COptionsProlog4(settings.m_prolog4Options, schemas, fileName, sheet);
         },
         nullptr, Prolog4::chosen,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas) -> FormatOptionsPage* {
             return new COptionsProlog4(settings.m_prolog4Options, schemas);
         },
         Prolog4::take, Prolog4::load, Prolog4::save,
         [](const StartupSettings& settings, const SchemaDefinitionList& schemas, const std::wstring&, bool backup) {
             // Without the remembered schema the file's heading template gives it.
             Prolog4Options options = settings.m_prolog4Options;
             options.deduce = options.deduce ||
                              !ORBAX_Logging::lookupSchemaById(schemas, static_cast<std::int32_t>(options.schemaId));
             return recordOf(options, schemas, backup);
         }},
        {ORBAX_Logging::FormatCSV, Csv::record, Csv::alwaysAsk,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas, const std::wstring& fileName,
            PropertySheet* sheet) -> FormatOptionsPage* {
             return new COptionsCSV(schemas, settings.m_csvOptions, fileName, sheet);
         },
         [](const StartupSettings& settings, const OptionsData* stored, const SchemaDefinitionList* schemas,
            unsigned fieldCount, PropertySheet* sheet) -> FormatOptionsPage* {
             // What the borehole was read or written with, else the remembered choices.
             const CSVOptions start = stored ? CSVOptions(*stored) : settings.m_csvOptions;
             return new COptionsCSV(schemas, start, fieldCount, sheet);
         },
         Csv::chosen,
         [](const StartupSettings& settings, const SchemaDefinitionList* schemas) -> FormatOptionsPage* {
             return new COptionsCSV(schemas, settings.m_csvOptions, settings.m_csvAlwaysAsk);
         },
         Csv::take, Csv::load, Csv::save,
         [](const StartupSettings& settings, const SchemaDefinitionList& schemas, const std::wstring& fileName,
            bool backup) {
             return unattendedRecord(settings.m_csvOptions, schemas, backup,
                                     [&] { return csvSchemaFor(schemas, fileName); });
         }},
    };
    return rows;
}

const DesktopFormat& DesktopFormatOf(std::int32_t code)
{
    if (const ORBAX_Logging::BoreholeFormat* format = ORBAX_Logging::BoreholeFormats::find(code))
        for (const DesktopFormat& row : AllDesktopFormats())
            if (row.code == format->code)
                return row;
    throw ORBAX_Logging::BoreholeFormatError("unknown file type");
}

std::unique_ptr<FormatOptionsPage> AskOnFormatPage(QWidget* parent,
                                                   const std::function<FormatOptionsPage*(PropertySheet*)>& makePage)
{
    CEnhancedPropertySheet sheet(ORBAX_Utilities::get_message_wide(182), parent);
    std::unique_ptr<FormatOptionsPage> page(makePage(&sheet));
    sheet.AddPage(page.get());
    const bool ok = sheet.DoModal() == QDialog::Accepted;
    // The page belongs to the caller, not to the sheet that showed it.
    page->setParent(nullptr);
    if (!ok)
        page.reset();
    return page;
}
