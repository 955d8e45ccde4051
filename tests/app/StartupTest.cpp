/*
 * Drives the application object through start-up, shutdown and profile round trips inside a
 * sandbox, and checks what it reads, shows and writes. Each test puts configuration text in the
 * sandbox's program or user folder, or profile values through Settings, then builds a CQuorApp and
 * calls InitInstance with a list of command-line words. Results are judged from the application's
 * tables and frame and from what the sandbox recorded: dialogs shown, message boxes with scripted
 * answers, help contexts, and files handed to the desktop shell. The fixture's dialog hook copies
 * every error list shown, so its caption and rows can be compared. ExitInstance writes the profile
 * that the next CQuorApp in the same test reads, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QUrl>

#include "app/MainFrame.h"
#include "app/QuorApp.h"
#include "core/catalogue/Messages.h"
#include "docview/view/QuorView.h"
#include "editors/patterns/BitmapEditor.h"
#include "platform/Paths.h"
#include "platform/services/QtNames.h"
#include "resources/CommandIds.h"
#include "tests/support/AppTestSupport.h"
#include "widgets/dialogs/ErrorList.h"

namespace {

using ORBAX_Platform::MessageResult;
using ORBAX_Platform::Settings;

// The header line the loader demands plus a comment, so start-up succeeds and the file adds
// nothing to the tables.
const char* const kGoodConfiguration = "Quorlog Configuration v3\n# nothing else\n";

// A site, two hatch lists and a schema, to find by name from the profile.
const char* const kNamedConfiguration = "Quorlog Configuration v3\n"
                                        "Correlations { Main { Upper { U1 } } }\n"
                                        "Definitions {\n"
                                        "   Other { Inbuilt Red { RED CLAY } }\n"
                                        "   Standard { Inbuilt Black { COAL } }\n"
                                        "}\n"
                                        "SchemaDefinitions { Coal { ROCKTYPE \"Rock\" TOP \"From\" BOTTOM \"To\" } }\n";

// What the dialog hook copied from one error list before it closed: the window title, and each
// row's text in display order.
struct ShownList {
    QString caption;
    QStringList lines;
};

// Each test gets a fresh sandbox and an empty capture; the sandbox is the member that routes
// dialogs, boxes, help and shell calls into recorders instead of the real desktop.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook runs for each dialog the sandbox intercepts. Only CErrorList dialogs are
        // recorded, and any other dialog passes through untouched.
        sandbox.dialogs.inspect = [this](QDialog& dialog) {
            if (auto* list = qobject_cast<CErrorList*>(&dialog)) {
                ShownList shown{dialog.windowTitle(), {}};
                for (int i = 0; i < list->list()->count(); ++i)
                    shown.lines << list->list()->item(i)->text();
                lists.push_back(shown);
                // With helpOnFirstLine set, this selects row 0 and calls OnHelp as a user would,
                // so that row's help context lands in sandbox.help.contexts. An empty list is
                // skipped because it has no row 0 to select.
                if (helpOnFirstLine && list->list()->count() > 0) {
                    list->list()->item(0)->setSelected(true);
                    list->OnHelp();
                }
            }
        };
    }

    void writeProgramConfiguration(const std::string& text)
    {
        // No folder is created here, unlike writeUserConfiguration, so the sandbox's program
        // folder must already exist.
        QuorTest::write_file(sandbox.programFolder() / "QuorLogConfig.txt", text);
    }
    void writeUserConfiguration(const std::string& text)
    {
        // The user folder may not exist yet, and the write would fail without it, so it is created
        // first.
        std::filesystem::create_directories(sandbox.userFolder());
        QuorTest::write_file(sandbox.userFolder() / "QuorLogConfig.txt", text);
    }
    static std::string shippedConfiguration()
    {
        // Reads the configuration kept in the source tree's resources, so tests can check the real
        // file rather than a small sample.
        return QuorTest::read_file(QuorTest::source_dir() / "resources" / "QuorLogConfig.txt");
    }

    // The sandbox redirects the program folder, user folder, profile and desktop services for the
    // test's lifetime.
    AppTest::Sandbox sandbox;
    // One entry per error list shown, in the order the lists appeared.
    std::vector<ShownList> lists;
    // Off by default; tests that check help contexts set it before start-up.
    bool helpOnFirstLine = false;
};

// The entry of a hatch list for a rock type, or null.
const HatchListEntry* entryFor(CQuorApp& app, const std::wstring& list, const std::wstring& rockType)
{
    // Matches the list name exactly, and the first list with that name decides: its rock-type
    // lookup is returned even when that lookup is null. Callers pass rock types in another case
    // (for example "sandstone" or "sand") and still expect a match.
    for (auto& [id, hatchList] : app.Tables().hatchLists)
        if (hatchList.GetName() == list)
            return HatchList::FindRockType(hatchList, rockType);
    return nullptr;
}

TEST_F(StartupTest, ShippedConfigurationFillsTheTables)
{
    writeProgramConfiguration(shippedConfiguration());
    // A stored ShowSplash of 0 stops the welcome dialog, so any dialog the hook sees here is an
    // error list.
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    CQuorApp app;
    // An empty list of words means no -c option, so the usual search applies. Only the program
    // folder's file exists here.
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(lists.empty()) << "the shipped configuration loads without a problem";
    EXPECT_TRUE(sandbox.boxes.shown.empty());
    ConfigurationTables& tables = app.Tables();

    // Hatch entries of every kind resolved against the patterns read before them.
    const HatchListEntry* sand = entryFor(app, L"Standard", L"sandstone");
    ASSERT_NE(sand, nullptr);
    // A bitmap entry's patternId is a key into tables.bitmaps, which the entry resolved against
    // during loading.
    EXPECT_EQ(sand->kind, HatchListEntry::Bitmap);
    ASSERT_TRUE(tables.bitmaps.Contains(sand->patternId));
    EXPECT_EQ(tables.bitmaps.Get(sand->patternId).name, L"Sand");
    EXPECT_EQ(tables.bitmaps.Get(sand->patternId).width, 8);
    EXPECT_EQ(tables.bitmaps.Get(sand->patternId).height, 8);
    const HatchListEntry* shale = entryFor(app, L"Standard", L"MUDSTONE");
    ASSERT_NE(shale, nullptr);
    ASSERT_TRUE(tables.vectors.Contains(shale->patternId));
    // A vector pattern is compiled while loading and holds its two drawing elements.
    EXPECT_TRUE(tables.vectors.Get(shale->patternId).compiled);
    EXPECT_EQ(tables.vectors.Get(shale->patternId).elements.size(), 2u);
    const HatchListEntry* conglomerate = entryFor(app, L"Standard", L"CONGLOMERATE");
    ASSERT_NE(conglomerate, nullptr);
    // Anivector entries use the same vectors table as plain vector entries.
    EXPECT_EQ(conglomerate->kind, HatchListEntry::Anivector);
    EXPECT_TRUE(tables.vectors.Contains(conglomerate->patternId));
    const HatchListEntry* coal = entryFor(app, L"Simple", L"COAL");
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ(coal->kind, HatchListEntry::Inbuilt);
    // Inbuilt entries store an inbuilt index in patternId, and the first inbuilt counts as 1, not
    // 0.
    EXPECT_EQ(coal->patternId, 1) << "Black is the first inbuilt pattern";

    // Schemas: the built-in Basic first, then the file's, each with an id of its own.
    std::vector<std::wstring> schemaNames;
    for (const auto& schema : tables.schemas)
        schemaNames.push_back(schema->name);
    // The exact order is checked: the built-in schema comes first, then the file's schemas.
    EXPECT_EQ(schemaNames, std::vector<std::wstring>({L"Basic", L"Coal", L"Lithology", L"Prolog21"}));
    // Prolog 2.1 records are 25 lines: the schema for them can be chosen and is valid.
    EXPECT_EQ(tables.schemas.back()->fields.size(), 25u);
    EXPECT_TRUE(tables.schemas.back()->has(ORBAX_Logging::SchemaDefinition::Valid));
    // Comparing the last schema's id with the first's shows that ids are not reused.
    EXPECT_NE(tables.schemas.back()->id, tables.schemas.front()->id);

    // Trace definitions in file order; the pattern one matches whole names ignoring case.
    ASSERT_EQ(tables.traceDefinitions.size(), 6u);
    EXPECT_EQ(tables.traceDefinitions[0].name, "GR");
    EXPECT_EQ(tables.traceDefinitions[0].maximum, 150.0);
    // The lookup is given "sgr" in lower case and still finds the definition.
    const TraceDefinition* sgr = FindTraceDefinition(tables.traceDefinitions, "sgr");
    ASSERT_NE(sgr, nullptr);
    EXPECT_EQ(sgr->pattern, 1);
    // Definitions keep their file order, so index 3 is the fourth in the file, and it is the
    // hidden one.
    EXPECT_FALSE(tables.traceDefinitions[3].visible);

    ASSERT_EQ(tables.correlations.size(), 1u);
    EXPECT_EQ(tables.correlations.begin()->second.name, L"North Field");
    EXPECT_EQ(tables.correlations.begin()->second.seams.size(), 3u);

    // Shutdown empties the tables.
    app.ExitInstance();
    // ExitInstance clears the file-derived tables in place. The reference taken before it still
    // names the same object, so the emptiness is seen through it.
    EXPECT_TRUE(tables.hatchLists.empty());
    EXPECT_TRUE(tables.traceDefinitions.empty());
    EXPECT_TRUE(tables.schemas.empty());
    EXPECT_EQ(tables.inbuilts.size(), 6u) << "the inbuilt patterns stay";
}

TEST_F(StartupTest, GoodConfigurationStartsTheMainWindowAndExitEndsIt)
{
    writeProgramConfiguration(kGoodConfiguration);
    CQuorApp app;
    // The -dev word turns on developer mode, which is checked below.
    ASSERT_TRUE(app.InitInstance({L"-dev"}));
    EXPECT_TRUE(lists.empty());
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    // The view shows in the frame's stack of views.
    EXPECT_EQ(app.GetMainFrame()->ViewStack()->currentWidget(), app.GetView());
    EXPECT_TRUE(app.m_developer);
    EXPECT_EQ(app.m_clipboardFormat, "application/x-quorlog-bore-data");
    // First start: the welcome dialog shows once with its box clear, and is not shown again.
    EXPECT_EQ(sandbox.dialogs.shown, std::vector<QString>({"dlg316"}));
    EXPECT_EQ(Settings(L"Options").readInt(L"ShowSplash", 1), 0);
    // File > Exit ends the loop, even with a window without a parent shown, which keeps Qt from it.
    QWidget loose;
    loose.show();
    QAction* exit = app.GetMainFrame()->GetCommand(QuorCommand::ID_APP_EXIT);
    // The trigger is queued, so it fires only once Run has entered the event loop, which gives Run
    // a request to end on.
    QMetaObject::invokeMethod(exit, &QAction::trigger, Qt::QueuedConnection);
    // Run returns the event loop's exit code, which is 0 here.
    EXPECT_EQ(app.Run(), 0);
    app.ExitInstance();
}

TEST_F(StartupTest, ApplicationObjectPutsTheGlobalLocaleBack)
{
    // A copy of the global locale as it was before any application object existed.
    const std::locale before;
    {
        CQuorApp app;
        EXPECT_FALSE(std::locale() == before) << "its own message facets are installed";
        // The application's message catalogue answers while the object is alive.
        EXPECT_EQ(ORBAX_Utilities::get_message_wide(169), L"Error");
    }
    // The destructor restored the global locale, so it compares equal to the copy again.
    EXPECT_TRUE(std::locale() == before);
}

TEST_F(StartupTest, MissingConfigurationEndsStartupWithoutTheQuestion)
{
    // Pressing help on the single row records the context that row carries.
    helpOnFirstLine = true;
    CQuorApp app;
    // No file exists in either folder, so start-up fails.
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].caption, "Errors or warnings occurred while loading the configuration file");
    ASSERT_EQ(lists[0].lines.size(), 1);
    const QString user = QString::fromStdWString((sandbox.userFolder() / "QuorLogConfig.txt").wstring());
    const QString program = QString::fromStdWString((sandbox.programFolder() / "QuorLogConfig.txt").wstring());
    // Both paths are listed in search order, the user folder first and then the program folder.
    EXPECT_EQ(lists[0].lines[0], "Fatal: Unable to find a configuration file (QuorLogConfig.txt).  The following paths "
                                 "were checked:\n\n" +
                                     user + "\n" + program +
                                     "\n\nFind a configuration file and copy into one of the given paths, or "
                                     "re-install QUOR_Log.");
    EXPECT_EQ(sandbox.help.contexts, std::vector<unsigned>({0x1000 + 30}));
    EXPECT_TRUE(sandbox.boxes.shown.empty());
    // Start-up ends before any frame is made.
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    // Only the built-in schema is left.
    ASSERT_EQ(app.Tables().schemas.size(), 1u);
    EXPECT_EQ(app.Tables().schemas.front()->name, L"Basic");

    app.ExitInstance();
    // ExitInstance after a failed start writes no profile keys.
    EXPECT_FALSE(Settings(L"Options").contains(L"SaveSettings")) << "a failed start-up writes no settings";
}

TEST_F(StartupTest, BrokenConfigurationOffersToEditTheUsersCopy)
{
    writeProgramConfiguration("Not a configuration\n");
    // The scripted answer to the single question is Yes, which asks for the configuration to be
    // edited.
    sandbox.boxes.answers = {MessageResult::Yes};
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    std::wstring programFile = (sandbox.programFolder() / "QuorLogConfig.txt").wstring();
    EXPECT_EQ(lists[0].lines, QStringList({"Error: " + QString::fromStdWString(programFile) +
                                           " does not appear to be a configuration file (needs to start with "
                                           "Quorlog Configuration v3)"}));
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    // The question quotes the path of the file that failed, in brackets.
    EXPECT_NE(sandbox.boxes.shown[0].text.find(L"(" + programFile + L") that prevents"), std::wstring::npos);
    EXPECT_EQ(sandbox.boxes.shown[0].buttons, ORBAX_Platform::MessageButtons::YesNo);

    // Yes: the program folder's file is copied to the user's folder, which the next start reads.
    std::filesystem::path user = sandbox.userFolder() / "QuorLogConfig.txt";
    // The shell was given the user-folder path, so the copy made there is what opens for editing,
    // not the program folder's file.
    ASSERT_EQ(sandbox.shell.files, std::vector<std::wstring>({user.wstring()}));
    // The copy holds the bad text byte for byte.
    EXPECT_EQ(QuorTest::read_file(user), "Not a configuration\n");
    app.ExitInstance();
    EXPECT_FALSE(Settings(L"Options").contains(L"SaveSettings"));

    // The user mends the copy; the next start reads it and not the program folder's file.
    QuorTest::write_file(user, kNamedConfiguration);
    // The capture is cleared so that the second run's check sees only its own lists.
    lists.clear();
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    CQuorApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_TRUE(lists.empty());
    // Two hatch lists is what kNamedConfiguration defines, which shows that the user's copy was
    // the file read.
    EXPECT_EQ(again.Tables().hatchLists.size(), 2u);
    again.ExitInstance();
}

TEST_F(StartupTest, ErrorsInsideTheFileAreListedWithTheirLines)
{
    // A hatch entry naming a missing bitmap is a warning; an unknown section word ends the read.
    writeUserConfiguration("Quorlog Configuration v3\n"
                           "Definitions {\n"
                           "   Standard {\n"
                           "      Bitmap Sand { SANDSTONE }\n"
                           "   }\n"
                           "}\n"
                           "Bitmap { Sand mono 4 \"0xA 0x5\" }\n");
    // The first row is the warning, so its help context is the one recorded.
    helpOnFirstLine = true;
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].caption, "Errors or warnings occurred while loading the configuration file");
    EXPECT_EQ(
        lists[0].lines,
        QStringList({"Warning: In the Standard hatch list, the bitmap name for the \"SANDSTONE\" rocktype element "
                     "(Sand) does not exist in the list of bitmaps (line 4)",
                     "Error: Unrecognised section \"Bitmap\" in configuration file on line 7"}));
    EXPECT_EQ(sandbox.help.contexts, std::vector<unsigned>({0x1006u}));
    // The question names the user's file, and No leaves everything as it was.
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    EXPECT_NE(sandbox.boxes.shown[0].text.find((sandbox.userFolder() / "QuorLogConfig.txt").wstring()),
              std::wstring::npos);
    // No answer was scripted for the question, and no file reached the shell.
    EXPECT_TRUE(sandbox.shell.files.empty());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

TEST_F(StartupTest, WarningsShowTheListAndStartupGoesOn)
{
    // An inbuilt name that is not known gives only a warning.
    writeProgramConfiguration("Quorlog Configuration v3\nDefinitions { Standard { Inbuilt Purple { SHALE } } }\n");
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    CQuorApp app;
    // Warnings alone still let InitInstance succeed.
    EXPECT_TRUE(app.InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].lines,
              QStringList({"Warning: In the Standard hatch list, the inbuilt name for the \"SHALE\" "
                           "rocktype element (Purple) does not exist in the list of inbuilts (line 2)"}));
    // Without an error there is no question to edit the file.
    EXPECT_TRUE(sandbox.boxes.shown.empty());
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    app.ExitInstance();
}

TEST_F(StartupTest, BrokenExplicitConfigurationIsTheFileEdited)
{
    writeProgramConfiguration(kGoodConfiguration);
    std::filesystem::path mine = sandbox.file("mine.txt");
    // The header is for another version and ends in CRLF. The quoted header in the message has no
    // carriage return, so the line ending is removed before the header is compared and quoted.
    QuorTest::write_file(mine, "Quorlog Configuration v2\r\n");
    sandbox.boxes.answers = {MessageResult::Yes};
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({L"-c:" + mine.wstring()}));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].lines, QStringList({"Error: Wrong version of configuration file for this version of QuorLog "
                                           "(Quorlog Configuration v2)"}));
    // For a file given with -c, that file itself is opened for editing, and no copy is made in the
    // user folder.
    EXPECT_EQ(sandbox.shell.files, std::vector<std::wstring>({mine.wstring()}));
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFolder() / "QuorLogConfig.txt"));
}

TEST_F(StartupTest, AnsweringNoOpensNothing)
{
    writeProgramConfiguration("garbage");
    // Answering No to the single question leaves the shell untouched.
    sandbox.boxes.answers = {MessageResult::No};
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(sandbox.boxes.shown.size(), 1u);
    EXPECT_TRUE(sandbox.shell.files.empty());
}

TEST_F(StartupTest, ClientModeReadsOnlyTheProgramFolder)
{
    writeProgramConfiguration(kNamedConfiguration);
    // Both the user folder's file and the -c file are broken. Start-up still succeeds, which shows
    // that neither was read.
    writeUserConfiguration("broken");
    std::filesystem::path mine = sandbox.file("mine.txt");
    QuorTest::write_file(mine, "broken");
    // A client-mode value of 1 makes only the program folder count.
    sandbox.setClientMode(1);
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    CQuorApp app;
    // The -c word is ignored in client mode.
    EXPECT_TRUE(app.InitInstance({L"-c:" + mine.wstring()}));
    EXPECT_TRUE(app.ClientMode());
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(app.Tables().hatchLists.size(), 2u);
    app.ExitInstance();
}

TEST_F(StartupTest, ClientModeWithoutAProgramFolderFileListsOnlyThatPath)
{
    writeUserConfiguration(kGoodConfiguration);
    sandbox.setClientMode(1);
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].lines.size(), 1);
    // The only path listed is the program folder's, followed directly by the advice text.
    EXPECT_TRUE(lists[0].lines[0].contains(
        QString::fromStdWString((sandbox.programFolder() / "QuorLogConfig.txt").wstring()) + "\n\nFind"));
    // The user folder is not mentioned at all, because client mode never looks there.
    EXPECT_FALSE(lists[0].lines[0].contains(QString::fromStdWString(sandbox.userFolder().wstring())));
    EXPECT_TRUE(sandbox.boxes.shown.empty());
}

TEST_F(StartupTest, ClientModeAcceptsOnlyTheNumberOne)
{
    writeProgramConfiguration(kGoodConfiguration);
    // An integer other than 1, a string, and zero each leave client mode off. Each pass builds a
    // new application object, so no state carries over between values.
    for (const QVariant& value : {QVariant(2), QVariant(QStringLiteral("yes")), QVariant(0)}) {
        sandbox.setClientMode(value);
        CQuorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_FALSE(app.ClientMode()) << value.toString().toStdString();
        app.ExitInstance();
    }
}

TEST_F(StartupTest, BrokenConfigurationInClientModeAsksNothing)
{
    writeProgramConfiguration("garbage");
    sandbox.setClientMode(1);
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(lists.size(), 1u);
    // In client mode a broken file is listed, but the user is never asked to edit it.
    EXPECT_TRUE(sandbox.boxes.shown.empty());
}

TEST_F(StartupTest, RelativeExplicitFileIsTheProgramFoldersAndIsTheFileEdited)
{
    // The file exists only under the program folder and has a wrong-version header.
    QuorTest::write_file(sandbox.programFolder() / "alternative.txt", "Quorlog Configuration v2\n");
    sandbox.boxes.answers = {MessageResult::Yes};
    CQuorApp app;
    // A relative -c name is resolved against the program folder, not the working directory.
    EXPECT_FALSE(app.InitInstance({L"-c:alternative.txt"}));
    const std::wstring full = (sandbox.programFolder() / "alternative.txt").wstring();
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    // Both the question and the shell get the full resolved path.
    EXPECT_NE(sandbox.boxes.shown[0].text.find(L"(" + full + L")"), std::wstring::npos);
    EXPECT_EQ(sandbox.shell.files, std::vector<std::wstring>({full}));
}

TEST_F(StartupTest, MissingExplicitFileEndsWithoutTheQuestion)
{
    writeProgramConfiguration(kGoodConfiguration);
    CQuorApp app;
    EXPECT_FALSE(app.InitInstance({L"-c:" + sandbox.file("absent.txt").wstring()}));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].lines.size(), 1);
    // A missing -c file is an open error rather than a missing-configuration fatal, and it brings
    // no question.
    EXPECT_TRUE(lists[0].lines[0].startsWith("Error: Unable to open " +
                                             QString::fromStdWString(sandbox.file("absent.txt").wstring())));
    EXPECT_TRUE(sandbox.boxes.shown.empty());
}

// Start-up's decision on a list of problems, whatever made them.
class ReportingApp : public CQuorApp {
public:
    using CQuorApp::ReportConfigurationProblems;
};

TEST_F(StartupTest, CancelledOrLevelZeroProblemsShowNothing)
{
    ReportingApp app;
    ErrorEntries problems;
    // The codes passed here are the only input that differs between the two calls below.
    addErrorEntry(L"Operation cancelled by user", problems, 0x10017);
    addErrorEntry(L"noted", problems, 0x00005);
    // True means start-up may go on. Neither entry produces a list.
    EXPECT_TRUE(app.ReportConfigurationProblems(problems, L"/somewhere/QuorLogConfig.txt"));
    EXPECT_TRUE(lists.empty());
    // A fatal cancellation is not shown, yet it still ends start-up.
    addErrorEntry(L"Operation cancelled by user", problems, 0x40017);
    EXPECT_FALSE(app.ReportConfigurationProblems(problems, L"/somewhere/QuorLogConfig.txt"));
    EXPECT_TRUE(lists.empty());
}

TEST_F(StartupTest, SettingsWrittenAtExitAreReadBack)
{
    writeProgramConfiguration(shippedConfiguration());
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    std::uint32_t coal = 0;
    std::uint32_t lithology = 0;
    {
        CQuorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // These options are all true on a first run with an empty profile.
        EXPECT_TRUE(app.m_saveSettings);
        EXPECT_TRUE(app.m_saveBackups);
        EXPECT_TRUE(app.m_alwaysAskSchema);
        EXPECT_TRUE(app.m_csvAlwaysAsk);
        EXPECT_EQ(app.m_csvOptions.schemaId, 0u) << "nothing stored yet";
        app.m_saveBackups = false;
        app.m_alwaysAskSchema = false;
        app.m_csvAlwaysAsk = false;
        app.m_defaultSchema = L"Coal";
        // Schema ids come from this run's tables, so they are looked up by name instead of being
        // fixed numbers.
        coal = static_cast<std::uint32_t>(ORBAX_Logging::findSchemaByName(app.Tables().schemas, L"Coal")->id);
        lithology = static_cast<std::uint32_t>(ORBAX_Logging::findSchemaByName(app.Tables().schemas, L"Lithology")->id);
        app.m_csvOptions.schemaId = coal;
        app.m_csvOptions.headingRows = 2;
        app.m_csvOptions.suppress100Percent = true;
        // A non-ASCII character checks that wide strings survive the round trip through the
        // profile.
        app.m_csvOptions.intervalRockType = L"GAP \x00C9";
        app.m_prologOptions.schemaId = lithology;
        app.m_prolog4Options.schemaId = coal;
        app.m_prolog4Options.deduce = false;
        app.AddToRecentFileList(L"/data/a.hole");
        app.AddToRecentFileList(L"/data/b.hole");
        // Adding a.hole again moves it to the front with no duplicate, so the list is a.hole then
        // b.hole.
        app.AddToRecentFileList(L"/data/a.hole");
        // The frame is closed before ExitInstance, and a window placement is found in the profile
        // afterwards.
        app.GetMainFrame()->close();
        app.ExitInstance();
    }
    EXPECT_FALSE(Settings(L"Options").readBinary(L"WindowPlacement").empty());
    // The format records keep their schema by name in the profile.
    EXPECT_EQ(Settings(L"CSVOptions").readString(L"Schema", L""), L"Coal");
    EXPECT_EQ(Settings(L"PrologOptions").readString(L"Schema", L""), L"Lithology");
    EXPECT_EQ(Settings(L"CSVOptions").readInt(L"AlwaysAsk", 1), 0);
    // The Prolog 4 group gets no AlwaysAsk key.
    EXPECT_FALSE(Settings(L"Prolog4Options").contains(L"AlwaysAsk"));

    CQuorApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_FALSE(again.m_saveBackups);
    EXPECT_FALSE(again.m_alwaysAskSchema);
    EXPECT_FALSE(again.m_csvAlwaysAsk);
    // Prolog's always-ask flag was not changed, so it reads back as its default.
    EXPECT_TRUE(again.m_prologAlwaysAsk);
    EXPECT_EQ(again.m_defaultSchema, L"Coal");
    EXPECT_EQ(again.GetRecentFiles(), std::vector<std::wstring>({L"/data/a.hole", L"/data/b.hole"}));
    // Read back by name against this run's schemas.
    const auto& schemas = again.Tables().schemas;
    EXPECT_EQ(again.m_csvOptions.schemaId,
              static_cast<std::uint32_t>(ORBAX_Logging::findSchemaByName(schemas, L"Coal")->id));
    EXPECT_EQ(again.m_csvOptions.headingRows, 2);
    EXPECT_TRUE(again.m_csvOptions.suppress100Percent);
    EXPECT_EQ(again.m_csvOptions.intervalRockType, L"GAP \x00C9");
    EXPECT_EQ(again.m_prologOptions.schemaId,
              static_cast<std::uint32_t>(ORBAX_Logging::findSchemaByName(schemas, L"Lithology")->id));
    // CSV and Prolog 4 were both given Coal, so after the schemas are looked up by name their ids
    // match.
    EXPECT_EQ(again.m_prolog4Options.schemaId, again.m_csvOptions.schemaId);
    EXPECT_FALSE(again.m_prolog4Options.deduce);
    // The restored options turn into options data against this run's schemas without throwing.
    EXPECT_NO_THROW(again.m_csvOptions.toOptionsData(schemas, again.m_saveBackups));
    again.ExitInstance();
}

// Another run saves the recent-file list between this run's start and end: this run's save keeps the
// files both opened, names none twice and leaves out the one this run dropped.
TEST_F(StartupTest, TwoRunsRecentFileListsMergeWithoutDoubles)
{
    writeProgramConfiguration(kGoodConfiguration);
    // The profile file's own path under the sandbox's user profile folder, written directly as INI
    // text.
    const std::filesystem::path profile = sandbox.file("profile-user") / "ORBAX" / "QUOR_Log 3.0.conf";
    std::filesystem::create_directories(profile.parent_path());
    // QSettings writes spaces in INI group names as %20, so this group is the one Settings opens
    // as "Recent File List".
    const std::string options = "[Options]\nShowSplash=0\n[Recent%20File%20List]\n";
    QuorTest::write_file(profile, options + "File1=/a\nFile2=/b\nFile3=/c\nFile4=/d\n");
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // Rewriting the file while the app runs stands in for the other run's save, which put b first.
    QuorTest::write_file(profile, options + "File1=/b\nFile2=/a\nFile3=/c\nFile4=/d\n"); // the other run opened b
    app.AddToRecentFileList(L"/c");
    app.RemoveFromRecentFileList(L"/d");
    app.GetMainFrame()->close();
    app.ExitInstance();
    Settings recent(L"Recent File List");
    // This run added c and dropped d. Merged with the file's order b, a, c, d, c comes first, then
    // b and a, c is not repeated and d is left out. That gives File1 to File3 as /c, /b, /a, and
    // File4 is absent, so it reads as the default "-".
    EXPECT_EQ(recent.readString(L"File1", L"") + recent.readString(L"File2", L"") + recent.readString(L"File3", L"") +
                  recent.readString(L"File4", L"-"),
              L"/c/b/a-");
}

TEST_F(StartupTest, SiteAndHatchListAreFoundByExactName)
{
    writeProgramConfiguration(kNamedConfiguration);
    Settings options(L"Options");
    options.writeInt(L"ShowSplash", 0);
    options.writeString(L"CorrelationSite", L"Main");
    // The stored name differs from the file's "Standard" only in case.
    options.writeString(L"HatchList", L"standard");
    // sync flushes the values so the application's own Settings reads them.
    options.sync();
    {
        CQuorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_NE(app.GetCorrelationSite(), nullptr);
        EXPECT_EQ(app.GetCorrelationSite()->GetName(), L"Main");
        // The site is found, but the hatch list is not, because name matching is case-sensitive.
        EXPECT_EQ(app.GetHatchList(), nullptr) << "the name differs in case";
        app.ExitInstance();
    }
    // No current hatch list: the stored name is left alone.
    EXPECT_EQ(Settings(L"Options").readString(L"HatchList", L""), L"standard");
    EXPECT_EQ(Settings(L"Options").readString(L"CorrelationSite", L""), L"Main");

    // With the case corrected, the next start finds the list.
    Settings(L"Options").writeString(L"HatchList", L"Standard");
    CQuorApp again;
    ASSERT_TRUE(again.InitInstance({}));
    ASSERT_NE(again.GetHatchList(), nullptr);
    EXPECT_EQ(again.GetHatchList()->GetName(), L"Standard");
    again.ExitInstance();
}

TEST_F(StartupTest, EditedConfigurationIsCheckedAndSavedToTheUsersFolder)
{
    writeProgramConfiguration(kNamedConfiguration);
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    {
        CQuorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // What an editor's OK does: change a table, flag the change, check.
        HatchList& standard = app.Tables().hatchLists.FindOrCreate(std::wstring(L"Standard"));
        // The entry names a bitmap that is not in the tables, so checking reports it.
        standard.entries.emplace_back(HatchListEntry::Bitmap, L"Missing", L"SAND");
        app.Configuration().configurationModified = true;
        // ValidateHatchLists checks the tables and, because the modified flag is set, saves them.
        // Its list caption differs from the one used at start-up, and the row ends in a full stop
        // instead of a line number.
        app.ValidateHatchLists();
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].caption, "Errors or warnings occurred");
        EXPECT_EQ(lists[0].lines, QStringList({"Warning: In the Standard hatch list, the bitmap name for the \"SAND\" "
                                               "rocktype element (Missing) does not exist in the list of bitmaps."}));
        // The flag is cleared once the save succeeds.
        EXPECT_FALSE(app.Configuration().configurationModified);
        app.ExitInstance();
    }
    // The next start reads the user's saved file, with the added entry.
    ASSERT_TRUE(std::filesystem::exists(sandbox.userFolder() / "QuorLogConfig.txt"));
    lists.clear();
    CQuorApp again;
    ASSERT_TRUE(again.InitInstance({}));
    ASSERT_NE(entryFor(again, L"Standard", L"sand"), nullptr);
    EXPECT_EQ(entryFor(again, L"Standard", L"sand")->patternName, L"Missing");
    // Loading reports the unresolved entry again as a warning, and start-up still succeeds.
    ASSERT_EQ(lists.size(), 1u) << "the unresolved entry is reported again at start-up";
    again.ExitInstance();
}

// An editor's OK under -c writes that file, which the next start with the same -c reads, and the
// edit-file button opens it; a file that may not be written is refused by name, left as it was, and
// the edits wait in the tables for the next OK.
TEST_F(StartupTest, EditsUnderTheConfigurationOptionGoToThatFile)
{
    writeProgramConfiguration(kGoodConfiguration);
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    const std::filesystem::path mine = sandbox.file("mine.txt");
    QuorTest::write_file(mine, kNamedConfiguration);
    // Does what an editor's OK does: change the first correlation site, mark the configuration
    // modified, then check and save.
    auto acceptSeam = [](CQuorApp& app, const wchar_t* seam) {
        app.Tables().correlations.begin()->second.seams.emplace_back(seam);
        app.Configuration().configurationModified = true;
        app.ValidateHatchLists();
    };
    CQuorApp first;
    ASSERT_TRUE(first.InitInstance({L"-c:" + mine.wstring()}));
    acceptSeam(first, L"Lower");
    // Under -c, the edit-file command opens the -c file itself.
    first.EditConfigurationFile();
    first.ExitInstance();
    EXPECT_EQ(sandbox.shell.files, std::vector<std::wstring>({mine.wstring()}));
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFolder() / "QuorLogConfig.txt"));
    // Before overwriting, the save kept the previous content next to the file, with ".backup"
    // appended to the name.
    EXPECT_EQ(QuorTest::read_file(mine.string() + ".backup"), kNamedConfiguration);

    // The file becomes read-only for its owner, so the next save cannot open it for writing.
    std::filesystem::permissions(mine, std::filesystem::perms::owner_read);
    const std::string kept = QuorTest::read_file(mine);
    CQuorApp second;
    ASSERT_TRUE(second.InitInstance({L"-c:" + mine.wstring()}));
    // The seam saved by the first run was read back.
    EXPECT_EQ(second.Tables().correlations.begin()->second.seams.back().name, L"Lower");
    acceptSeam(second, L"Base");
    const QString name = QString::fromStdString(mine.string());
    ASSERT_EQ(lists.size(), 1u);
    // The first row is the open error and the second explains that the edits are kept only in
    // memory.
    EXPECT_EQ(lists[0].lines.value(0), "Error: Unable to open " + name + "\n(Permission denied)");
    EXPECT_TRUE(lists[0].lines.value(1).startsWith("Info: The changes stay in use until QUOR_Log closes, but they "
                                                   "are not saved in " +
                                                   name + ", where the next start looks"));
    // The refused file is byte for byte what it was.
    EXPECT_EQ(QuorTest::read_file(mine), kept);
    std::filesystem::permissions(mine, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // The failed save left the modified flag set, so checking again after write access returns
    // saves "Base" this time.
    second.ValidateHatchLists();
    EXPECT_NE(QuorTest::read_file(mine).find("Base"), std::string::npos);
    second.ExitInstance();
}

TEST_F(StartupTest, SaveSettingsOffWritesOnlyItself)
{
    writeProgramConfiguration(kGoodConfiguration);
    Settings options(L"Options");
    options.writeInt(L"ShowSplash", 0);
    // With SaveSettings at 0, ExitInstance writes only that key.
    options.writeInt(L"SaveSettings", 0);
    options.writeString(L"DefaultSchema", L"kept");
    options.sync();
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.m_saveSettings);
    app.m_defaultSchema = L"changed";
    app.GetMainFrame()->close();
    app.ExitInstance();
    Settings after(L"Options");
    EXPECT_EQ(after.readInt(L"SaveSettings", 1), 0);
    // The changed default schema is not written, so the stored value stays.
    EXPECT_EQ(after.readString(L"DefaultSchema", L""), L"kept");
    EXPECT_FALSE(after.contains(L"SaveBackups"));
    EXPECT_FALSE(after.contains(L"WindowPlacement"));
}

TEST_F(StartupTest, WindowPlacementThatDoesNotRestoreIsIgnored)
{
    writeProgramConfiguration(kGoodConfiguration);
    Settings options(L"Options");
    options.writeInt(L"ShowSplash", 0);
    // Forty-four bytes of one repeated value are not a placement the frame can restore.
    options.writeBinary(L"WindowPlacement", std::vector<std::uint8_t>(44, 0xAB));
    options.sync();
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    // When the stored placement is rejected, the frame starts maximized.
    EXPECT_TRUE(app.GetMainFrame()->isMaximized());
    const QRect restored = app.GetMainFrame()->normalGeometry();
    // adjusted(20, 30, -20, -20) shrinks the available area by 20 on the left, 30 on the top, and
    // 20 on the right and bottom, and the normal geometry must fit inside what is left.
    EXPECT_TRUE(app.GetMainFrame()->screen()->availableGeometry().adjusted(20, 30, -20, -20).contains(restored));
    app.ExitInstance();
}

TEST_F(StartupTest, EditingTheConfigurationNeverOverwritesTheUsersCopy)
{
    writeProgramConfiguration(kGoodConfiguration);
    writeUserConfiguration("the user's own\n");
    CQuorApp app;
    // Without InitInstance, the folders are set directly on the configuration.
    app.Configuration().userFolder = sandbox.userFolder();
    app.Configuration().programFolder = sandbox.programFolder();
    // A copy already exists in the user folder, so it is opened as it is and not replaced from the
    // program folder.
    app.EditConfigurationFile();
    const std::filesystem::path user = sandbox.userFolder() / "QuorLogConfig.txt";
    EXPECT_EQ(QuorTest::read_file(user), "the user's own\n");
    EXPECT_EQ(sandbox.shell.files, std::vector<std::wstring>({user.wstring()}));
    EXPECT_TRUE(lists.empty());
}

TEST_F(StartupTest, EditingTheConfigurationListsEveryFailedStep)
{
    // A file where the user's folder should be: the folder cannot be made, the copy cannot be
    // written, and the desktop cannot open what is not there.
    QuorTest::write_file(sandbox.userFolder(), "in the way");
    // The shell reports failure for any file it is asked to open.
    sandbox.shell.succeed = false;
    CQuorApp app;
    app.Configuration().userFolder = sandbox.userFolder();
    app.Configuration().programFolder = sandbox.programFolder();
    app.EditConfigurationFile();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].caption, "Errors or warnings occurred");
    // One row for each failed step, in order: making the folder, copying the file, and opening the
    // file.
    ASSERT_EQ(lists[0].lines.size(), 3);
    const QString folder = QString::fromStdWString(sandbox.userFolder().wstring());
    const QString user = QString::fromStdWString((sandbox.userFolder() / "QuorLogConfig.txt").wstring());
    const QString program = QString::fromStdWString((sandbox.programFolder() / "QuorLogConfig.txt").wstring());
    EXPECT_TRUE(lists[0].lines[0].startsWith("Error: Error creating directory \"" + folder + "\".\n"));
    EXPECT_TRUE(lists[0].lines[0].endsWith("."));
    EXPECT_TRUE(lists[0].lines[1].startsWith("Error: Error copying file from " + program + " to " + user + "\n"));
    EXPECT_TRUE(lists[0].lines[1].endsWith("."));
    EXPECT_EQ(lists[0].lines[2], "Error: Unable to open " + user + "\n(No such file or directory)");
    // The file blocking the folder is left as it was.
    EXPECT_EQ(QuorTest::read_file(sandbox.userFolder()), "in the way");
}

TEST_F(StartupTest, ReleaseNotesFailureIsReported)
{
    writeProgramConfiguration(kGoodConfiguration);
    Settings(L"Options").writeInt(L"ShowSplash", 0);
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    sandbox.shell.succeed = false;
    // Release notes are read from the program folder. A shell failure shows a message box rather
    // than an error list.
    app.OnReleaseNotes();
    std::wstring notes = (sandbox.programFolder() / "ReleaseNotes.txt").wstring();
    EXPECT_EQ(sandbox.shell.files, std::vector<std::wstring>({notes}));
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes.shown[0].text, L"Unable to open " + notes + L"\n(No such file or directory)");
    app.ExitInstance();
}

TEST_F(StartupTest, HelpWithNoPagesInstalledSaysSoAndNamesTheFolder)
{
    writeProgramConfiguration(kGoodConfiguration);
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // Passing null selects the program's own help service, which looks in the program folder.
    ORBAX_Platform::setHelpService(nullptr); // the program's own, over a program folder without pages
    app.OnHelpTopics();
    const ErrorEntries none;
    // The help button of an error list with no rows goes the same way, so each of the two calls
    // gives one box.
    CErrorList list(none);
    list.OnHelp();
    ASSERT_EQ(sandbox.boxes.shown.size(), 2u);
    for (const auto& box : sandbox.boxes.shown)
        EXPECT_EQ(box.text, L"No help pages are installed. QUOR_Log looks for them in the folder\n" +
                                (sandbox.programFolder() / "help").wstring());
    app.ExitInstance();
}

// A pipe where the configuration is found ends start-up as an unreadable one and takes no save; a pipe
// as the profile gives a warning and is left alone; a pipe as the guide never reaches the desktop.
TEST_F(StartupTest, FilesTheProgramFindsAreReadOnlyWhenRegular)
{
    writeProgramConfiguration(kGoodConfiguration);
    const std::filesystem::path configuration = sandbox.userFolder() / "QuorLogConfig.txt";
    const std::filesystem::path profile = sandbox.file("profile-user") / "ORBAX" / "QUOR_Log 3.0.conf";
    const std::filesystem::path guide = sandbox.programFolder() / "Guide.pdf";
    // Builds the message for a path that exists but is not a regular file.
    auto notRegular = [](const std::filesystem::path& file) {
        return "Unable to open " + QString::fromStdString(file.string()) + "\n(It is not a regular file; a pipe, " +
               "device or folder in its place is not read and is left alone.)";
    };
    for (const auto& folder : {sandbox.userFolder(), profile.parent_path()})
        std::filesystem::create_directories(folder);
    // A FIFO in the user folder is found first in the search and stops start-up as unreadable.
    ASSERT_EQ(::mkfifo(configuration.c_str(), 0600), 0);
    // A temporary application object, destroyed at the end of this statement.
    EXPECT_FALSE(CQuorApp().InitInstance({}));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].lines, QStringList{"Error: " + notRegular(configuration)});
    // With the FIFO gone, the second start reads the program folder's file.
    std::filesystem::remove(configuration);
    ASSERT_EQ(::mkfifo(profile.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(guide.c_str(), 0600), 0);
    CQuorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // A FIFO in the guide's place is never handed to the shell.
    app.OnGettingStartedGuide();
    EXPECT_TRUE(sandbox.shell.files.empty());
    ASSERT_EQ(::mkfifo(configuration.c_str(), 0600), 0);
    // A FIFO that appears where the configuration would be saved makes the save fail with the same
    // message.
    app.SaveConfiguration();
    EXPECT_EQ(lists.back().lines.front(), "Error: " + notRegular(configuration));
    app.ExitInstance();
    // Two boxes were shown in this order: the profile's warning, then the guide's.
    ASSERT_EQ(sandbox.boxes.shown.size(), 2u);
    EXPECT_EQ(QString::fromStdWString(sandbox.boxes.shown[0].text), notRegular(profile));
    EXPECT_EQ(QString::fromStdWString(sandbox.boxes.shown[1].text), notRegular(guide));
    // The profile FIFO was left in place, not replaced with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(profile));
}

// A program folder and a profile folder whose names are not UTF-8 (a Latin-1 name from an older disk)
// are used under their own names: the profile's missing folders are made there and it is written and
// read there, the help pages are found there and handed on by their bytes, and the bitmap editor's
// prompt starts there. Nothing is made under a name with U+FFFD in place of the byte.
TEST_F(StartupTest, FoldersWhoseNamesAreNotUtf8AreUsedUnderTheirOwnNames)
{
    // The names carry a raw non-UTF-8 byte, and the sandbox makes them as those bytes.
    const std::filesystem::path program = sandbox.file("prog\xE9");
    const std::filesystem::path profile = sandbox.file("pro\xE9") / "config";
    std::filesystem::create_directories(program / "help");
    QuorTest::write_file(program / "QuorLogConfig.txt",
                         std::string(kNamedConfiguration) + "Bitmaps { Photo rgb \"photo.png\" }\n");
    QuorTest::write_file(program / "help" / "index.htm", "<p>Contents</p>");
    Settings::SetProgramFolder(program);
    // Settings now uses these folders instead of the sandbox defaults.
    Settings::SetProfileFolders(profile, sandbox.file("profile-system"));
    {
        CQuorApp app;
        ASSERT_TRUE(app.InitInstance({}));
        ORBAX_Platform::setHelpService(nullptr);
        app.OnHelpTopics();
        // Help found its pages under the non-UTF-8 name, so no missing-pages box appeared.
        EXPECT_TRUE(sandbox.boxes.shown.empty()) << "the pages are there";
        // Makes the first hatch list by key the current one, and its name is what the profile
        // records at exit.
        app.SetCurrentHatchList(app.m_tables.hatchLists.begin()->first);
        ORBAX_Platform::ScriptedFilePrompts prompts;
        // While this object lives, file prompts go to the scripted recorder, which keeps the
        // folder each prompt starts in.
        ORBAX_Platform::ScopedFilePrompts installed(prompts);
        // The button's click opens the bitmap editor's file prompt.
        CBitmapEditor(app.m_tables.bitmaps).findChild<QPushButton*>(QStringLiteral("id1268"))->click();
        std::wstring start;
        // name_from_qt returns false when a Qt name cannot be turned back into a wide name, and
        // the check fails in that case too.
        EXPECT_TRUE(!prompts.folders.empty() && ORBAX_Platform::name_from_qt(prompts.folders[0], start));
        // The prompt starts at the location of the bitmap's file in the program folder.
        EXPECT_EQ(start, ORBAX_Platform::wide_from_path(program / "photo.png"));
        app.ExitInstance();
    }
    EXPECT_NE(QuorTest::read_file(profile / "ORBAX" / "QUOR_Log 3.0.conf").find("HatchList=Other"), std::string::npos);
    EXPECT_EQ(Settings(L"Options").readString(L"HatchList", L""), L"Other");
    // Every path the run made under the sandbox is scanned for the replacement bytes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.file("")))
        EXPECT_EQ(entry.path().native().find("\xEF\xBF\xBD"), std::string::npos) << entry.path();
    // A page name with a space, brackets, '#' and '%', all of which a URL has to escape, must come
    // back unchanged from the round trip through a URL.
    const std::wstring page = ORBAX_Platform::wide_from_path(program / "help" / "a b(1)#%.htm");
    EXPECT_EQ(ORBAX_Platform::name_from_url(ORBAX_Platform::url_from_name(page)), page);
}

} // namespace
