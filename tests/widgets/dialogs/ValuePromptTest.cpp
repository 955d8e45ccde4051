/*
 * Tests the integer, real-number and text prompt dialogs headless, inside an AppTest::Sandbox
 * whose dialog service calls an inspect callback in place of a user. runWith installs a callback
 * that reads the line edit, types into it and clicks one button, and only then calls DoModal,
 * since the callback is what stands in for the user. Each test then checks the result code, the
 * dialog's value member, the text the edit held on opening, and what the sandbox recorded: dialog
 * templates shown, message boxes and help topics.
 */
#include <gtest/gtest.h>

#include <climits>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "tests/support/AppTestSupport.h"
#include "widgets/dialogs/DlgDouble.h"
#include "widgets/dialogs/DlgInteger.h"
#include "widgets/dialogs/DlgString.h"

namespace {

// Runs the prompt through the dialog service; `type` goes into the edit and `button` ("id1" OK,
// "id2" Cancel) is pressed. Returns the dialog's result and what the edit showed when it opened.
template <class Dialog>
int runWith(AppTest::Sandbox& sandbox, Dialog& dialog, const QString& type, const char* button,
            QString* shown = nullptr)
{
    // The lambda captures by reference, so type, button and shown must outlive it; they do,
    // because DoModal returns before runWith does.
    sandbox.dialogs.inspect = [&](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("id1176");
        // ASSERT_NE inside a void lambda only returns from the lambda, so a missing edit fails the
        // test without typing or clicking anything.
        ASSERT_NE(edit, nullptr);
        // The text is read before setText, so it records how the dialog first formatted its value.
        if (shown)
            *shown = edit->text();
        edit->setText(type);
        d.findChild<QPushButton*>(button)->click();
    };
    return dialog.DoModal();
}

TEST(ValuePrompts, CaptionPromptAndObjectNamesReplaceTheTemplate)
{
    AppTest::Sandbox sandbox;
    CDlgInteger integer(100, L"Set Scale", L"Enter scale   1:", L"hidd_scale.htm");
    CDlgDouble real(1.0, 2, L"Shift Trace", L"Enter vertical offset in metres for trace:", L"hidd_shifttrace.htm");
    CDlgString text(L"x", L"New name", L"Name:", L"hidd_name.htm");
    // This callback presses nothing; it only checks that both buttons exist in each of the three
    // dialogs.
    sandbox.dialogs.inspect = [](QDialog& d) {
        EXPECT_NE(d.findChild<QPushButton*>("id57670"), nullptr);
        EXPECT_NE(d.findChild<QPushButton*>("id2"), nullptr);
    };
    integer.DoModal();
    real.DoModal();
    text.DoModal();
    // Each dialog reports its own template name to the sandbox, in the order the dialogs ran.
    EXPECT_EQ(sandbox.dialogs.shown, std::vector<QString>({"dlg309", "dlg166", "dlg320"}));
    EXPECT_EQ(integer.windowTitle(), "Set Scale");
    EXPECT_EQ(integer.promptLabel()->text(), "Enter scale   1:");
    EXPECT_EQ(real.windowTitle(), "Shift Trace");
    EXPECT_EQ(text.promptLabel()->text(), "Name:");
}

// What is refused is with the other typed numbers in the dialogs' tests.
TEST(ValuePrompts, RealNumberShowsFixedDecimals)
{
    AppTest::Sandbox sandbox;
    QString shown;
    CDlgDouble two(1234.5678, 2, L"c", L"p", L"t");
    // Leading spaces are accepted: "  7.25" gives 7.25. The starting 1234.5678 at two decimals
    // opens rounded as "1234.57".
    EXPECT_EQ(runWith(sandbox, two, "  7.25", "id1", &shown), QDialog::Accepted);
    EXPECT_EQ(shown, "1234.57");
    EXPECT_DOUBLE_EQ(two.value, 7.25);

    CDlgDouble none(1234.5678, 0, L"c", L"p", L"t");
    runWith(sandbox, none, "1", "id1", &shown);
    // With zero decimals there is no point, and 1234.5678 rounds up to "1235".
    EXPECT_EQ(shown, "1235");

    CDlgDouble three(12.5, 3, L"c", L"p", L"t");
    // Cancel returns Rejected; 12.5 at three decimals is padded to "12.500".
    EXPECT_EQ(runWith(sandbox, three, "99", "id2", &shown), QDialog::Rejected);
    EXPECT_EQ(shown, "12.500");
    EXPECT_DOUBLE_EQ(three.value, 12.5) << "Cancel leaves the value";

    // A precision far beyond any number's digits (a damaged profile's) shows at most 30 decimals.
    CDlgDouble huge(1.5, INT_MAX, L"c", L"p", L"t");
    EXPECT_EQ(runWith(sandbox, huge, "2", "id1", &shown), QDialog::Accepted);
    // The expected text is "1.5" followed by 29 zeros, 30 decimals in all, and the typed "2" is
    // still accepted.
    EXPECT_EQ(shown, "1." + QString(30, '0').replace(0, 1, "5"));
}

TEST(ValuePrompts, IntegerRefusesTextThatIsNotAnIntegerAndStaysOpen)
{
    AppTest::Sandbox sandbox;
    CDlgInteger dialog(100, L"Set Scale", L"Enter scale   1:", L"hidd_scale.htm");
    QString shown;
    // Four refusals: trailing letters, empty text, a fraction, and 99999999999, which is above
    // INT_MAX (2147483647).
    for (const char* bad : {"12x", "", "1.5", "99999999999"}) {
        // Clearing the list on each attempt lets every refusal be counted as exactly one message.
        sandbox.boxes.shown.clear();
        int result = runWith(sandbox, dialog, bad, "id1", &shown);
        EXPECT_NE(result, QDialog::Accepted) << bad;
        ASSERT_EQ(sandbox.boxes.shown.size(), 1u) << bad;
        EXPECT_EQ(sandbox.boxes.shown[0].text, L"Please enter an integer.");
        EXPECT_EQ(dialog.value, 100) << bad;
    }
    // The last refused attempt still opened showing "100", so no refusal wrote to the value.
    EXPECT_EQ(shown, "100");
    // Spaces on both sides and a minus sign are accepted.
    EXPECT_EQ(runWith(sandbox, dialog, " -250 ", "id1"), QDialog::Accepted);
    EXPECT_EQ(dialog.value, -250);
}

TEST(ValuePrompts, StringAcceptsEveryTextAndCancelKeepsTheValue)
{
    AppTest::Sandbox sandbox;
    CDlgString dialog(L"Coal", L"Rename", L"Name:", L"hidd_rename.htm");
    // Text beyond ASCII is typed and then thrown away by Cancel.
    EXPECT_EQ(runWith(sandbox, dialog, "Sandstone \xC3\xA9", "id2"), QDialog::Rejected);
    EXPECT_EQ(dialog.value, L"Coal");
    EXPECT_EQ(runWith(sandbox, dialog, "", "id1"), QDialog::Accepted);
    EXPECT_EQ(dialog.value, L"") << "the empty text is a value too";
    // Neither run showed a message box, the empty text included.
    EXPECT_TRUE(sandbox.boxes.shown.empty());
}

TEST(ValuePrompts, HelpKeyAndButtonOpenTheTopic)
{
    AppTest::Sandbox sandbox;
    CDlgDouble real(0, 2, L"c", L"p", L"hidd_setbasedepth.htm");
    CDlgString text(L"", L"c", L"p", L"hidd_newschema.htm");
    // The two help buttons and then F1 on the real-number dialog each record a topic, giving three
    // entries in that order.
    real.helpButton()->click();
    text.helpButton()->click();
    // F1 is the dialog's help shortcut.
    QShortcut* f1 = nullptr;
    for (QShortcut* shortcut : real.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(QKeySequence::HelpContents))
            f1 = shortcut;
    ASSERT_NE(f1, nullptr);
    // Emitting activated runs the shortcut's handler without needing a key press.
    emit f1->activated();
    EXPECT_EQ(sandbox.help.topics,
              std::vector<std::wstring>({L"hidd_setbasedepth.htm", L"hidd_newschema.htm", L"hidd_setbasedepth.htm"}));
}

} // namespace
