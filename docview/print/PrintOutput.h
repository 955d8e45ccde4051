#pragma once
// Where a print's pages go. A printer that makes a file (a PDF file, the preview's pictures) is drawn on
// itself. A printer's queue gets the pages only once every one is drawn: they are drawn into a PDF of
// our own, which is then handed to the scheduler, and its answer is looked at, so that a job the queue
// refuses is told rather than taken for printed, and a cancelled print never reaches the queue.
#include <memory>
#include <string>

#include <QTemporaryFile>

class QPainter;
class QPrinter;

class PrintOutput {
public:
    // `whole`: the pages are never cut to a range on the queue (a label sheet, whose dialog asks for none).
    PrintOutput(QPrinter& printer, bool whole);
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // What the pages are drawn on and measured with: the printer, or our PDF of the same paper, margins
    // and resolution.
    QPrinter& Device();
    // Opens the painter on the first page; false, with the message that says so, when printing cannot start.
    bool Begin(QPainter& painter, std::wstring& problem);
    // The next page; false, with the message that says so, when the output cannot take it.
    bool NewPage(std::wstring& problem);
    // Ends the pages and, for a queue, hands them to it; false with the message naming the printer and
    // the scheduler's reason when the job did not reach its queue (or the file was not written).
    bool End(QPainter& painter, std::wstring& problem);
    // Ends without output: nothing reaches a queue, and the file the print was writing is removed.
    void Abandon(QPainter& painter);

private:
    std::wstring CannotStart() const;

    QPrinter& m_printer;
    bool m_whole;
    QTemporaryFile m_file;           // our PDF, for a queue
    std::unique_ptr<QPrinter> m_pdf; // the pages for a queue, null for a printer that makes a file
};
