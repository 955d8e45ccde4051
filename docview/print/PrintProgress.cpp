#include "docview/print/PrintProgress.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include "core/catalogue/Messages.h"

BusyCursor::BusyCursor(bool settle)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (!settle)
        return;
    // The window system's answer to what it was asked, then the drawing it calls for; the user's input
    // waits until the work is done.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

NotBusy::NotBusy()
{
    for (; QGuiApplication::overrideCursor(); ++m_lifted)
        QGuiApplication::restoreOverrideCursor();
}

NotBusy::~NotBusy()
{
    for (; m_lifted > 0; --m_lifted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

PrintProgress::PrintProgress(QWidget* over, const QString& document, int pages) : m_pages(pages)
{
    if (!over || !over->window()->isVisible())
        return;
    m_box = std::make_unique<QProgressDialog>(over->window());
    m_box->setObjectName(QStringLiteral("dlgPrintProgress"));
    m_box->setWindowTitle(document);
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setAutoReset(false);
    m_box->setAutoClose(false);
    m_box->setMinimumDuration(0);
    m_box->setRange(0, pages);
    m_box->setValue(0);
    m_box->setLabelText(
        QString::fromStdWString(ORBAX_Utilities::format_message(27185, {L"1", std::to_wstring(pages)})));
    m_box->show();
    QCoreApplication::processEvents();
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::PageDone(int done)
{
    if (!m_box)
        return true;
    m_box->setValue(done);
    if (done < m_pages)
        m_box->setLabelText(QString::fromStdWString(
            ORBAX_Utilities::format_message(27185, {std::to_wstring(done + 1), std::to_wstring(m_pages)})));
    // The windows are drawn and Cancel is heard; the box being modal, nothing else is.
    QCoreApplication::processEvents();
    return !m_box->wasCanceled();
}
