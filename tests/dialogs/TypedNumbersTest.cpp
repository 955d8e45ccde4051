// A number typed into any prompt is taken only when it is wholly a number, blanks around it aside.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "dialogs/LasSetup.h"
#include "editors/patterns/VectorEditor.h"
#include "editors/traces/TraceDefaultsEditor.h"
#include "printsetup/pagesetup/PageSetup.h"
#include "tests/support/AppTestSupport.h"
#include "widgets/dialogs/DlgDouble.h"

namespace {

// Runs `dialog` through the dialog service, which types into it, and gives the value `read` finds.
template <class Dialog, class Read>
double Modal(Dialog&& dialog, Read read)
{
    dialog.DoModal();
    return read(dialog);
}

TEST(TypedNumbers, EveryPromptRefusesADecimalCommaOrTrailingTextAndKeepsItsValue)
{
    AppTest::Sandbox sandbox;
    PageSetupSettings page;
    page.maxBoreWidth = page.topMargin = 7;
    TraceDefinition range;
    range.name = "GR";
    range.minimum = range.maximum = 7;
    std::vector<TraceSetInfo> files(1);
    files[0].curves.resize(1);
    files[0].curves[0].rangeMaximum = NAN; // a curve without values: its range, shown as "nan", is kept
    VectorTable vectors;
    vectors.Insert(VectorPattern(L"Shale", 7, 7));
    struct Prompt { // the edit typed into, on the sheet's page; a run of its dialog giving the value
        const char* edit;
        int page;
        std::function<double()> run;
    };
    const Prompt prompts[] = {
        {"id1176", 0, [] { return Modal(CDlgDouble(7, 2, L"", L"", L""), [](auto& p) { return p.value; }); }},
        {"id1159", 0, [&] { return Modal(CPageSetup(page), [](auto& s) { return s.Settings().maxBoreWidth; }); }},
        {"id1238", 1, [&] { return Modal(CPageSetup(page), [](auto& s) { return s.Settings().topMargin; }); }},
        {"id1293", 0,
         [&] { return Modal(CTraceDefaultsEditor({range}), [](auto& e) { return e.Definitions()[0].maximum; }); }},
        {"id1128", 0,
         [&] { return Modal(LasSetup(files, {}), [&](auto&) { return files[0].curves[0].depthOffset; }); }},
        {"id1258", 0, [&] { return Modal(CVectorEditor(vectors), [](auto& v) { return v.patterns[0].height; }); }}};
    for (const Prompt& prompt : prompts)
        for (const char* text : {"12,5", "12.5abc", "1e", "", "abc", " 12.5 "}) {
            const bool whole = text[0] == ' ';
            bool held = false;
            files[0].curves[0].depthOffset = 7;
            sandbox.boxes.shown.clear();
            sandbox.dialogs.inspect = [&](QDialog& dialog) {
                if (auto* las = qobject_cast<LasSetup*>(&dialog)) { // the file and trace the offset is of
                    las->fileList()->setCurrentRow(0);
                    las->traceList()->setCurrentRow(0);
                }
                if (auto* sheet = dialog.findChild<QTabWidget*>())
                    sheet->setCurrentIndex(prompt.page);
                QLineEdit* edit = dialog.findChild<QLineEdit*>(prompt.edit);
                edit->setText(text);
                edit->clearFocus();
                if (qobject_cast<CVectorEditor*>(&dialog)) // a size is read when the pattern compiles
                    dialog.findChild<QPushButton*>("id1259")->click();
                else
                    dialog.accept();
                held = dialog.result() == -1 && dialog.focusWidget() == edit;
            };
            EXPECT_DOUBLE_EQ(prompt.run(), whole ? 12.5 : 7) << prompt.edit << " '" << text << "'";
            ASSERT_EQ(sandbox.boxes.shown.size(), whole ? 0u : 1u) << prompt.edit << " '" << text << "'";
            EXPECT_TRUE(whole || (held && sandbox.boxes.shown[0].text == L"Please enter a number.")) << prompt.edit;
        }
}

} // namespace
