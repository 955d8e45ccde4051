#include "docview/print/PrintOutput.h"

#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

#include "core/catalogue/Messages.h"
#include "platform/Text.h"
#include "platform/printing/PrintQueue.h"

namespace {

// The scheduler's options that Qt's print dialog collects for a job (its key for them, as Qt's own
// CUPS support names it): name and value by turns.
constexpr auto SchedulerOptionsKey = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

// The options a job of `printer` is handed to its queue with: the paper, copies, sides and orientation
// as chosen, and what the print dialog's own pages set.
std::vector<std::pair<std::string, std::string>> JobOptions(QPrinter& printer, bool whole)
{
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                                    : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = printer.printEngine()->property(SchedulerOptionsKey).toStringList();
    for (qsizetype k = 0; k + 1 < chosen.size(); k += 2)
        if (!(whole && (chosen[k] == QLatin1String("page-ranges") || chosen[k] == QLatin1String("page-set"))))
            options.emplace_back(chosen[k].toStdString(), chosen[k + 1].toStdString());
    return options;
}

} // namespace

PrintOutput::PrintOutput(QPrinter& printer, bool whole) : m_printer(printer), m_whole(whole)
{
    // A preview draws its pictures of the pages on the printer it previews, through an engine of its
    // own: they are drawn there, and nothing goes to the queue.
    const QPaintEngine* engine = printer.paintEngine();
    const bool preview = engine && engine->type() == QPaintEngine::Picture;
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty() || preview)
        return;
    m_pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pdf->setOutputFormat(QPrinter::PdfFormat);
    m_pdf->setResolution(printer.resolution());
    m_pdf->setPageLayout(printer.pageLayout());
    m_pdf->setFullPage(printer.fullPage());
    m_pdf->setColorMode(printer.colorMode());
    m_pdf->setDocName(printer.docName());
    m_pdf->setCreator(printer.creator());
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/quor-print-XXXXXX.pdf"));
    if (m_file.open())
        m_pdf->setOutputFileName(m_file.fileName());
}

PrintOutput::~PrintOutput() = default;

QPrinter& PrintOutput::Device() { return m_pdf ? *m_pdf : m_printer; }

std::wstring PrintOutput::CannotStart() const
{
    const QString name = m_printer.outputFileName().isEmpty() ? m_printer.printerName() : m_printer.outputFileName();
    return ORBAX_Utilities::format_message1(27166, name.toStdWString());
}

bool PrintOutput::Begin(QPainter& painter, std::wstring& problem)
{
    if ((m_pdf && m_pdf->outputFileName().isEmpty()) || !painter.begin(&Device())) {
        problem = CannotStart();
        return false;
    }
    return true;
}

bool PrintOutput::NewPage(std::wstring& problem)
{
    if (Device().newPage())
        return true;
    problem = CannotStart();
    return false;
}

bool PrintOutput::End(QPainter& painter, std::wstring& problem)
{
    if (!painter.end()) {
        problem = CannotStart();
        return false;
    }
    if (!m_pdf)
        return true;
    ORBAX_Platform::PrintQueueJob job;
    // A printer's instance ("Q/draft") is a set of options of its queue; the job goes to the queue.
    job.queue = m_printer.printerName().section(QLatin1Char('/'), 0, 0).toStdString();
    job.file = QFile::encodeName(m_file.fileName()).toStdString();
    job.title = m_printer.docName().toStdString();
    job.options = JobOptions(m_printer, m_whole);
    const ORBAX_Platform::PrintQueueAnswer answer = ORBAX_Platform::submit_print_job(job);
    if (answer.job > 0)
        return true;
    problem = ORBAX_Utilities::format_message(
        answer.unreachable ? 27186 : 27184,
        {m_printer.printerName().toStdWString(), ORBAX_Platform::wide_from_utf8(answer.reason)});
    return false;
}

void PrintOutput::Abandon(QPainter& painter)
{
    if (painter.isActive())
        painter.end();
    // Our PDF goes with this object; a file the user named is not left half written.
    if (!m_pdf && m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName());
}
