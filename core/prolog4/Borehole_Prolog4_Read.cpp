/*
 * Reads a Prolog 4 XML document, from a file or from bytes in memory, into the borehole's units.
 * load, loadBytes, read and readBytes all pass through readFrom, which parses the document, checks
 * its version and reads the templates. It then picks the schema and finds the data log's m_Data
 * element. readUnits turns its CLithData rows into intervals, and m_Data is then emptied so the
 * kept document can take the rows of a later save. Failures become entries in LoadMessages, and a
 * read that fails clears the units.
 */
#include "core/prolog4/Borehole_Prolog4.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/catalogue/Messages.h"
#include "core/model/BadNumbers.h"
#include "core/model/DepthResolution.h"
#include "core/model/Exception.h"
#include "core/model/FileLimits.h"
#include "core/model/InternalError.h"
#include "core/model/ValueText.h"
#include "core/prolog4/XmlText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

using namespace xercesc;

namespace ORBAX_Logging {
namespace {

// Marks a missing or unreadable depth; the row reader starts each value from it and falls back to
// it when parseReal fails.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Wraps the detail in message 11008 with code 10, the form shared by malformed documents, refusals
// and both kinds of caught exception.
void addReadError(LoadMessages& messages, const std::wstring& detail)
{
    addError(messages, 10, ORBAX_Utilities::format_message1(11008, detail));
}

} // namespace

Borehole_Prolog4::Borehole_Prolog4(SchemaPtr boreholeSchema) : Borehole(std::move(boreholeSchema)), parser(true) {}

Borehole_Prolog4::~Borehole_Prolog4() = default;

std::unique_ptr<Borehole> Borehole_Prolog4::load(const std::wstring& fileName, Prolog4OptionsData& options,
                                                 LoadMessages& messages)
{
    return loadFrom(fileName, nullptr, options, messages);
}

std::unique_ptr<Borehole> Borehole_Prolog4::loadBytes(const std::string& bytes, const std::wstring& fileName,
                                                      Prolog4OptionsData& options, LoadMessages& messages)
{
    return loadFrom(fileName, &bytes, options, messages);
}

std::unique_ptr<Borehole> Borehole_Prolog4::loadFrom(const std::wstring& fileName, const std::string* bytes,
                                                     Prolog4OptionsData& options, LoadMessages& messages)
{
    try {
        auto borehole = std::make_unique<Borehole_Prolog4>(options.schema);
        borehole->readFrom(options, fileName, bytes, messages);
        // This is the same failure test readFrom applies at its end, so the read borehole is
        // returned only when readFrom kept its units; otherwise control falls through to the empty
        // plain Borehole below.
        if (!hasReadFailure(messages, options.keepGivenDepths))
            return borehole;
    } catch (const std::exception& e) {
        addReadError(messages, ORBAX_Platform::widen_cp1252(e.what()));
    } catch (...) {
        std::wstring text = current_xml_exception_text();
        addReadError(messages, text.empty() ? L"unknown error" : text);
    }
    try {
        return std::make_unique<Borehole>(options.schema);
    } catch (...) {
        return std::unique_ptr<Borehole>();
    }
}

void Borehole_Prolog4::read(Prolog4OptionsData& options, const std::wstring& fileName, LoadMessages& messages)
{
    readFrom(options, fileName, nullptr, messages);
}

void Borehole_Prolog4::readBytes(Prolog4OptionsData& options, const std::string& bytes, const std::wstring& fileName,
                                 LoadMessages& messages)
{
    readFrom(options, fileName, &bytes, messages);
}

void Borehole_Prolog4::readFrom(Prolog4OptionsData& options, const std::wstring& fileName, const std::string* bytes,
                                LoadMessages& messages)
{
    try {
        // Resetting first lets one object be read again: the old units, the version and the
        // pointer into the previous document must not survive into the new read.
        Borehole::clear();
        dataElement = nullptr;
        version = 0;

        std::wstring error;
        // Only Parsed continues. An open failure is reported with code 5 and 11001, malformed XML
        // as 11143 inside a read error, and a refusal passes the parser's own text on.
        switch (bytes ? parser.parseBytes(*bytes, fileName, error) : parser.parse(fileName, error, &options.fileRead)) {
        case Prolog4Parser::Outcome::OpenFailed:
            addError(messages, 5, ORBAX_Utilities::format_message2(11001, fileName, error));
            return;
        case Prolog4Parser::Outcome::Malformed:
            addReadError(messages, ORBAX_Utilities::format_message2(11143, fileName, error));
            return;
        case Prolog4Parser::Outcome::Refused: addReadError(messages, error); return;
        case Prolog4Parser::Outcome::Parsed: break;
        }
        const DOMElement* root = parser.document()->getDocumentElement();

        // The version is checked before formatCode is set, so a document with an unknown version
        // ends with 11009 and leaves the options' format code unchanged.
        try {
            version = checkVersion(root);
        } catch (const std::exception&) {
            addError(messages, 10, prolog4ErrorText(11009));
            return;
        }
        options.formatCode = version;

        std::vector<std::shared_ptr<SchemaDefinition>> schemas;
        std::vector<std::wstring> names;
        readTemplates(root, messages, schemas, names);
        if (hasFailure(messages))
            return;

        // dataLogIndex chooses both the template and, in a 4.1 file, the CDataLog. For example,
        // index 1 uses schemas[1] when there are two templates, but reports 11016 when there is
        // only one.
        const std::uint32_t index = options.dataLogIndex;
        if (index >= schemas.size()) {
            addError(messages, 17, ORBAX_Utilities::format_message1(11016, fileName));
            return;
        }
        // With deduce the borehole copies the file's template. Otherwise it copies the options'
        // schema; a field count different from the template's is noted (code 16, 11007), but the
        // read goes on.
        if (options.deduce) {
            schema = std::make_shared<SchemaDefinition>(*schemas[index]);
        } else {
            if (!options.schema) {
                addError(messages, 6, ORBAX_Utilities::format_message1(11002, std::wstring()));
                return;
            }
            schema = std::make_shared<SchemaDefinition>(*options.schema);
            if (options.schema->fields.size() != schemas[index]->fields.size())
                addError(messages, 16, ORBAX_Utilities::get_message_wide(11007));
        }

        // A 4.0 document is searched from the root for its m_Data, while a 4.1 document is
        // searched inside the chosen CDataLog. Zero or several m_Data elements leave dataElement
        // null, which is reported as 11013 below.
        if (version == 3) {
            std::vector<DOMElement*> data = elements_by_tag(root, L"m_Data");
            if (data.size() == 1)
                dataElement = data.front();
        } else {
            // findDataLog throws when CDataLogs is missing or repeated; the outer catch turns that
            // into a read error and clears the units.
            std::vector<DOMElement*> logs = findDataLog(root);
            if (logs.size() <= index) {
                addError(messages, 10, prolog4ErrorText(11013));
                return;
            }
            std::vector<DOMElement*> data = elements_by_tag(logs[index], L"m_Data");
            if (data.size() == 1)
                dataElement = data.front();
        }
        if (!dataElement) {
            addError(messages, 10, prolog4ErrorText(11013));
            return;
        }

        // The rows are read before m_Data is emptied: afterwards the units hold the data and the
        // kept document holds none of the old rows.
        readUnits(options, messages);
        emptyDataElement();

        // Only the units are dropped on failure; the schema chosen above stays. A borehole that
        // read well is named after the file path.
        if (hasReadFailure(messages, options.keepGivenDepths))
            std::vector<Interval>::clear();
        else
            setNameFromPath(fileName);
    } catch (const std::exception& e) {
        addReadError(messages, ORBAX_Platform::widen_cp1252(e.what()));
        std::vector<Interval>::clear();
    } catch (...) {
        // The XML library's exceptions are not standard ones; they end the read the same way.
        std::wstring text = current_xml_exception_text();
        addReadError(messages, text.empty() ? L"unknown error" : text);
        std::vector<Interval>::clear();
    }
}

// A document with no m_Version, or with several, counts as 4.0 (3). A single m_Version must read
// exactly 4.1 after trimming blanks, so a single one reading "4.0" throws.
int Borehole_Prolog4::checkVersion(const DOMElement* root)
{
    std::vector<DOMElement*> versions = elements_by_tag(root, L"m_Version");
    if (versions.size() != 1)
        return 3;
    if (ORBAX_Platform::trimmed_blanks(direct_text(versions.front())) == L"4.1")
        return 4;
    throw Exception(5);
}

// The returned list may be empty; readFrom checks it against the chosen index.
std::vector<DOMElement*> Borehole_Prolog4::findDataLog(const DOMElement* root)
{
    std::vector<DOMElement*> logs = elements_by_tag(root, L"CDataLogs");
    if (logs.size() != 1)
        throw std::runtime_error(ORBAX_Utilities::get_message(11013));
    return elements_by_tag(logs.front(), L"CDataLog");
}

// Children are removed from the last to the first until none is left, so m_Data ends with no
// content at all, text nodes included.
void Borehole_Prolog4::emptyDataElement()
{
    if (!dataElement)
        return;
    // Released nodes go back to the document, which makes the nodes of the next save from them.
    while (DOMNode* last = dataElement->getLastChild())
        dataElement->removeChild(last)->release();
}

// Groups rows into units in file order. A 100-percent row with no interbedded unit open becomes a
// unit of its own, and its depths are resolved at once. A lower percentage opens an interbedded
// unit, further rows join it, and the next 100-percent row becomes its composite, which resolves
// the unit. For example, percentages 100, 60, 40, 100 give two units: the first alone, the second
// with two elements and a composite.
void Borehole_Prolog4::readUnits(const Prolog4OptionsData& options, LoadMessages& messages)
{
    const std::vector<DOMElement*> rows = elements_by_tag(dataElement, L"CLithData");
    // Every row holds a value for every column of the schema, so a file of near-empty rows under a
    // template of thousands of headings is bounded by the cells counted, not by its size.
    const std::size_t columns = schema->fields.size();
    BoreholeCounts counts;
    const UnitValueFields unitFields(*schema);

    bool newUnit = true;
    double runningDepth = 0.0;
    // Capping the reservation one past MaxBoreholeUnits keeps a file's raw row count from deciding
    // the allocation by itself.
    reserve(std::min(rows.size(), MaxBoreholeUnits + 1));
    // Percentages that are no number, told in one message after the read.
    BadNumbers badPercentages;
    // Depths, thicknesses and recovered lengths that are not wholly a number, told the same way.
    BadDepths badDepths(*schema);
    std::wstring percentageText;
    std::size_t rowNumber = 0;
    for (const DOMElement* element : rows) {
        ++rowNumber;
        LithData row(schema);
        UnitRowValues values;
        if (!readLithData(element, row, values, percentageText, badDepths, rowNumber))
            badPercentages.note(rowNumber, std::wstring_view(percentageText));

        // Every row is counted, including those merged into a unit, so the cell and character
        // limits follow the rows in the file.
        counts.addRow(columns, rowCharacters(row));

        // The row is moved into its unit whole (it has the unit's schema), not copied.
        const std::int32_t percentage = row.percentage;
        // Rows that resolve nothing keep ResolvedConsistent, so only a resolution from
        // resolveAndReport can end the loop.
        int resolution = ResolvedConsistent;
        if (newUnit) {
            emplace_back(schema);
            back().elements.push_back(std::move(row));
            if (percentage == 100)
                resolution = resolveAndReport(messages, options.precision, back(), runningDepth, values.top,
                                              values.bottom, values.thickness, options.keepGivenDepths);
            else
                newUnit = false; // an interbedded unit has begun
            setUnitValues(back(), values, unitFields, counts.characters);
        } else if (percentage == 100) {
            Interval& unit = back();
            unit.composite = std::move(row);
            setUnitValues(unit, values, unitFields, counts.characters);
            resolution = resolveAndReport(messages, options.precision, unit, runningDepth, values.top, values.bottom,
                                          values.thickness, options.keepGivenDepths);
            newUnit = true;
        } else {
            back().elements.push_back(std::move(row));
        }
        // A unit that cannot be placed ends the read, as its message says.
        if (resolution >= OnlyTopGiven)
            return;
        // The limits are checked after each row, so the read stops on the row that passes one, and
        // the parsed file's name is reported.
        counts.units = size();
        if (counts.exceeded()) {
            counts.reportRead(messages, parser.fileName());
            return;
        }
    }
    // An interbedded unit still open at the end has no composite row; the warning names the
    // running depth reached.
    if (!newUnit)
        addSummary(messages, 3, SeverityWarning,
                   ORBAX_Utilities::format_message1(11142, realText(options.precision, runningDepth)));
    // Bad percentages and bad depths are each reported in one message after all rows, so a file
    // with many bad cells does not flood the messages.
    badPercentages.report(messages, 3, 11180);
    badDepths.report(messages, 3, 11183);
}

// Elements are matched to schema fields by position: the k-th element child is field k.
// Non-element children are skipped, and elements beyond the schema's fields are ignored. Depth
// kinds and seam, ply and sample go to values; rock type and percentage go to the row; free fields
// go to the texts.
bool Borehole_Prolog4::readLithData(const DOMElement* lithData, LithData& row, UnitRowValues& values,
                                    std::wstring& percentageText, BadDepths& badDepths, std::size_t rowNumber) const
{
    bool percentageRead = true;
    const std::vector<FieldDefinition>& fields = schema->fields;
    std::size_t k = 0;
    // The free fields' texts, given to the row in one go.
    std::vector<std::wstring> texts = row.values.toVector();
    // The number a text begins with, as ever; an empty text is a missing value, and one that is not
    // wholly a number ("5.0abc", "1,5", "1e400") is noted.
    auto real = [&](const std::wstring& text) {
        double value = kNaN;
        if (!parseReal(text, value))
            value = kNaN;
        // A second parse only judges the text: nothing parsed, characters after the number, or an
        // infinite result gets it noted under field k, while the value kept is still parseReal's.
        std::size_t used = 0;
        const double whole = ORBAX_Platform::parse_double(text, &used);
        // Trailing whitespace is allowed; anything else after the parsed number means the text is
        // not wholly a number.
        const bool trailing = text.find_first_not_of(L" \t\n\r\v\f", used) != std::wstring::npos;
        if (!text.empty() && (used == 0 || trailing || std::isinf(whole)))
            badDepths.note(k, rowNumber, std::wstring_view(text), value);
        return value;
    };
    for (const DOMNode* child = lithData->getFirstChild(); child && k < fields.size();
         child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        std::wstring text = ORBAX_Platform::trimmed_blanks(direct_text(child));
        switch (fields[k].kind) {
        case BOTTOM: values.bottom = real(text); break;
        case THICKNESS: values.thickness = real(text); break;
        case RECOVERED: values.recovered = real(text); break;
        case TOP: values.top = real(text); break;
        case PERCENTAGE: {
            std::int32_t percentage = 100;
            // An empty percentage is the writer's way of saying 100; any other text that is no
            // whole number is read as 100 too, but the reader says so.
            percentageRead = parseInteger(text, percentage) || text.empty();
            row.percentage = percentageRead ? percentage : 100;
            if (!percentageRead)
                percentageText = std::move(text);
            break;
        }
        case ROCKTYPE: row.rockType = std::move(text); break;
        case SEAM: values.seam = std::move(text); break;
        case PLY: values.ply = std::move(text); break;
        case SAMPLE: values.sample = std::move(text); break;
        case STRING:
        case REAL:
        case INTEGER:
            if (k < texts.size())
                texts[k] = std::move(text);
            break;
        default: break;
        }
        // k advances for every element, including kinds that store nothing, so later elements stay
        // aligned with their fields.
        ++k;
    }
    // The free texts are handed to the row once, after every element is read.
    row.values.assign(texts);
    return percentageRead;
}

} // namespace ORBAX_Logging
