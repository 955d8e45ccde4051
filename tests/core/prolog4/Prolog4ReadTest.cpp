// Reading Prolog 4 documents: versions, templates, data logs, interbedded units and damaged files.
#include <gtest/gtest.h>

#include <cmath>

#include "core/prolog4/Borehole_Prolog4.h"
#include "tests/support/TestSupport.h"

using namespace ORBAX_Logging;

namespace {

std::wstring wide(const std::filesystem::path& p) { return p.wstring(); }

// Builds options that deduce the schema from the file's own template, read the data log at the
// given index (the first by default) and use a precision of 2.
Prolog4OptionsData deduced(std::uint32_t index = 0)
{
    Prolog4OptionsData options;
    options.deduce = true;
    options.dataLogIndex = index;
    options.precision = 2;
    return options;
}

// Returns true when any message's text contains part as a substring. The default kind of -1
// accepts messages of every kind; any other value must equal the message's kind. An empty list
// gives false.
bool holds(const LoadMessages& messages, const std::wstring& part, int kind = -1)
{
    for (const LoadMessage& m : messages) {
        if (m.text.find(part) != std::wstring::npos && (kind < 0 || m.kind == kind))
            return true;
    }
    return false;
}

// Parses xml from memory under the name doc.prolog inside dir. Messages that quote the file name
// can then be compared with wide(dir / "doc.prolog").
std::unique_ptr<Borehole> loadText(const QuorTest::TempDir& dir, const std::string& xml, Prolog4OptionsData options,
                                   LoadMessages& messages)
{
    return Borehole_Prolog4::loadBytes(xml, wide(dir / "doc.prolog"), options, messages);
}

// A template named T with four headings: Rock, Pct, Seam and Base. The hand-built documents below
// give each CLithData row four children a to d, one per heading. The depth messages name the
// fourth heading, Base.
const char* const kMinimalTemplate = "<CHTemplates><CHTemplate><m_Name>T</m_Name><CHeadings>"
                                     "<m_HeadingItem><CItem><m_Heading>Rock</m_Heading></CItem></m_HeadingItem>"
                                     "<m_HeadingItem><CItem><m_Heading>Pct</m_Heading></CItem></m_HeadingItem>"
                                     "<m_HeadingItem><CItem><m_Heading>Seam</m_Heading></CItem></m_HeadingItem>"
                                     "<m_HeadingItem><CItem><m_Heading>Base</m_Heading></CItem></m_HeadingItem>"
                                     "</CHeadings></CHTemplate></CHTemplates>";

} // namespace

// Reads the first data log of the shared two_logs.prolog. A clean read gives no messages, a
// Borehole_Prolog4 of version 4 with formatCode 4 written back into the options, the file name
// without its extension as the borehole name, and three intervals.
TEST(Prolog4Read, VersionFourOneWithInterbeddedUnits)
{
    Prolog4OptionsData options = deduced();
    LoadMessages messages;
    auto loaded = Borehole_Prolog4::load(wide(QuorTest::data_file("prolog4/two_logs.prolog")), options, messages);
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].text.begin(), messages[0].text.end());
    // A read that succeeds returns the Prolog 4 subclass. Refused documents give a plain Borehole
    // instead, which the cast turns into nullptr.
    auto* borehole = dynamic_cast<Borehole_Prolog4*>(loaded.get());
    ASSERT_NE(borehole, nullptr);
    EXPECT_EQ(borehole->version, 4);
    EXPECT_EQ(options.formatCode, 4);
    EXPECT_EQ(borehole->name, L"two_logs");
    ASSERT_EQ(borehole->size(), 3u);

    // A bottom of 2.0 and a thickness of 2.0 put this interval's top at 0.
    const Interval& first = (*borehole)[0];
    EXPECT_DOUBLE_EQ(first.bottom, 2.0);
    EXPECT_DOUBLE_EQ(first.thickness, 2.0);
    EXPECT_DOUBLE_EQ(first.recovered, 1.5);
    EXPECT_EQ(first.seam, L"A");
    EXPECT_EQ(first.ply, L"A1");
    EXPECT_EQ(first.sample, L"S-001");
    // Index 5 is the sixth column, a STRING field in the schema that the next test lists.
    EXPECT_EQ(first.elements[0].values[5], L"grey");

    // 60 + 40, closed by the 100 percent composite row whose unit values replace the first row's.
    const Interval& mixed = (*borehole)[1];
    ASSERT_EQ(mixed.elements.size(), 2u);
    EXPECT_EQ(mixed.elements[0].rockType, L"COAL");
    EXPECT_EQ(mixed.elements[0].percentage, 60);
    EXPECT_EQ(mixed.elements[1].values[5], L"dark & soft");
    EXPECT_EQ(mixed.composite->rockType, L"IN GENERAL");
    // A bottom of 5.0 and a thickness of 3.0 mean the interval starts at 2.0, the first interval's
    // bottom, so the two 60 and 40 percent rows share one depth range.
    EXPECT_DOUBLE_EQ(mixed.bottom, 5.0);
    EXPECT_DOUBLE_EQ(mixed.thickness, 3.0);
    EXPECT_EQ(mixed.ply, L"B2");
    EXPECT_EQ(mixed.sample, L"S-003");

    const Interval& last = (*borehole)[2];
    EXPECT_DOUBLE_EQ(last.bottom, 6.25);
    // The expected value holds characters from U+00E9 up to U+1F600, the last above U+FFFF. It
    // checks that characters beyond single-byte and 16-bit ranges reach the wide string intact.
    EXPECT_EQ(last.elements[0].values[5], std::wstring(L"caf\x00E9 \x20AC \x1F600"));
}

TEST(Prolog4Read, TemplatesBecomeSchemas)
{
    Prolog4OptionsData options = deduced();
    LoadMessages messages;
    auto loaded = Borehole_Prolog4::load(wide(QuorTest::data_file("prolog4/two_logs.prolog")), options, messages);
    ASSERT_TRUE(loaded->schema);
    // The ten field kinds in template column order. Index 6 is the STRING column whose heading is
    // not in use, named "(not in use)" below.
    const std::vector<std::int32_t> kinds = {ROCKTYPE, PERCENTAGE, SEAM,      PLY,       SAMPLE,
                                             STRING,   STRING,     RECOVERED, THICKNESS, BOTTOM};
    ASSERT_EQ(loaded->schema->fields.size(), kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k)
        EXPECT_EQ(loaded->schema->fields[k].kind, kinds[k]) << k;
    EXPECT_EQ(loaded->schema->fields[6].name, L"(not in use)");
    EXPECT_EQ(loaded->schema->name, L"Coal log");

    // The second data log with its four-column template: the first three positions win.
    Prolog4OptionsData second = deduced(1);
    // The same messages list is reused, so the emptiness check that follows covers both reads.
    auto other = Borehole_Prolog4::load(wide(QuorTest::data_file("prolog4/two_logs.prolog")), second, messages);
    ASSERT_TRUE(messages.empty());
    ASSERT_EQ(other->size(), 1u);
    EXPECT_EQ(other->schema->fields[3].kind, BOTTOM);
    EXPECT_EQ(other->schema->fields[2].kind, SEAM);
    EXPECT_DOUBLE_EQ((*other)[0].bottom, 7.0);
    EXPECT_EQ((*other)[0].seam, L"Z");

    std::vector<std::wstring> names;
    std::vector<unsigned> counts;
    // listTemplates gives each template's name and heading count without loading data. The 10
    // headings of "Coal log" match the ten fields above, and the 4 of "Short" match the second
    // log's schema.
    Borehole_Prolog4::listTemplates(wide(QuorTest::data_file("prolog4/two_logs.prolog")), names, counts);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Coal log", L"Short"}));
    EXPECT_EQ(counts, (std::vector<unsigned>{10, 4}));
}

// An older 4.0 document reads with formatCode 3 and exactly one warning, the one about row 1's
// percentage "abc".
TEST(Prolog4Read, VersionFourZeroDocument)
{
    Prolog4OptionsData options = deduced();
    LoadMessages messages;
    auto loaded = Borehole_Prolog4::load(wide(QuorTest::data_file("prolog4/old_format.prolog")), options, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(holds(messages, L"Row 1 of the data gives \"abc\" as its percentage"));
    EXPECT_EQ(options.formatCode, 3);
    // The schema takes its name from the file's single template, the same "RockType" that
    // listTemplates reports at the end.
    EXPECT_EQ(loaded->schema->name, L"RockType");
    const auto& fields = loaded->schema->fields;
    EXPECT_EQ(fields[3].kind, SAMPLE);
    EXPECT_EQ(fields[4].kind, STRING); // a second "sample" heading is a plain column
    EXPECT_EQ(fields[5].name, L"(not in use)");
    // A second unused heading is numbered, "(not in use 1)", so that no two field names in the
    // schema are equal.
    EXPECT_EQ(fields[6].name, L"(not in use 1)");
    ASSERT_EQ(loaded->size(), 2u);
    // A percentage that is not a number counts as 100; the surplus child is ignored.
    EXPECT_EQ((*loaded)[0].elements[0].percentage, 100);
    EXPECT_EQ((*loaded)[0].sample, L"7");
    EXPECT_DOUBLE_EQ((*loaded)[0].bottom, 1.5);
    EXPECT_DOUBLE_EQ((*loaded)[1].bottom, 4.0);
    EXPECT_DOUBLE_EQ((*loaded)[1].recovered, 0.2);

    std::vector<std::wstring> names;
    std::vector<unsigned> counts;
    Borehole_Prolog4::listTemplates(wide(QuorTest::data_file("prolog4/old_format.prolog")), names, counts);
    EXPECT_EQ(names, std::vector<std::wstring>{L"RockType"});
}

// Each refused document still returns a non-null borehole: an empty plain Borehole, not the Prolog
// 4 subclass, with a failure message of the expected kind.
TEST(Prolog4Read, RefusedDocumentsGiveAnEmptyPlainBorehole)
{
    QuorTest::TempDir dir;
    struct Case {
        std::string xml;
        std::wstring expected;
        int kind;
    };
    // A data logs section holding one empty m_Data. It is added to documents that are meant to be
    // refused for some other reason.
    const std::string logs = std::string("<CDataLogs><CDataLog><m_Data/></CDataLog></CDataLogs>");
    // The cases cover a 4.0 version tag on a document with data logs, two data sections under
    // empty headings, a template with no data logs, data logs with no template, a template lacking
    // its name or its headings, empty input, text that is not XML, and XML cut off mid-element.
    const std::vector<Case> cases = {
        {"<D><m_Version>4.0</m_Version>" + std::string(kMinimalTemplate) + logs + "</D>",
         L"Error while reading Prolog 4 file: File version is not 4.0 or 4.1.", 10},
        {"<D><CHeadings/><m_Data/><m_Data/></D>",
         L"Error while reading Prolog 4 file: File contains a section with no data.", 10},
        {"<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) + "</D>",
         L"Error while reading Prolog 4 file: File contains a section with no data.", 10},
        {"<D><m_Version>4.1</m_Version>" + logs + "</D>", L"File contains no templates.", 10},
        {"<D><m_Version>4.1</m_Version><CHTemplates><CHTemplate><CHeadings/></CHTemplate></CHTemplates></D>",
         L"File contains a template with no name.", 10},
        {"<D><m_Version>4.1</m_Version><CHTemplates><CHTemplate><m_Name>x</m_Name></CHTemplate></CHTemplates></D>",
         L"File contains a template with no headings.", 10},
        {"", L"Error while reading Prolog 4 file:", 10},
        {"this is not XML", L"Error while reading Prolog 4 file:", 10},
        {"<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
             "<CDataLogs><CDataLog><m_Data><CLithData><a>X",
         L"is not a complete XML document", 10},
    };
    for (const Case& c : cases) {
        LoadMessages messages;
        auto loaded = loadText(dir, c.xml, deduced(), messages);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(dynamic_cast<Borehole_Prolog4*>(loaded.get()), nullptr) << c.xml;
        EXPECT_TRUE(loaded->empty());
        // hasFailure must hold for every case, not just the presence of the expected text.
        EXPECT_TRUE(hasFailure(messages)) << c.xml;
        EXPECT_TRUE(holds(messages, c.expected, c.kind)) << c.xml;
    }

    LoadMessages messages;
    Prolog4OptionsData options = deduced();
    // A file that does not exist also gives an empty borehole, with an "Unable to open" message of
    // kind 5.
    auto missing = Borehole_Prolog4::load(wide(dir / "absent.prolog"), options, messages);
    EXPECT_TRUE(missing->empty());
    EXPECT_TRUE(holds(messages, L"Unable to open", 5));
}

TEST(Prolog4Read, OptionProblems)
{
    const std::wstring file = wide(QuorTest::data_file("prolog4/two_logs.prolog"));
    {
        LoadMessages messages;
        Prolog4OptionsData options = deduced(2); // as many templates as the file has
        auto loaded = Borehole_Prolog4::load(file, options, messages);
        EXPECT_TRUE(loaded->empty());
        // Data log indices start at 0, so with two logs the index 2 is one past the end. The
        // message quotes the full path as it was passed.
        EXPECT_TRUE(holds(messages, L"Invalid parameter: " + file + L" does not contain the specified data log", 17));
    }
    {
        LoadMessages messages;
        Prolog4OptionsData options = deduced();
        // Without deduce and without a nominated schema, the read has no schema to use and reports
        // "Unknown schema".
        options.deduce = false;
        auto loaded = Borehole_Prolog4::load(file, options, messages);
        EXPECT_TRUE(holds(messages, L"Unknown schema", 6));
    }
    {
        LoadMessages messages;
        Prolog4OptionsData options = deduced();
        options.deduce = false;
        // A three-field nominated schema against the file's ten-heading first template is refused
        // for its field count, and nothing is loaded.
        options.schema = std::make_shared<SchemaDefinition>(
            L"three", std::vector<FieldDefinition>{{ROCKTYPE, L"R"}, {PERCENTAGE, L"P"}, {BOTTOM, L"B"}});
        auto loaded = Borehole_Prolog4::load(file, options, messages);
        EXPECT_TRUE(loaded->empty());
        EXPECT_TRUE(holds(messages, L"Nominated schema has a different number of fields to the file.", 16));
    }
}

TEST(Prolog4Read, AnUnclosedInterbeddedUnitIsReported)
{
    QuorTest::TempDir dir;
    // The SAND row at 100 percent closes at depth 2. The COAL row at 60 percent opens an
    // interbedded unit that needs further rows to reach 100 percent with a depth, but the data
    // ends first.
    const std::string xml = "<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
                            "<CDataLogs><CDataLog><m_Data>"
                            "<CLithData><a>SAND</a><b>100</b><c/><d>2</d></CLithData>"
                            "<CLithData><a>COAL</a><b>60</b><c/><d/></CLithData>"
                            "</m_Data></CDataLog></CDataLogs></D>";
    LoadMessages messages;
    auto loaded = loadText(dir, xml, deduced(), messages);
    ASSERT_EQ(loaded->size(), 2u);
    // The unclosed unit still becomes an interval, but with a NaN bottom instead of a guessed
    // depth.
    EXPECT_TRUE(std::isnan((*loaded)[1].bottom));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].severity, SeverityWarning);
    EXPECT_EQ(messages[0].text,
              L"The interbedded unit below 2.00 is not closed by its interval row.  Its depths are unknown.");
    // Saved, it is refused before the old file is touched: read back, the file would fail.
    Borehole_Prolog4::save(wide(dir / "out.prolog"), *loaded, OptionsData(), messages);
    // rfind with position 0 equal to 0 checks that the last message begins with this prefix. The
    // prefix names the target path, then the unit by its 1-based position, 2, and its rock type.
    EXPECT_EQ(
        messages.back().text.rfind(wide(dir / "out.prolog") + L" was not written: the depths of unit 2 (COAL)", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.prolog"));
}

// A percentage that is no number reads as 100 percent, as it always has, but not silently; an empty
// one is the writer's 100 and says nothing.
TEST(Prolog4Read, PercentagesThatAreNoNumberAreTold)
{
    QuorTest::TempDir dir;
    // Row 1's empty percentage reads as 100 with no message. Rows 2 and 3 carry text that is not a
    // whole number. All three rows still load, and one message covers them.
    const std::string xml = "<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
                            "<CDataLogs><CDataLog><m_Data>"
                            "<CLithData><a>SAND</a><b/><c/><d>2</d></CLithData>"
                            "<CLithData><a>COAL</a><b>all of it</b><c/><d>3</d></CLithData>"
                            "<CLithData><a>SHALE</a><b>-</b><c/><d>4</d></CLithData>"
                            "</m_Data></CDataLog></CDataLogs></D>";
    LoadMessages messages;
    EXPECT_EQ(loadText(dir, xml, deduced(), messages)->size(), 3u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"Row 2 of the data gives \"all of it\" as its percentage, which is not a whole number "
                                L"that fits: it is read as 100 percent (rows with such percentages: 2).");
}

// A depth that is not wholly a number reads as the number it begins with, as ever, but not silently.
TEST(Prolog4Read, DepthsThatAreNotWhollyANumberAreTold)
{
    QuorTest::TempDir dir;
    // Three depths: one padded with spaces, one with trailing letters, one with a comma. All three
    // rows give only one message, quoting row 2, whose "5.0abc" reads as the 5 it begins with.
    const std::string xml = "<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
                            "<CDataLogs><CDataLog><m_Data>"
                            "<CLithData><a>SAND</a><b/><c/><d> 2 </d></CLithData>"
                            "<CLithData><a>COAL</a><b/><c/><d>5.0abc</d></CLithData>"
                            "<CLithData><a>SHALE</a><b/><c/><d>7,5</d></CLithData>"
                            "</m_Data></CDataLog></CDataLogs></D>";
    LoadMessages messages;
    EXPECT_DOUBLE_EQ(loadText(dir, xml, deduced(), messages)->at(1).bottom, 5);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"Row 2 of the data gives \"5.0abc\" as its Base, which is not wholly a number: it is "
                                L"read as 5 (rows whose Base is not wholly a number: 2).");
}

TEST(Prolog4Read, ImportTemplate)
{
    const std::wstring file = wide(QuorTest::data_file("prolog4/two_logs.prolog"));
    // The schema starts with no fields. importTemplate fills it from template 1, the four-column
    // "Short", and keeps the schema's own name "Mine" and id 7.
    SchemaDefinition schema(L"Mine", {});
    schema.id = 7;
    LoadMessages messages;
    Borehole_Prolog4::importTemplate(file, schema, 1, messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(schema.name, L"Mine");
    EXPECT_EQ(schema.id, 7);
    ASSERT_EQ(schema.fields.size(), 4u);
    EXPECT_EQ(schema.fields[3].kind, BOTTOM);
    EXPECT_TRUE(schema.has(SchemaDefinition::Valid));

    SchemaDefinition untouched(L"Other", {});
    // Template index 2 does not exist in a two-template file. The result is one error of kind 6
    // whose text is just the index, and the schema's fields stay empty.
    Borehole_Prolog4::importTemplate(file, untouched, 2, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, 6);
    EXPECT_EQ(messages[0].severity, SeverityError);
    EXPECT_EQ(messages[0].text, L"2");
    EXPECT_TRUE(untouched.fields.empty());

    LoadMessages broken;
    QuorTest::TempDir dir;
    // A truncated document: importTemplate reports the failure through its messages, while
    // listTemplates throws instead.
    QuorTest::write_file(dir / "bad.template", "<D>");
    Borehole_Prolog4::importTemplate(wide(dir / "bad.template"), untouched, 0, broken);
    EXPECT_TRUE(hasFailure(broken));
    std::vector<std::wstring> names;
    std::vector<unsigned> counts;
    EXPECT_THROW(Borehole_Prolog4::listTemplates(wide(dir / "bad.template"), names, counts), std::exception);
}

TEST(Prolog4Read, DocumentsNestedDeeperThanAnyPrologFileAreRefused)
{
    // Writing such a document back would recurse once per level and indent every line by its depth.
    QuorTest::TempDir dir;
    auto withChain = [](unsigned levels) {
        std::string xml = "<D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
                          "<CDataLogs><CDataLog><m_Data><CLithData><a>SAND</a><b>100</b><c/><d>2</d></CLithData>"
                          "</m_Data></CDataLog></CDataLogs>";
        // The root is level 1: the chain's elements take levels 2 to levels + 1.
        for (unsigned k = 0; k < levels; ++k)
            xml += "<x>";
        for (unsigned k = 0; k < levels; ++k)
            xml += "</x>";
        return xml + "</D>";
    };
    {
        LoadMessages messages;
        // With kMaxDepth - 1 chain levels, the deepest x sits at level kMaxDepth, the most
        // allowed, so the document loads its one row with no messages.
        auto loaded = loadText(dir, withChain(Prolog4Parser::kMaxDepth - 1), deduced(), messages);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(loaded->size(), 1u);
    }
    // kMaxDepth levels put the deepest x at kMaxDepth + 1. That case and a chain of 100000 levels
    // are refused with the same message.
    for (unsigned levels : {static_cast<unsigned>(Prolog4Parser::kMaxDepth), 100000u}) {
        LoadMessages messages;
        auto loaded = loadText(dir, withChain(levels), deduced(), messages);
        EXPECT_TRUE(loaded->empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, 10);
        EXPECT_EQ(messages[0].text, L"Error while reading Prolog 4 file: " + wide(dir / "doc.prolog") +
                                        L" nests its elements more than 100 levels deep, which no Prolog 4 file does.");

        // The template import and listing read the file.
        QuorTest::write_file(dir / "doc.prolog", withChain(levels));
        SchemaDefinition schema(L"Mine", {});
        LoadMessages imported;
        Borehole_Prolog4::importTemplate(wide(dir / "doc.prolog"), schema, 0, imported);
        EXPECT_TRUE(holds(imported, L"levels deep", 10));
        EXPECT_TRUE(schema.fields.empty());
        std::vector<std::wstring> names;
        std::vector<unsigned> counts;
        // listTemplates does not report the depth through messages; it throws.
        EXPECT_THROW(Borehole_Prolog4::listTemplates(wide(dir / "doc.prolog"), names, counts), std::exception);
    }
}

TEST(Prolog4Read, NestingIsRefusedWhileParsingAndTheParserStaysUsable)
{
    // Millions of levels in a few megabytes: refused at the first level too deep, for what it is,
    // not after a tree of a gigabyte has run into the memory budget.
    Prolog4Parser parser(true);
    std::wstring error;
    const unsigned levels = 2000000;
    std::string deep;
    // "<a>" and "</a>" take 7 bytes per level together, so 2,000,000 levels need 14,000,000 bytes.
    // Reserving them up front avoids repeated regrowth.
    deep.reserve(levels * 7);
    for (unsigned k = 0; k < levels; ++k)
        deep += "<a>";
    for (unsigned k = 0; k < levels; ++k)
        deep += "</a>";
    EXPECT_EQ(parser.parseBytes(deep, L"deep.prolog", error), Prolog4Parser::Outcome::Refused);
    EXPECT_EQ(error, L"deep.prolog nests its elements more than 100 levels deep, which no Prolog 4 file does.");
    // A refused parse leaves the parser with no document.
    EXPECT_EQ(parser.document(), nullptr);

    // Empty elements count at their own level: many side by side are fine, one a level too deep is not.
    auto chain = [](unsigned open, const std::string& inner) {
        std::string xml;
        for (unsigned k = 0; k < open; ++k)
            xml += "<x>";
        xml += inner;
        for (unsigned k = 0; k < open; ++k)
            xml += "</x>";
        return xml;
    };
    std::string siblings;
    for (int k = 0; k < 500; ++k)
        siblings += "<e/>";
    // There is no root here, so the outermost x is level 1. With kMaxDepth - 1 open elements, each
    // <e/> sits at level kMaxDepth; 500 of them side by side are accepted because the width does
    // not add depth.
    EXPECT_EQ(parser.parseBytes(chain(Prolog4Parser::kMaxDepth - 1, siblings), L"wide", error),
              Prolog4Parser::Outcome::Parsed)
        << std::string(error.begin(), error.end());
    // kMaxDepth open elements put the single <e/> at kMaxDepth + 1, one level past the limit.
    EXPECT_EQ(parser.parseBytes(chain(Prolog4Parser::kMaxDepth, "<e/>"), L"deep", error),
              Prolog4Parser::Outcome::Refused);

    // After a refusal the same parser reads a sound file.
    EXPECT_EQ(parser.parseBytes("<D><m_Version>4.1</m_Version></D>", L"sound", error), Prolog4Parser::Outcome::Parsed);
    ASSERT_NE(parser.document(), nullptr);
    // A successful parse clears the error text left by the earlier refusal.
    EXPECT_TRUE(error.empty());
}

TEST(Prolog4Read, ElementsWithMoreAttributesThanAnyPrologFileAreRefused)
{
    // Every new attribute name costs the document a search through the names before it: half a
    // million on one element took minutes until the parser refused the element as it met it.
    QuorTest::TempDir dir;
    // Puts count attributes a0="1", a1="1" and so on onto the root D, with an optional DOCTYPE
    // placed before it.
    auto withAttributes = [](std::size_t count, const std::string& doctype = std::string()) {
        std::string attributes;
        for (std::size_t k = 0; k < count; ++k)
            attributes += " a" + std::to_string(k) + "=\"1\"";
        return doctype + "<D" + attributes + "><m_Version>4.1</m_Version>" + kMinimalTemplate +
               "<CDataLogs><CDataLog><m_Data><CLithData><a>SAND</a><b>100</b><c/><d>2</d></CLithData>"
               "</m_Data></CDataLog></CDataLogs></D>";
    };
    {
        LoadMessages messages;
        // Exactly kMaxAttributes attributes on one element are accepted.
        auto loaded = loadText(dir, withAttributes(Prolog4Parser::kMaxAttributes), deduced(), messages);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(loaded->size(), 1u);
    }
    // Attributes the file's own declarations add count as well.
    const std::vector<std::string> refused = {
        withAttributes(Prolog4Parser::kMaxAttributes + 1), withAttributes(100000),
        withAttributes(Prolog4Parser::kMaxAttributes, "<!DOCTYPE D [<!ATTLIST D extra CDATA \"1\">]>")};
    // Each document is over the limit: by one attribute, by many, or by the declared default
    // "extra" added to kMaxAttributes written ones. Each gives the same single message.
    for (const std::string& xml : refused) {
        LoadMessages messages;
        auto loaded = loadText(dir, xml, deduced(), messages);
        EXPECT_TRUE(loaded->empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, 10);
        EXPECT_EQ(messages[0].text, L"Error while reading Prolog 4 file: " + wide(dir / "doc.prolog") +
                                        L" gives an element more than 1000 attributes, which no Prolog 4 file does.");
    }

    // The template listing reads with a parser of its own that does not validate.
    std::vector<std::wstring> names;
    std::vector<unsigned> counts;
    // listTemplatesBytes reads the bytes under the given name and throws on the 100000-attribute
    // document rather than returning messages.
    EXPECT_THROW(Borehole_Prolog4::listTemplatesBytes(refused[1], L"many.prolog", names, counts), std::exception);
}

TEST(Prolog4Read, AnExternalDtdIsNotLeaked)
{
    // The library never frees the declaration it makes for an external DTD subset: the sanitizer
    // build's leak checker fails this test unless the parser frees it, at each read.
    QuorTest::TempDir dir;
    const std::string xml = "<!DOCTYPE D SYSTEM \"x\"><D><m_Version>4.1</m_Version>" + std::string(kMinimalTemplate) +
                            "<CDataLogs><CDataLog><m_Data><CLithData><a>SAND</a><b>100</b><c/><d>2</d></CLithData>"
                            "</m_Data></CDataLog></CDataLogs></D>";
    QuorTest::write_file(dir / "doc.prolog", xml);
    // One Borehole_Prolog4 reads the same file twice, so any declaration left from the first read
    // would show up to the leak checker. A size of 1 after the second read shows the rows are
    // replaced, not added to.
    Borehole_Prolog4 borehole;
    Prolog4OptionsData options = deduced();
    for (int k = 0; k < 2; ++k) {
        LoadMessages messages;
        borehole.read(options, wide(dir / "doc.prolog"), messages);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(borehole.size(), 1u);
    }
    std::vector<std::wstring> names;
    std::vector<unsigned> counts;
    // The listing also reads the document with its external DTD declaration and finds the single
    // template T.
    Borehole_Prolog4::listTemplatesBytes(xml, L"doc.prolog", names, counts);
    EXPECT_EQ(names, std::vector<std::wstring>{L"T"});
}

TEST(Prolog4Read, DeclarationsThatExpandBeyondMemoryAreRefused)
{
    QuorTest::TempDir dir;
    // The body refers to the entity rock inside m_Project, so every document built from it must
    // declare rock.
    const std::string body = std::string(kMinimalTemplate) +
                             "<CDataLogs><CDataLog><m_Data><CLithData><a>SAND</a><b>100</b><c/><d>2</d></CLithData>"
                             "</m_Data></CDataLog></CDataLogs><m_Project>&rock;</m_Project>";
    {
        // Small declarations are fine.
        LoadMessages messages;
        auto loaded =
            loadText(dir, "<!DOCTYPE D [<!ENTITY rock \"SAND\">]><D><m_Version>4.1</m_Version>" + body + "</D>",
                     deduced(), messages);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(loaded->size(), 1u);
    }
    // A file of about a hundred kilobytes that would expand to gigabytes: an entity used thousands of
    // times, and an attribute default copied into thousands of elements.
    const std::string big(100000, 'x');
    std::string manyReferences, manyElements;
    for (int k = 0; k < 9000; ++k)
        manyReferences += "&big;";
    for (int k = 0; k < 20000; ++k)
        manyElements += "<n/>";
    const std::vector<std::string> bombs = {
        "<!DOCTYPE D [<!ENTITY rock \"SAND\"><!ENTITY big \"" + big + "\">]><D><m_Version>4.1</m_Version>" + body +
            "<note>" + manyReferences + "</note></D>",
        "<!DOCTYPE D [<!ENTITY rock \"SAND\"><!ATTLIST n a CDATA \"" + big + "\">]><D><m_Version>4.1</m_Version>" +
            body + manyElements + "</D>",
    };
    for (const std::string& xml : bombs) {
        LoadMessages messages;
        auto loaded = loadText(dir, xml, deduced(), messages);
        EXPECT_TRUE(loaded->empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, 10);
        // The message is checked only at its start and its end, leaving the megabyte limit between
        // them uncompared.
        EXPECT_EQ(messages[0].text.rfind(
                      L"Error while reading Prolog 4 file: " + wide(dir / "doc.prolog") + L" would take more than ", 0),
                  0u);
        EXPECT_NE(messages[0].text.find(
                      L" MB of memory to read: its declared entities or attribute defaults expand too far."),
                  std::wstring::npos);

        // The template import reads the file.
        QuorTest::write_file(dir / "doc.prolog", xml);
        SchemaDefinition schema(L"Mine", {});
        LoadMessages imported;
        Borehole_Prolog4::importTemplate(wide(dir / "doc.prolog"), schema, 0, imported);
        EXPECT_TRUE(holds(imported, L"MB of memory", 10));
        EXPECT_TRUE(schema.fields.empty());
    }

    // A parser that refused a document reads the next one.
    QuorTest::write_file(dir / "bomb.prolog", bombs[0]);
    QuorTest::write_file(dir / "good.prolog",
                         "<!DOCTYPE D [<!ENTITY rock \"SAND\">]><D><m_Version>4.1</m_Version>" + body + "</D>");
    Borehole_Prolog4 borehole;
    Prolog4OptionsData options = deduced();
    LoadMessages first;
    // Both reads go through the same Borehole_Prolog4. The refused first read must not stop the
    // second from loading its one row with no messages.
    borehole.read(options, wide(dir / "bomb.prolog"), first);
    EXPECT_TRUE(hasFailure(first));
    LoadMessages second;
    borehole.read(options, wide(dir / "good.prolog"), second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(borehole.size(), 1u);
}

TEST(Prolog4Read, NearEmptyRowsUnderThousandsOfColumnsAreRefused)
{
    // Each row holds a value per column: ten thousand element rows of a few bytes under five thousand
    // headings would take fifty million cells from a file of half a megabyte. The read stops once the
    // cells counted pass their limit.
    QuorTest::TempDir dir;
    // The document has no version tag and no templates; headings and data sit directly under the
    // root. 5,000 headings times 10,000 rows make 50,000,000 cells, above the 32,000,000 named in
    // the message.
    std::string xml = "<D><CHeadings>";
    for (int k = 0; k < 5000; ++k)
        xml += "<m_HeadingItem><CItem><m_Heading>h" + std::to_string(k) + "</m_Heading></CItem></m_HeadingItem>";
    xml += "</CHeadings><m_Data>";
    for (int k = 0; k < 10000; ++k)
        xml += "<CLithData><a/><b>50</b></CLithData>";
    xml += "</m_Data></D>";
    LoadMessages messages;
    auto loaded = loadText(dir, xml, deduced(), messages);
    EXPECT_TRUE(loaded->empty());
    ASSERT_EQ(messages.size(), 1u);
    // The cell limit is reported with kind 9, unlike the kind 10 of the parser's refusals above.
    EXPECT_EQ(messages[0].kind, 9);
    EXPECT_NE(messages[0].text.find(L"holds more than 32000000 cells"), std::wstring::npos) << messages[0].text;
}
