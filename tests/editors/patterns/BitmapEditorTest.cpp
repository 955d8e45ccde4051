/*
 * Tests the bitmap pattern editor dialog over tables read from a small configuration, then the
 * bitmap view's tiling and the conversion of an image file filter. Each fixture test opens a new
 * editor on the configured bitmap table, drives its controls by object name with Choose, Click or
 * typed text, and reads results back from the name combo box, the editor's patterns and the
 * message boxes the sandbox records. Name prompts and error reports are answered in order by the
 * PromptScript, and yes/no questions by answers queued on sandbox.boxes before the click that
 * raises them. Only the OK test applies the edited patterns to the tables, then checks the hatch
 * list and a written round trip.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "editors/patterns/BitmapEditor.h"
#include "editors/patterns/BitmapView.h"
#include "editors/patterns/ImageFileFilter.h"
#include "platform/services/QtNames.h"
#include "tests/editors/EditorTestSupport.h"
#include "widgets/controls/ColourComboBox.h"
#include "widgets/controls/EditedTables.h"

using namespace EditorTest;
using ORBAX_Platform::MessageResult;

namespace {

// Sand is mono with width 2 and rows "0x2 0x1", so height 2, as the compile-failure test expects.
// Photo is read from photo.png, which the fixture writes before the tables are built. The Main
// list refers to both by name, and the OK test checks those two entries after renaming and
// deleting.
const char* const configurationText = R"(Quorlog Configuration v3
Bitmaps {
   Sand                 mono   2 "0x2 0x1"
   Photo                rgb      "photo.png"
}
Definitions {
   Main {
      Bitmap     Sand                 { SANDSTONE }
      Bitmap     Photo                { GRANITE }
   }
}
)";

// Fills an opaque ARGB image with one colour and saves it as PNG. ASSERT_TRUE in a void helper
// returns only from this helper when the save fails; the calling test carries on.
void WriteImage(const std::filesystem::path& file, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

class BitmapEditorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so sandbox exists before script binds to its
    // dialogs. The image is written before ConfiguredTables reads the configuration so that
    // Photo's file is there.
    BitmapEditorTest() : script(sandbox.dialogs)
    {
        WriteImage(sandbox.programFolder() / "photo.png", 24, 12);
        configured = std::make_unique<ConfiguredTables>(configurationText, sandbox.programFolder());
    }

    // Every call builds a fresh editor over the same configured bitmap table, so each test starts
    // from the configuration as read.
    std::unique_ptr<CBitmapEditor> open()
    {
        auto editor = std::make_unique<CBitmapEditor>(configured->tables.bitmaps);
        return editor;
    }
    CColourComboBox* names(const CBitmapEditor& editor) { return Control<CColourComboBox>(editor, "id1174"); }
    QPlainTextEdit* rows(const CBitmapEditor& editor) { return Control<QPlainTextEdit>(editor, "id1256"); }
    QLineEdit* width(const CBitmapEditor& editor) { return Control<QLineEdit>(editor, "id1009"); }
    bool compileEnabled(const CBitmapEditor& editor) { return Control<QPushButton>(editor, "id1259")->isEnabled(); }
    // Linear search of the editor's working patterns by exact name. It throws when the name is
    // absent, so a test fails rather than reading a reference to nothing.
    const BitmapPattern& named(const CBitmapEditor& editor, const std::wstring& name)
    {
        for (const BitmapPattern& pattern : editor.patterns)
            if (pattern.name == name)
                return pattern;
        throw std::runtime_error("no such bitmap");
    }
    // findText gives -1 for a missing name, which ends the check early. A pattern counts as red
    // only if its item has its own colour and that colour is exactly opaque red 0xFFFF0000.
    bool red(const CBitmapEditor& editor, const QString& name)
    {
        const int item = names(editor)->findText(name);
        return item >= 0 && names(editor)->HasItemColour(item) && names(editor)->ItemColour(item) == 0xFFFF0000u;
    }

    AppTest::Sandbox sandbox;
    std::unique_ptr<ConfiguredTables> configured;
    PromptScript script;
};

} // namespace

TEST_F(BitmapEditorTest, OpensOnTheFirstNameAndShowsEachSourceInItsControls)
{
    auto editor = open();
    EXPECT_EQ(editor->objectName(), "dlg207");
    // The names come back sorted, Photo before Sand, although the configuration lists Sand first;
    // the editor opens on the first one. Photo's file source shows its radio checked, its file
    // name shown and the rows box disabled.
    EXPECT_EQ(Texts(names(*editor)), QStringList({"Photo", "Sand"}));
    EXPECT_EQ(names(*editor)->currentText(), "Photo");
    EXPECT_TRUE(Control<QRadioButton>(*editor, "id1265")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*editor, "id1267")->text(), "photo.png");
    EXPECT_FALSE(rows(*editor)->isEnabled());
    EXPECT_FALSE(compileEnabled(*editor));
    EXPECT_FALSE(red(*editor, "Photo"));

    // Choosing Sand switches to the mono radio and fills width and rows from the pattern. The file
    // box empties, and compile stays disabled until something changes.
    Choose(names(*editor), QStringLiteral("Sand"));
    EXPECT_TRUE(Control<QRadioButton>(*editor, "id1266")->isChecked());
    EXPECT_EQ(width(*editor)->text(), "2");
    EXPECT_EQ(rows(*editor)->toPlainText(), "0x2 0x1");
    EXPECT_TRUE(Control<QLineEdit>(*editor, "id1267")->text().isEmpty());
    EXPECT_FALSE(compileEnabled(*editor)); // nothing typed yet
}

TEST_F(BitmapEditorTest, ANewBitmapStartsRedAsAnEmptyFileAndCompilesFromMonoRows)
{
    auto editor = open();
    // Three names are queued for three clicks. "SAND" is refused as a duplicate of Sand despite
    // the different case, and the empty name is refused too: that makes the two boxes. Only Zircon
    // is added, and every prompt starts from "new bitmap".
    script.name(QStringLiteral("SAND")).name(QStringLiteral("")).name(QStringLiteral("Zircon"));
    Click(*editor, "id1242");
    Click(*editor, "id1242");
    Click(*editor, "id1242");
    EXPECT_EQ(script.initialTexts, std::vector<QString>({"new bitmap", "new bitmap", "new bitmap"}));
    ASSERT_EQ(sandbox.boxes.shown.size(), 2u);
    EXPECT_EQ(sandbox.boxes.shown[0].text, L"A bitmap with that name already exists");
    EXPECT_EQ(names(*editor)->currentText(), "Zircon");
    EXPECT_TRUE(red(*editor, "Zircon"));
    EXPECT_TRUE(Control<QRadioButton>(*editor, "id1265")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(*editor, "id1267")->text().isEmpty());
    EXPECT_FALSE(compileEnabled(*editor));

    // Switching the new pattern to mono gives the default width 8 and enables compile. Three
    // one-number rows then compile to width 8 and height 3, and the pattern loses its red.
    Click(*editor, "id1266");
    EXPECT_EQ(width(*editor)->text(), "8");
    EXPECT_TRUE(compileEnabled(*editor));
    rows(*editor)->setPlainText(QStringLiteral("0xFF\n0x0F\n0xF0"));
    Click(*editor, "id1259");
    const BitmapPattern& zircon = named(*editor, L"Zircon");
    EXPECT_EQ(zircon.kind, BitmapPattern::Mono);
    EXPECT_EQ(zircon.width, 8);
    EXPECT_EQ(zircon.height, 3);
    EXPECT_EQ(zircon.rowsText, L"0xFF\n0x0F\n0xF0");
    EXPECT_FALSE(red(*editor, "Zircon"));
    EXPECT_FALSE(compileEnabled(*editor));
    EXPECT_TRUE(script.done());
}

TEST_F(BitmapEditorTest, RowsThatDoNotCompileAreReportedAndLeaveThePatternAsItWas)
{
    auto editor = open();
    Choose(names(*editor), QStringLiteral("Sand"));
    // "8,5" is refused by the integer check with a box, and focus goes back to the width field,
    // before the rows are looked at.
    width(*editor)->setText(QStringLiteral("8,5")); // refused as a typed integer, not compiled as 0
    Click(*editor, "id1259");
    EXPECT_EQ(sandbox.boxes.shown.at(0).text, L"Please enter an integer.");
    EXPECT_EQ(editor->focusWidget(), width(*editor));
    width(*editor)->setText(QStringLiteral("4"));
    // "0xZZ" fails to parse and is reported as one error line. Sand keeps width 2, height 2, its
    // rows text and its 2 by 2 image, while compile stays enabled.
    rows(*editor)->setPlainText(QStringLiteral("0xF 0xZZ"));
    script.errors();
    Click(*editor, "id1259");
    ASSERT_EQ(script.errorLines.size(), 1u);
    EXPECT_EQ(script.errorLines[0], "Error: Unrecognised number \"0xZZ\" on line 1");
    const BitmapPattern& sand = named(*editor, L"Sand");
    EXPECT_EQ(sand.width, 2);
    EXPECT_EQ(sand.height, 2);
    EXPECT_EQ(sand.rowsText, L"0x2 0x1");
    EXPECT_EQ(sand.image.size(), QSize(2, 2));
    EXPECT_TRUE(compileEnabled(*editor)); // the typed changes are still pending
}

TEST_F(BitmapEditorTest, PendingChangesAreOfferedForCompilingBeforeAnotherPatternIsShown)
{
    auto editor = open();
    Choose(names(*editor), QStringLiteral("Sand"));
    rows(*editor)->setPlainText(QStringLiteral("0xZ 0x1"));
    // Yes, and the rows do not compile: the user stays on Sand.
    sandbox.boxes.answers.push_back(MessageResult::Yes);
    script.errors();
    Choose(names(*editor), QStringLiteral("Photo"));
    ASSERT_EQ(sandbox.boxes.shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes.shown[0].text,
              L"Changes to this bitmap definition have been made.  Do you wish to compile and update?");
    EXPECT_EQ(sandbox.boxes.shown[0].buttons, ORBAX_Platform::MessageButtons::YesNo);
    EXPECT_EQ(names(*editor)->currentText(), "Sand");
    EXPECT_EQ(rows(*editor)->toPlainText(), "0xZ 0x1");

    // A pattern added meanwhile sorts before Sand; the question is still about Sand, and Yes compiles it.
    rows(*editor)->setPlainText(QStringLiteral("0x3 0x3"));
    // Adding Agate while Sand has uncompiled rows raises the question first. Yes compiles "0x3
    // 0x3" into Sand, then the new name is selected.
    sandbox.boxes.answers.push_back(MessageResult::Yes);
    script.name(QStringLiteral("Agate"));
    Click(*editor, "id1242");
    EXPECT_EQ(named(*editor, L"Sand").rowsText, L"0x3 0x3");
    EXPECT_EQ(names(*editor)->currentText(), "Agate");

    // No drops what was typed.
    Choose(names(*editor), QStringLiteral("Sand"));
    rows(*editor)->setPlainText(QStringLiteral("0x0 0x0"));
    // No discards "0x0 0x0", so Sand keeps the rows compiled earlier and the selection moves to
    // Photo.
    sandbox.boxes.answers.push_back(MessageResult::No);
    Choose(names(*editor), QStringLiteral("Photo"));
    EXPECT_EQ(named(*editor, L"Sand").rowsText, L"0x3 0x3");
    EXPECT_EQ(names(*editor)->currentText(), "Photo");

    // OK asks too: Yes with rows that do not compile keeps the dialog open, No closes it.
    Choose(names(*editor), QStringLiteral("Sand"));
    rows(*editor)->setPlainText(QStringLiteral("0xQ"));
    sandbox.boxes.answers.push_back(MessageResult::Yes);
    script.errors();
    // id1 is OK. The first Yes meets rows that do not compile, so the dialog is not accepted; the
    // second answer, No, accepts it without touching Sand.
    Click(*editor, "id1");
    EXPECT_NE(editor->result(), QDialog::Accepted);
    sandbox.boxes.answers.push_back(MessageResult::No);
    Click(*editor, "id1");
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(named(*editor, L"Sand").rowsText, L"0x3 0x3");
    EXPECT_TRUE(script.done());
}

TEST_F(BitmapEditorTest, ImageFilesAreChosenWithThePromptAndUnreadableOnesReported)
{
    // The scoped installer makes the scripted prompts answer file choices for this test only. Each
    // click of id1268 takes the next answer from prompts.answers.
    ORBAX_Platform::ScriptedFilePrompts prompts;
    ORBAX_Platform::ScopedFilePrompts installed(prompts);
    WriteImage(sandbox.programFolder() / "other.png", 16, 8);
    QuorTest::write_file(sandbox.programFolder() / "broken.png", "not an image");

    auto editor = open();
    ASSERT_EQ(names(*editor)->currentText(), "Photo");
    const QString other = QString::fromStdString((sandbox.programFolder() / "other.png").string());
    const QString broken = QString::fromStdString((sandbox.programFolder() / "broken.png").string());
    prompts.answers = {{other}, {broken}};
    // other.png is 16 by 8, so Photo's width becomes 16, and the file box shows the full path
    // chosen.
    Click(*editor, "id1268");
    EXPECT_EQ(named(*editor, L"Photo").width, 16);
    EXPECT_EQ(Control<QLineEdit>(*editor, "id1267")->text(), other);
    EXPECT_FALSE(red(*editor, "Photo"));

    script.errors();
    // The unreadable file is reported with its path and the pattern's name. The box still shows
    // the chosen path, and the pattern turns red.
    Click(*editor, "id1268");
    ASSERT_EQ(script.errorLines.size(), 1u);
    EXPECT_TRUE(
        script.errorLines[0].startsWith("Error: Problem reading the bitmap file \"" + broken + "\" for bitmap Photo\n"))
        << script.errorLines[0].toStdString();
    EXPECT_EQ(Control<QLineEdit>(*editor, "id1267")->text(), broken);
    EXPECT_TRUE(red(*editor, "Photo"));

    // Mono, then back to the file box that Mono emptied: the pattern turns red without a message.
    Choose(names(*editor), QStringLiteral("Sand"));
    Click(*editor, "id1265");
    EXPECT_TRUE(red(*editor, "Sand"));
    EXPECT_TRUE(script.done());
}

TEST_F(BitmapEditorTest, AnImageNameTheConfigurationCannotHoldIsRefusedAndNeverWrittenAsAQuestionMark)
{
    ORBAX_Platform::ScriptedFilePrompts prompts;
    ORBAX_Platform::ScopedFilePrompts installed(prompts);
    // A name holding the byte \xE9 is turned into a wide name. The second prompt answer offers it
    // back as a Qt string, after a name with a character the configuration cannot hold.
    const std::wstring latin = ORBAX_Platform::wide_from_name((sandbox.programFolder() / "pat\xE9.png").string());
    prompts.answers = {{QString::fromStdWString(L"/data/\u043C.png")}, {ORBAX_Platform::qt_from_name(latin)}};
    auto editor = open();
    Click(*editor, "id1268");
    Click(*editor, "id1268");
    // Each refused name gets its own box, and Photo keeps photo.png.
    ASSERT_EQ(sandbox.boxes.shown.size(), 2u);
    EXPECT_NE(sandbox.boxes.shown[0].text.find(L"\u043C.png: it contains the character \u043C."), std::wstring::npos);
    EXPECT_NE(sandbox.boxes.shown[1].text.find(L"pat\\351.png: the name is not UTF-8"), std::wstring::npos);
    EXPECT_EQ(named(*editor, L"Photo").fileName, L"photo.png");
    // Tables that hold such a name all the same fail the write, and the file keeps what it held.
    for (auto& [id, pattern] : configured->tables.bitmaps)
        pattern.fileName = latin;
    const std::filesystem::path file = sandbox.file("written.txt");
    QuorTest::write_file(file, "kept");
    ConfigMessageList messages;
    // The failed write gives exactly one message naming the file and the character in its escaped
    // form \351, and "kept" stays in the file.
    configured->config.WriteConfiguration(file.wstring(), messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"Unable to write " + file.wstring() +
                                    L"\n(The configuration file cannot hold the character \\351 in \"" +
                                    ORBAX_Platform::shown_name(latin) + L"\")");
    EXPECT_EQ(QuorTest::read_file(file), "kept");
}

TEST_F(BitmapEditorTest, OkHandsBackTheEditsAndRenamedPatternsKeepTheirRockTypes)
{
    // Recorded so that the new Grid pattern can be checked to get an id above every existing one.
    const int lastId = configured->tables.bitmaps.LastId();
    auto editor = open();
    Choose(names(*editor), QStringLiteral("Sand"));
    script.name(QStringLiteral("Beach sand"));
    Click(*editor, "id1249");
    // The rename leaves the item at index 1 instead of re-sorting, which is why the final order is
    // Grid, then "Beach sand".
    EXPECT_EQ(names(*editor)->currentIndex(), 1); // renamed in place
    script.name(QStringLiteral("Grid"));
    Click(*editor, "id1242");
    Click(*editor, "id1266");
    rows(*editor)->setPlainText(QStringLiteral("0xAA 0x55"));
    sandbox.boxes.answers.push_back(MessageResult::Yes); // leaving Grid offers to compile its rows
    Choose(names(*editor), QStringLiteral("Photo"));
    Click(*editor, "id1264"); // deletes Photo without asking
    EXPECT_EQ(Texts(names(*editor)), QStringList({"Grid", "Beach sand"}));
    Click(*editor, "id1");
    ASSERT_EQ(editor->result(), QDialog::Accepted);

    // Only here do the editor's patterns reach the tables. The renamed pattern keeps its place
    // ahead of the new Grid, whose size comes from the two compiled rows.
    EditedTables::ApplyBitmaps(configured->tables, editor->patterns);
    const BitmapTable& table = configured->tables.bitmaps;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.begin()->second.name, L"Beach sand");
    const BitmapPattern& grid = std::next(table.begin())->second;
    EXPECT_EQ(grid.name, L"Grid");
    EXPECT_GT(grid.id, lastId);
    EXPECT_EQ(grid.width, 8);
    EXPECT_EQ(grid.height, 2);
    // Hatch list entries follow the rename but still name the deleted Photo. CheckHatchLists
    // reports exactly that one entry.
    const HatchList& main = configured->tables.hatchLists.begin()->second;
    EXPECT_EQ(main.entries[0].patternName, L"Beach sand");
    EXPECT_EQ(main.entries[1].patternName, L"Photo"); // deleted: the re-check reports it
    const ConfigMessageList problems = configured->config.CheckHatchLists();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].text.find(L"(Photo)"), std::wstring::npos);

    ExpectRoundTrip(*configured, sandbox.file("written.txt"));
}

TEST_F(BitmapEditorTest, CancelLeavesTheTableAsItWas)
{
    // The configuration is written and read before and after. Compiling and deleting inside the
    // dialog, then Cancel (id2), must give back the same text.
    const std::string before = ConfigTest::writeAndRead(configured->config, sandbox.file("before.txt"));
    auto editor = open();
    Choose(names(*editor), QStringLiteral("Sand"));
    rows(*editor)->setPlainText(QStringLiteral("0x1 0x1"));
    Click(*editor, "id1259");
    Click(*editor, "id1264");
    Click(*editor, "id2");
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(ConfigTest::writeAndRead(configured->config, sandbox.file("after.txt")), before);
}

TEST(BitmapView, TilesThePatternAtItsPixelSizeAndStaysWhiteWithoutAWholePattern)
{
    BitmapPattern pattern(L"check");
    pattern.width = 2;
    ConfigMessageList messages;
    // Row "0x2" sets column 1 and row "0x1" sets column 0. At one screen pixel per bit, (0,0) is
    // white, (1,0) black and (0,1) black.
    ASSERT_TRUE(BitmapPattern::ParseMonoData(messages, L"0x2 0x1", pattern, 1));
    CBitmapView view;
    view.resize(40, 30);
    view.pattern = &pattern;
    QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(image.pixel(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(0, 1), 0xFF000000u);
    // The 2 by 2 tile repeats over 40 by 30. At (38,29) the even column and odd row map to tile
    // column 0, row 1, which is black; at (39,29) they map to column 1, row 1, which is white.
    EXPECT_EQ(image.pixel(38, 29), 0xFF000000u);
    EXPECT_EQ(image.pixel(39, 29), 0xFFFFFFFFu);

    // With height 0 the pattern is not whole, and the view leaves even a set bit's pixel white.
    pattern.height = 0; // incomplete
    image = view.grab().toImage();
    EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFFu);
}

TEST(ImageFileFilter, TakesThePatternsOfEachEntryAndLeavesOutFormatsThatCannotBeRead)
{
    const QString filter = ImageFileFilter(L"Bitmap files (*.bmp)|*.bmp|Enhanced metafiles (*.emf)|*.emf|"
                                           L"JPEG files (*.jpg;*.jpeg)|*.jpg;*.jpeg|All files (*.*)|*.*||");
    // Pipe-separated entries become ";;"-separated ones, and each pattern gains an upper-case
    // twin. "*.*" becomes "*", and the metafile entry is absent from the result.
    EXPECT_EQ(filter, "Bitmap files (*.bmp *.BMP);;JPEG files (*.jpg *.JPG *.jpeg *.JPEG);;All files (*)");
}
