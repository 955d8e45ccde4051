/*
 * Implements CQuorDoc's constructors, window and print titles, and the hooks that turn
 * BoreholeDocument's notifications into Qt signals. Every constructor delegates to the
 * schema-taking one. fileOpenedOrSaved records a pane's path and file identity, then clears its
 * modified state and refreshes the title.
 */
#include "docview/document/QuorDoc.h"

#include "core/catalogue/Messages.h"
#include "dialogs/ApplicationServices.h"
#include "platform/Text.h"

namespace {

// The configuration's first schema: the one new empty boreholes start with.
ORBAX_Logging::SchemaPtr firstSchema(ApplicationServices* app)
{
    // Without an application, or with no schemas, the result is an empty schema pointer.
    if (!app || app->Tables().schemas.empty())
        return {};
    return ORBAX_Logging::findSchemaById(app->Tables().schemas, app->Tables().schemas.front()->id);
}

} // namespace

CQuorDoc::CQuorDoc(QObject* parent) : CQuorDoc(firstSchema(nullptr), parent) {}

// m_app is set only after delegation, so firstSchema receives the application through its
// argument.
CQuorDoc::CQuorDoc(ApplicationServices* app, QObject* parent) : CQuorDoc(firstSchema(app), parent) { m_app = app; }

CQuorDoc::CQuorDoc(ORBAX_Logging::SchemaPtr schema, QObject* parent) : QObject(parent), BoreholeDocument(schema) {}

CQuorDoc::~CQuorDoc() = default;

bool CQuorDoc::OnNewDocument()
{
    updateTitle();
    emit titleChanged(QString::fromStdWString(GetTitle()));
    return true;
}

QString CQuorDoc::WindowTitle(const std::wstring& documentTitle)
{
    // The window's own title is the first part of the document string.
    const QString program =
        QString::fromStdWString(ORBAX_Utilities::get_message_wide(128)).section(QLatin1Char('\n'), 0, 0);
    if (documentTitle.empty())
        return program;
    return QString::fromStdWString(documentTitle) + QStringLiteral(" - ") + program;
}

std::wstring CQuorDoc::PrintName(int k) const
{
    const std::wstring& name = GetBorehole(k).name;
    const std::wstring& path = GetPathName(k);
    if (path.empty())
        return name;
    std::wstring stem = ORBAX_Logging::Borehole::fileStem(path);
    // The file's stem is preferred when its shown form matches the borehole's name; otherwise the
    // name is used.
    return ORBAX_Platform::shown_name(stem) == name ? stem : name;
}

std::wstring CQuorDoc::PrintTitle() const
{
    // As the document's title is made (see updateTitle).
    std::wstring title = PrintName(Left);
    // The separator is added only after a non-empty left name, so an empty left pane gives the
    // right name alone.
    if (!title.empty())
        title += L", ";
    return title + PrintName(Right);
}

void CQuorDoc::OnPaneChanged(int k) { emit paneChanged(k); }

void CQuorDoc::OnTitleChanged() { emit titleChanged(QString::fromStdWString(GetTitle())); }

void CQuorDoc::OnUnitsEdited(int k) { emit unitsEdited(k); }

void CQuorDoc::fileOpenedOrSaved(int k, const std::wstring& path, const ORBAX_Platform::FileIdentity& state)
{
    setPathName(k, path);
    m_fileStates[k] = state;
    if (m_app)
        m_app->AddToRecentFileList(path);
    SetPaneModified(k, false);
    // Undoing what came before the file now makes the pane differ from it.
    markSaved(k);
    updateTitle();
    OnPaneChanged(k);
}

void CQuorDoc::showIfReportable(const ErrorEntries& entries)
{
    if (!hasReportableErrors(entries))
        return;
    CErrorList list(entries, m_promptParent);
    list.DoModal();
}
