/*
 * Checks the holdex file-type option group against boost::program_options. Each check has two
 * steps: `describe` adds the options for the input or output side to a description, and a command
 * line is parsed against that description into a variables_map. `FileTypeOptions::parse` then
 * turns that map and a three-schema list into a file type and keeps one record for that type:
 * prolog, prolog4 or CSV. The accessors for that record fail until a parse succeeds. Refusals come
 * out as exceptions, and the fixture returns their text so it can be compared word for word.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "tools/holdex/FileTypeOptions.h"

namespace po = boost::program_options;
using Holdex::FileTypeOptions;
using ORBAX_Logging::CSVOptionsData;
using ORBAX_Logging::SchemaDefinition;
using ORBAX_Logging::SchemaDefinitionList;

namespace {

// The schema list is in a fixed order, Short, Géologie, Coal, so `schemas.front()` is Short and
// `schemas.back()` is Coal in the identity checks below.
class FileTypeOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"Short", L"G\x00E9ologie", L"Coal"}) {
            auto schema = std::make_shared<SchemaDefinition>();
            schema->name = name;
            schemas.push_back(schema);
        }
    }

    // Describes one side, parses `words` against it as a command does, and parses the options.
    int parse(const std::vector<std::string>& words, bool outputSide = false)
    {
        po::options_description description;
        // The map is filled as a real command fills it: store, then notify. Described defaults
        // such as type "prolog" and hrows 1 are then present even when they were not typed.
        options.describe(outputSide, description);
        po::variables_map map;
        po::store(po::command_line_parser(words).options(description).run(), map);
        po::notify(map);
        return options.parse(map, schemas);
    }

    // The text of the exception that parse throws, or "" when it succeeds.
    std::string failure(const std::vector<std::string>& words, bool outputSide = false)
    {
        try {
            parse(words, outputSide);
        } catch (const std::exception& e) {
            // A refused parse must also leave the object unparsed, so every failing case also
            // checks that no record from it survives.
            EXPECT_FALSE(options.parsed());
            return e.what();
        }
        return std::string();
    }

    SchemaDefinitionList schemas;
    FileTypeOptions options;
};

TEST_F(FileTypeOptionsTest, PrologNeedsAKnownSchema)
{
    // With no -t the type defaults to "prolog", so an empty line already needs a schema. A schema
    // name that is not in the list is refused by name.
    EXPECT_EQ(failure({}), "option --schema must be specified if type is prolog");
    EXPECT_EQ(failure({"-t", "prolog3"}), "option --schema must be specified if type is prolog");
    EXPECT_EQ(failure({"-s", "Deep"}), "Unknown schema Deep");

    // Names are looked up without regard to case; the record holds the table's schema.
    EXPECT_EQ(parse({"-s", "COAL"}), Holdex::FileTypeProlog);
    auto record = options.prolog_options();
    EXPECT_EQ(record->schema, schemas.back());
    EXPECT_EQ(record->formatCode, ORBAX_Logging::FormatProlog21);
    EXPECT_EQ(record->precision, 3);
    EXPECT_TRUE(record->backup);
    EXPECT_EQ(record->intervalRockType, L"IN GENERAL");
    EXPECT_FALSE(record->prolog21Schema);
    EXPECT_FALSE(record->prolog30Schema);

    // "prolog" and "prolog2" both give FileTypeProlog with the 2.1 format. "prolog3" has its own
    // type and the 3.0 format.
    EXPECT_EQ(parse({"--type=prolog2", "-s", "short"}), Holdex::FileTypeProlog);
    EXPECT_EQ(options.prolog_options()->formatCode, ORBAX_Logging::FormatProlog21);
    EXPECT_EQ(parse({"-t", "prolog3", "--schema", "Short"}), Holdex::FileTypeProlog3);
    EXPECT_EQ(options.prolog_options()->formatCode, ORBAX_Logging::FormatProlog30);
}

TEST_F(FileTypeOptionsTest, TypeWords)
{
    // Type words must match exactly, including case, so "CSV" is refused even with a valid schema.
    EXPECT_EQ(failure({"-t", "xml"}), "unknown file type \"xml\"");
    EXPECT_EQ(failure({"-t", "CSV", "-s", "Short"}), "unknown file type \"CSV\"");
    // The written file has no default type: "prolog" alone does not say which version to write.
    EXPECT_EQ(failure({"-s", "Short"}, true), "\"prolog\" is not a valid file for output files");
    EXPECT_EQ(failure({"-t", "prolog", "-s", "Short"}, true), "\"prolog\" is not a valid file for output files");
    // On the output side the version must be named, so "prolog2" is accepted where "prolog" was
    // not.
    EXPECT_EQ(parse({"-t", "prolog2", "-s", "Short"}, true), Holdex::FileTypeProlog);
    EXPECT_TRUE(options.outputSide());
}

TEST_F(FileTypeOptionsTest, OptionsThatDoNotApplyToTheType)
{
    // Options foreign to the chosen type are refused together in one message. Their names are
    // joined with ", " and a final " and ".
    EXPECT_EQ(failure({"-t", "csv", "-s", "Short", "--deduce"}), "option deduce is not valid for file type of csv");
    EXPECT_EQ(failure({"-t", "prolog3", "-s", "Short", "--hrows", "2", "--quoting", "single"}),
              "options hrows and quoting are not valid for file type of prolog3");
    // Listed in the fixed option order, not in the order typed.
    EXPECT_EQ(failure({"--deduce", "--quoting", "none", "--hrows", "0", "-s", "Short"}),
              "options hrows, quoting and deduce are not valid for file type of prolog");
    // prolog4 accepts --deduce, so only quoting is reported here, and no schema is needed because
    // deduce stands in for it.
    EXPECT_EQ(failure({"-t", "prolog4", "--deduce", "--quoting", "single"}),
              "option quoting is not valid for file type of prolog4");
    EXPECT_EQ(failure({"-t", "prolog2", "-s", "Short", "--suppress-percent", "--interval-rocktype", "X"}),
              "options interval-rocktype and suppress-percent are not valid for file type of prolog2");
    // A value equal to the default is not counted as given.
    EXPECT_EQ(failure({"-s", "Short", "--hrows", "1", "--quoting", "double", "--quote-quote", "two",
                       "--interval-location", "after", "--interval-rocktype", "IN GENERAL"}),
              "");
}

TEST_F(FileTypeOptionsTest, Prolog4SchemaOrDeduce)
{
    // A deduced record has no schema, data log index 0 and an unknown format.
    EXPECT_EQ(parse({"-t", "prolog4", "--deduce"}), Holdex::FileTypeProlog4);
    auto deduced = options.prolog4_options();
    EXPECT_TRUE(deduced->deduce);
    EXPECT_FALSE(deduced->schema);
    EXPECT_EQ(deduced->dataLogIndex, 0u);
    EXPECT_EQ(deduced->formatCode, ORBAX_Logging::FormatUnknown);

    // A named schema gives format 4.0 with deduce off, and "short" finds "Short" at the front of
    // the list.
    EXPECT_EQ(parse({"-t", "prolog4", "-s", "short"}), Holdex::FileTypeProlog4);
    auto named = options.prolog4_options();
    EXPECT_FALSE(named->deduce);
    EXPECT_EQ(named->schema, schemas.front());
    EXPECT_EQ(named->formatCode, ORBAX_Logging::FormatProlog40);

    // Schema and deduce exclude each other, yet one of the two is required for prolog4.
    EXPECT_EQ(failure({"-t", "prolog4", "--deduce", "-s", "Short"}), "option deduce is not valid with option schema");
    EXPECT_EQ(failure({"-t", "prolog4"}),
              "either option --schema or option --deduce must be specified if type is prolog4");
    EXPECT_EQ(failure({"-t", "prolog4", "-s", "None"}), "Unknown schema None");
}

// The terminal gives UTF-8; the schema names and rock types it must match are code page text.
// Bytes that are no UTF-8 are taken as code page characters.
TEST_F(FileTypeOptionsTest, TypedNamesAreUtf8OrCodePageText)
{
    // The UTF-8 pair C3 A9 and the lone code-page byte E9 both become U+00E9 and find "Géologie".
    // The refusal message echoes the typed bytes unchanged. A mere prefix such as "Géo" does not
    // match.
    parse({"-s", "G\xC3\xA9ologie"});
    EXPECT_EQ(options.prolog_options()->schema->name, L"G\x00E9ologie");
    parse({"-s", "G\xE9ologie"});
    EXPECT_EQ(options.prolog_options()->schema->name, L"G\x00E9ologie");
    EXPECT_EQ(failure({"-s", "G\xC3\xA9o"}), "Unknown schema G\xC3\xA9o");

    // The rock type goes through the same conversion: UTF-8 C3 84 and the lone byte C4 both give
    // U+00C4.
    parse({"-t", "csv", "-s", "Short", "--interval-rocktype", "\xC3\x84LTER"});
    EXPECT_EQ(options.csv_options()->intervalRockType, L"\x00C4LTER");
    parse({"-t", "csv", "-s", "Short", "--interval-rocktype", "\xC4LTER"});
    EXPECT_EQ(options.csv_options()->intervalRockType, L"\x00C4LTER");
}

TEST_F(FileTypeOptionsTest, CsvRecord)
{
    EXPECT_EQ(failure({"-t", "csv"}), "option --schema must be specified if type is csv");

    // These are the CSV defaults. Quote characters are doubled, the escape character is a space,
    // there is one heading row, the interval comes after, and precision is 3.
    EXPECT_EQ(parse({"-t", "csv", "-s", "Short"}), Holdex::FileTypeCSV);
    auto plain = options.csv_options();
    EXPECT_EQ(plain->quotingStyle, CSVOptionsData::DoubleQuotes);
    EXPECT_EQ(plain->quoteQuoteStyle, CSVOptionsData::QuoteDoubled);
    EXPECT_EQ(plain->escapeCharacter, ' ');
    EXPECT_EQ(plain->headingRows, 1u);
    EXPECT_EQ(plain->intervalLocation, CSVOptionsData::IntervalAfter);
    EXPECT_EQ(plain->intervalRockType, L"IN GENERAL");
    EXPECT_FALSE(plain->suppress100Percent);
    EXPECT_EQ(plain->formatCode, ORBAX_Logging::FormatCSV);
    EXPECT_EQ(plain->precision, 3);

    // Any quote-quote word other than the listed ones becomes the escape character. Here "\" gives
    // QuoteEscaped with escapeCharacter '\\'.
    parse({"-t", "csv", "-s", "Short", "--quoting", "single", "--quote-quote", "\\", "--hrows", "3",
           "--interval-location", "before", "--interval-rocktype", "COMPOSITE", "--suppress-percent"});
    auto full = options.csv_options();
    EXPECT_EQ(full->quotingStyle, CSVOptionsData::SingleQuotes);
    EXPECT_EQ(full->quoteQuoteStyle, CSVOptionsData::QuoteEscaped);
    EXPECT_EQ(full->escapeCharacter, '\\');
    EXPECT_EQ(full->headingRows, 3u);
    EXPECT_EQ(full->intervalLocation, CSVOptionsData::IntervalBefore);
    EXPECT_EQ(full->intervalRockType, L"COMPOSITE");
    EXPECT_TRUE(full->suppress100Percent);

    // "none" for quote-quote gives QuoteUntreated and sets the escape character back to a space.
    parse({"-t", "csv", "-s", "Short", "--quoting", "none", "--quote-quote", "none", "--interval-location", "none"});
    auto none = options.csv_options();
    EXPECT_EQ(none->quotingStyle, CSVOptionsData::NoQuotes);
    EXPECT_EQ(none->quoteQuoteStyle, CSVOptionsData::QuoteUntreated);
    EXPECT_EQ(none->escapeCharacter, ' ');
    EXPECT_EQ(none->intervalLocation, CSVOptionsData::IntervalNone);
}

TEST_F(FileTypeOptionsTest, CsvValuesRefused)
{
    // Values are matched case-sensitively, so "Double" is refused. Each option words its refusal
    // differently: quoting quotes the value and ends with a full stop.
    EXPECT_EQ(failure({"-t", "csv", "-s", "Short", "--quoting", "Double"}),
              "\"Double\" is not a valid argument for option quoting.");
    // The word the help text shows is not one of the accepted values.
    EXPECT_EQ(failure({"-t", "csv", "-s", "Short", "--quote-quote", "non"}),
              "non is not a valid argument to option quote-quote");
    EXPECT_EQ(failure({"-t", "csv", "-s", "Short", "--interval-location", "middle"}),
              "middle is not a valid argument to option interval-location");
}

TEST_F(FileTypeOptionsTest, HeadingRowsMustBeAnUnsignedNumber)
{
    // hrows is an unsigned 32-bit count. A sign, trailing letters, an empty value, 4294967296
    // (2^32) and anything larger all throw po::error.
    for (const char* bad : {"-1", "2x", "", "4294967296", "99999999999"})
        EXPECT_THROW(parse({"-t", "csv", "-s", "Short", std::string("--hrows=") + bad}), po::error) << bad;
    // 4294967295 (2^32 − 1) is the largest value accepted, and 0 is also accepted.
    EXPECT_EQ(parse({"-t", "csv", "-s", "Short", "--hrows", "4294967295"}), Holdex::FileTypeCSV);
    EXPECT_EQ(options.csv_options()->headingRows, 4294967295u);
    EXPECT_EQ(parse({"-t", "csv", "-s", "Short", "--hrows", "0"}), Holdex::FileTypeCSV);
    EXPECT_EQ(options.csv_options()->headingRows, 0u);
}

TEST_F(FileTypeOptionsTest, RecordCopies)
{
    // Any record accessor throws "command line not parsed" until a parse succeeds. After a CSV
    // parse the other two accessors throw "wrong file type".
    try {
        options.csv_options();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "command line not parsed");
    }
    parse({"-t", "csv", "-s", "Short"});
    try {
        options.prolog_options();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "wrong file type");
    }
    EXPECT_THROW(options.prolog4_options(), std::runtime_error);

    // Each call hands out a copy of its own.
    auto first = options.csv_options();
    // Setting the copy to 9 leaves the kept record at its default of 1.
    first->headingRows = 9;
    EXPECT_EQ(options.csv_options()->headingRows, 1u);

    // A failed parse leaves nothing behind from the earlier one.
    EXPECT_NE(failure({"-t", "csv"}), "");
    EXPECT_EQ(options.fileType(), Holdex::FileTypeNone);
    EXPECT_THROW(options.csv_options(), std::runtime_error);
}

TEST_F(FileTypeOptionsTest, DescribedOptionsPerSide)
{
    // The description is 80 columns wide, with at least 40 for each option's help text.
    po::options_description input(80, 40);
    options.describe(false, input);
    po::options_description output(80, 40);
    // The output side is described by a fresh object, so the two descriptions are built
    // independently.
    FileTypeOptions other;
    other.describe(true, output);

    std::vector<std::string> inNames;
    for (const auto& option : input.options())
        inNames.push_back(option->long_name());
    // The order differs by side. interval-rocktype is eighth on input but second on output, which
    // is why the help checks below read index 7 and index 1.
    EXPECT_EQ(inNames, (std::vector<std::string>{"type", "schema", "hrows", "interval-location", "quoting",
                                                 "quote-quote", "deduce", "interval-rocktype", "suppress-percent"}));
    std::vector<std::string> outNames;
    for (const auto& option : output.options())
        outNames.push_back(option->long_name());
    EXPECT_EQ(outNames, (std::vector<std::string>{"type", "interval-rocktype", "schema", "hrows", "interval-location",
                                                  "quoting", "quote-quote", "deduce", "suppress-percent"}));

    EXPECT_EQ(input.options().front()->description(),
              "Specify the type of the borehole file, either \"prolog\", \"prolog4\" or \"csv\"");
    EXPECT_EQ(output.options().front()->description(),
              "Specify the type of the borehole file, either \"prolog2\", \"prolog3\", \"prolog4\" or \"csv\"");
    // The same option carries different help text on each side: a unit level record name on input,
    // a rock type on output.
    EXPECT_EQ(input.options()[7]->description(),
              "Specify the name of the unit level record for an interbedded unit (CSV only)");
    EXPECT_EQ(output.options()[1]->description(),
              "Specify the rock type to use for interval level data for interbedded units (CSV only)");
    std::ostringstream inText;
    inText << input;
    // The printed help shows the defaults and -t as the short form of --type.
    EXPECT_NE(inText.str().find("--hrows arg (=1)"), std::string::npos) << inText.str();
    EXPECT_NE(inText.str().find("-t [ --type ] arg (=prolog)"), std::string::npos) << inText.str();
}

TEST_F(FileTypeOptionsTest, FindSchema)
{
    // find_schema matches without regard to case and refuses a missing name with "Item <name> not
    // found".
    EXPECT_EQ(Holdex::find_schema(schemas, L"coal"), schemas.back());
    try {
        Holdex::find_schema(schemas, L"Peat");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Item Peat not found");
    }
}

} // namespace
