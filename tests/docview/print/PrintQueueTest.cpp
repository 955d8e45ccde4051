// File > Print and Print Sample Labels to the queues of a scheduler of our own: a queue that refuses the
// job is told in a message box; each command starts from fresh print settings, so the log's page range
// and copies never cut the label sheet; Cancel in the status box leaves no job on the queue.
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QProgressDialog>

#include <cups/cups.h>

#include "core/catalogue/Messages.h"
#include "tests/docview/print/PrintTestSupport.h"
#include "tests/support/PrintScheduler.h"

using namespace PrintTest;
using namespace ViewTest;

TEST_F(ViewFixture, PrintingToAQueueTellsARefusalCutsNoLabelSheetAndLeavesNoJobWhenCancelled)
{
    auto scheduler = std::make_optional<QuorTest::PrintScheduler>(
        "<DefaultPrinter S>\nState Stopped\nAccepting Yes\nDeviceURI file:///dev/null\n"
        "</DefaultPrinter>\n<Printer R>\nAccepting No\nDeviceURI file:///dev/null\n"
        "</Printer>\n");
    ASSERT_TRUE(scheduler->Ready());
    ::setenv("CUPS_SERVER", scheduler->Socket().c_str(), 1);
    cupsSetServer(scheduler->Socket().c_str());
    std::vector<TestUnit> units;
    for (int i = 1; i <= 30; ++i)
        units.push_back({40.0 * i, {{L"COAL", 100}}, L"S" + std::to_wstring(i)});
    FillBorehole(Hole(0), L"BH-Q", units);
    QString queue = QStringLiteral("R");
    sandbox.dialogs.inspect = [&](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
        EXPECT_EQ(printer.copyCount(), 1);
        printer.setPrinterName(queue);
        if (dialog.objectName() == QStringLiteral("dlgPrint")) { // pages 2 and 3, twice
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
        }
        dialog.setResult(QDialog::Accepted);
    };
    view->m_activePane = 0;
    view->OnFilePrint();
    view->OnPrintSampleLabels();
    ASSERT_EQ(sandbox.boxes.shown.size(), 2u);
    for (const auto& told : sandbox.boxes.shown)
        EXPECT_EQ(told.text,
                  ORBAX_Utilities::format_message(27184, {L"R", L"Destination \"R\" is not accepting jobs."}));

    queue = QStringLiteral("S");
    view->OnFilePrint();
    view->OnPrintSampleLabels();
    EXPECT_EQ(sandbox.boxes.shown.size(), 2u);
    EXPECT_EQ(ReadInfo(scheduler->JobFile(1)).pages, 2);
    const std::string labels = ReadText(scheduler->JobFile(2));
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(std::regex_search(labels, std::regex("S" + std::to_string(i) + "\\b"))) << i;

    // Cancel pressed in the status box as the first page is drawn: nothing reaches the queue.
    view->show();
    QMetaObject::invokeMethod(
        qApp,
        [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QProgressDialog*>(window))
                    box->cancel();
        },
        Qt::QueuedConnection);
    const std::unique_ptr<QPrinter> printer = view->CommandPrinter(L"BH-Q");
    EXPECT_FALSE(view->PrintLog(*printer));
    EXPECT_FALSE(std::filesystem::exists(scheduler->JobFile(3)));
    EXPECT_EQ(sandbox.boxes.shown.size(), 2u);

    // The scheduler gone by the time the pages are drawn: said so.
    scheduler.reset();
    EXPECT_FALSE(view->PrintLog(*printer));
    ASSERT_EQ(sandbox.boxes.shown.size(), 3u);
    const std::wstring told = sandbox.boxes.shown[2].text, gone = ORBAX_Utilities::format_message(27186, {L"S", L""});
    EXPECT_EQ(told.substr(0, told.find(L'\n')), gone.substr(0, gone.find(L'\n')));
}
