// File > Print and Print Sample Labels to the queues of a scheduler of our own.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrintPreviewWidget>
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
    cupsSetServer(scheduler->Socket().c_str());
    std::vector<TestUnit> units;
    for (int i = 1; i <= 30; ++i)
        units.push_back({40.0 * i, {{L"COAL", 100}}, L"S" + std::to_wstring(i)});
    FillBorehole(Hole(0), L"BH-Q", units);
    QString queue = QStringLiteral("R");
    int previewPages = 0;
    sandbox.dialogs.inspect = [&](QDialog& dialog) {
        if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
            preview->updatePreview();
            previewPages = preview->pageCount();
            return;
        }
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        EXPECT_TRUE(printer.printRange() == QPrinter::AllPages && printer.copyCount() == 1) << "fresh settings";
        printer.setPrinterName(queue);
        printer.setPrintRange(QPrinter::PageRange); // pages 2 and 3, twice: a label sheet has no range
        printer.setFromTo(2, 3);
        printer.setCopyCount(2);
        dialog.setResult(QDialog::Accepted);
    };
    view->m_activePane = 0;
    view->OnFilePrint();
    view->OnPrintSampleLabels();
    const auto& told = sandbox.boxes.shown;
    const std::wstring refused =
        ORBAX_Utilities::format_message(27184, {L"R", L"Destination \"R\" is not accepting jobs."});
    EXPECT_TRUE(told.size() == 2 && told[0].text == refused && told[1].text == refused);

    queue = QStringLiteral("S");
    view->OnFilePrint();
    view->OnPrintSampleLabels();
    EXPECT_EQ(ReadInfo(scheduler->JobFile(1)).pages, 2);
    EXPECT_EQ(ReadInfo(scheduler->JobFile(2)).pages, 4) << "all 30 labels, 8 a page";
    view->OnFilePrintPreview(); // the preview draws every page for itself: nothing goes to the queue
    EXPECT_TRUE(previewPages > 2 && !std::filesystem::exists(scheduler->JobFile(3)));

    view->show();                        // Cancel pressed in the status box once it shows: nothing reaches the queue
    std::function<void()> cancel = [&] { // queued again while the print is prepared
        auto* box = view->findChild<QProgressDialog*>();
        box ? box->cancel() : void(QMetaObject::invokeMethod(qApp, cancel, Qt::QueuedConnection));
    };
    QMetaObject::invokeMethod(qApp, cancel, Qt::QueuedConnection);
    const std::unique_ptr<QPrinter> printer = view->CommandPrinter(L"BH-Q");
    EXPECT_FALSE(view->PrintLog(*printer));
    EXPECT_FALSE(std::filesystem::exists(scheduler->JobFile(3)));

    scheduler.reset(); // gone by the time the pages are drawn: said so
    EXPECT_FALSE(view->PrintLog(*printer));
    EXPECT_EQ(told.at(2).text.substr(0, 40), ORBAX_Utilities::format_message(27186, {L"S", L""}).substr(0, 40));
}
