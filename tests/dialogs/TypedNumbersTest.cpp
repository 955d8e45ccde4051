// A number typed into any prompt is taken only when it is wholly a number: a decimal comma, text after
// the number, a lone exponent, nothing or letters are refused, the value kept and the dialog left open.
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

QLineEdit* Edit(QDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

QLineEdit* PageEdit(QDialog& sheet, int page, const char* name)
{
    sheet.findChild<QTabWidget*>()->setCurrentIndex(page);
    return sheet.findChild<QTabWidget*>()->widget(page)->findChild<QLineEdit*>(name);
}

QLineEdit* LasEdit(QDialog& dialog, const char* name)
{
    static_cast<LasSetup&>(dialog).fileList()->setCurrentRow(0);
    static_cast<LasSetup&>(dialog).traceList()->setCurrentRow(0);
    return Edit(dialog, name);
}

// Runs `dialog` through the dialog service, which types into it, and gives the value `read` finds.
template <class Dialog, class Read>
double Modal(Dialog&& dialog, Read read)
{
    dialog.DoModal();
    return read(dialog);
}

TEST(TypedNumbers, EveryPromptTakesOnlyAWholeNumber)
{
    AppTest::Sandbox sandbox;
    PageSetupSettings page;
    page.maxBoreWidth = page.topMargin = 7;
    TraceDefinition range;
    range.name = "GR";
    range.minimum = range.maximum = 7;
    std::vector<TraceSetInfo> files(1);
    files[0].curves.resize(1);
    files[0].curves[0].depthOffset = 7;
    files[0].curves[0].rangeMaximum = NAN; // a curve without values: its range, shown as "nan", is kept
    VectorTable vectors;
    vectors.Insert(VectorPattern(L"Shale", 7, 7));
    using Finder = QLineEdit* (*)(QDialog&);
    const std::vector<std::pair<Finder, std::function<double()>>> prompts = {
        {[](QDialog& d) { return Edit(d, "id1176"); },
         [] { return Modal(CDlgDouble(7, 2, L"", L"", L""), [](CDlgDouble& p) { return p.value; }); }},
        {[](QDialog& d) { return PageEdit(d, 0, "id1159"); },
         [&] { return Modal(CPageSetup(page), [](CPageSetup& s) { return s.Settings().maxBoreWidth; }); }},
        {[](QDialog& d) { return PageEdit(d, 1, "id1238"); },
         [&] { return Modal(CPageSetup(page), [](CPageSetup& s) { return s.Settings().topMargin; }); }},
        {[](QDialog& d) { return Edit(d, "id1293"); },
         [&] { return Modal(CTraceDefaultsEditor({range}), [](auto& e) { return e.Definitions()[0].maximum; }); }},
        {[](QDialog& d) { return LasEdit(d, "id1128"); },
         [&] { return Modal(LasSetup(files, {}), [&](LasSetup&) { return files[0].curves[0].depthOffset; }); }},
        {[](QDialog& d) { return Edit(d, "id1258"); },
         [&] { return Modal(CVectorEditor(vectors), [](auto& v) { return v.patterns.front().height; }); }}};
    for (std::size_t kind = 0; kind < prompts.size(); ++kind)
        for (const char* text : {"12,5", "12.5abc", "1e", "", "abc", " 12.5 "}) {
            const bool whole = text[0] == ' ';
            bool held = false;
            files[0].curves[0].depthOffset = 7;
            sandbox.boxes.shown.clear();
            sandbox.dialogs.inspect = [&](QDialog& dialog) {
                QLineEdit* edit = prompts[kind].first(dialog);
                edit->setText(text);
                edit->clearFocus();
                kind == 5 ? dialog.findChild<QPushButton*>("id1259")->click() : dialog.accept();
                held = dialog.result() == -1 && dialog.focusWidget() == edit;
            };
            EXPECT_DOUBLE_EQ(prompts[kind].second(), whole ? 12.5 : 7) << kind << " '" << text << "'";
            ASSERT_EQ(sandbox.boxes.shown.size(), whole ? 0u : 1u) << kind << " '" << text << "'";
            EXPECT_TRUE(whole || (held && sandbox.boxes.shown[0].text == L"Please enter a number.")) << kind;
        }
}

} // namespace
