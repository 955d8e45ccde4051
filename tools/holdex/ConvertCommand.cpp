/*
 * Runs the convert subcommand of the Holdex tool. It splits the words after "convert" into an
 * input side and an output side, parses each side against its own FileTypeOptions, reads the
 * configured schemas, reads the borehole and writes it out in the output type. A first, permissive
 * parse only locates the infile and outfile positionals. The words up to infile are then reparsed
 * with the input options, and those after it up to outfile with the output options. describe must
 * run on both FileTypeOptions before parsing, and parse must succeed before options_record;
 * command-line errors print usage and return ExitCommandLine.
 */
#include <iostream>
#include <stdexcept>

#include <boost/program_options.hpp>

#include "platform/TerminalText.h"
#include "tools/holdex/CommandSupport.h"
#include "tools/holdex/FileTypeOptions.h"
#include "tools/holdex/HoldexCommands.h"

namespace po = boost::program_options;

namespace Holdex {
namespace {

void print_convert_usage(const po::options_description& inOptions, const po::options_description& outOptions)
{
    std::cerr << "Usage: Holdex [global_options] convert [in_options] infile [out_options]\n  outfile\n"
              << "where in_options and out_options are:\n"
              << inOptions << outOptions;
}

// The words of the parsed entries [first, last], as typed.
WordList wordsOf(const std::vector<po::option>& entries, std::size_t first, std::size_t last)
{
    // Both ends are included, and each entry gives back all of its original tokens, so an option
    // stays together with its value.
    WordList words;
    for (std::size_t i = first; i <= last; ++i)
        words.insert(words.end(), entries[i].original_tokens.begin(), entries[i].original_tokens.end());
    return words;
}

// Every error of the convert command line, the file-type options' included, is told the same way.
int command_line_error(const std::exception& e, const po::options_description& inOptions,
                       const po::options_description& outOptions)
{
    // The exception text goes through terminal_text_of_bytes before it is printed.
    std::cerr << "Error parsing convert command line: " << ORBAX_Platform::terminal_text_of_bytes(e.what()) << ".\n";
    print_convert_usage(inOptions, outOptions);
    return ExitCommandLine;
}

// The side's file is registered as its only positional, so the file word that closes the side is
// stored under fileKey. po::notify runs the options' notifiers and can throw, so callers keep it
// inside their try.
void parseSide(const WordList& words, const po::options_description& group, const char* fileKey, po::variables_map& map)
{
    po::options_description all;
    all.add(group);
    all.add_options()(fileKey, po::value<std::string>());
    po::positional_options_description positional;
    positional.add(fileKey, 1);
    po::store(po::command_line_parser(words).options(all).positional(positional).run(), map);
    po::notify(map);
}

} // namespace

int convert_command(const WordList& words, bool help, const ConfigurationFile& configFile)
{
    FileTypeOptions input;
    FileTypeOptions output;
    // 80 is the usage line width and 40 the least width given to descriptions.
    po::options_description inOptions(80, 40);
    po::options_description outOptions(80, 40);
    // describe also resets each FileTypeOptions, so it has to come before parse.
    input.describe(false, inOptions);
    output.describe(true, outOptions);

    // Help prints usage and succeeds without looking at the words.
    if (help) {
        std::cerr << "Convert a borehole from one file format to another\n";
        print_convert_usage(inOptions, outOptions);
        std::cerr << "\nNote that it is illegal to try and convert from another file type to a Prolog4\nfile.\n";
        return ExitSuccess;
    }

    po::variables_map inMap;
    po::variables_map outMap;
    try {
        // The first pass only finds where the input side ends and the output side begins: an option
        // may stand on both sides, so its entries are not stored.
        po::options_description split;
        split.add(inOptions);
        split.add_options()("infile", po::value<std::string>())("outfile", po::value<std::string>());
        po::positional_options_description positional;
        positional.add("infile", 1).add("outfile", 1);
        // Only the input options are registered. allow_unregistered keeps output-only options as
        // unregistered entries instead of failing, and the first two free words become infile and
        // then outfile.
        const po::parsed_options parsed =
            po::command_line_parser(words).options(split).positional(positional).allow_unregistered().run();
        const std::vector<po::option>& entries = parsed.options;

        std::size_t inEntry = 0;
        while (inEntry < entries.size() && entries[inEntry].string_key != "infile")
            ++inEntry;
        if (inEntry == entries.size())
            throw std::runtime_error("Missing infile");
        // The search for outfile starts after infile, so the output side cannot come before the
        // input side.
        std::size_t outEntry = inEntry + 1;
        while (outEntry < entries.size() && entries[outEntry].string_key != "outfile")
            ++outEntry;
        if (outEntry >= entries.size())
            throw std::runtime_error("Missing outfile");

        // The input side includes the infile entry itself, which parseSide stores under "infile";
        // the output side starts after it and ends with the outfile entry.
        parseSide(wordsOf(entries, 0, inEntry), inOptions, "infile", inMap);
        parseSide(wordsOf(entries, inEntry + 1, outEntry), outOptions, "outfile", outMap);
    } catch (const std::exception& e) {
        return command_line_error(e, inOptions, outOptions);
    }

    // Both keys are present, because each side's parse stored its file entry.
    const std::string inFile = inMap["infile"].as<std::string>();
    const std::string outFile = outMap["outfile"].as<std::string>();

    try {
        ORBAX_Logging::SchemaDefinitionList schemas;
        // Only a successful read goes on. A configuration failure and an exception give different
        // exit codes.
        switch (read_configuration(configFile, schemas)) {
        case ConfigurationResult::Failed: return ExitConfiguration;
        case ConfigurationResult::Exception: return ExitFailed;
        case ConfigurationResult::Read: break;
        }

        int inType;
        int outType;
        // Errors in the type options are reported as command-line errors with usage, unlike the
        // exceptions caught further out.
        try {
            inType = input.parse(inMap, schemas);
            outType = output.parse(outMap, schemas);
        } catch (const std::exception& e) {
            return command_line_error(e, inOptions, outOptions);
        }

        std::unique_ptr<ORBAX_Logging::OptionsData> inRecord = options_record(input, inType);
        std::unique_ptr<ORBAX_Logging::OptionsData> outRecord = options_record(output, outType);

        ORBAX_Logging::LoadMessages messages;
        std::unique_ptr<ORBAX_Logging::Borehole> borehole = read_borehole(inType, inFile, *inRecord, messages);
        // A null borehole comes with no detail, so only the file name is reported.
        if (!borehole) {
            std::cerr << "An unspecified error occurred while reading \"" << ORBAX_Platform::terminal_name(inFile)
                      << "\"\n";
            return ExitFailed;
        }
        // Warnings are printed and the run goes on. Messages are cleared so that the write reports
        // only its own.
        if (has_reportable(messages)) {
            write_message_lines(messages, "reading", inFile);
            if (has_failure(messages))
                return ExitFailed;
            messages.clear();
        }

        write_borehole(outType, outFile, *borehole, *outRecord, messages);
        if (has_reportable(messages))
            write_message_lines(messages, "writing", outFile);
        // The writers replace a file only once the new one is complete, so a failure here has left
        // any old output file as it was; scripts must still see that nothing was converted.
        return has_failure(messages) ? ExitFailed : ExitSuccess;
    } catch (const std::exception& e) {
        // Any other exception ends the run as a failure with its text.
        std::cerr << "An exception occurred: " << ORBAX_Platform::terminal_text_of_bytes(e.what()) << "\n";
        return ExitFailed;
    }
}

} // namespace Holdex
