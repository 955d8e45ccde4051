#include "app/QuorApp.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

#include <QApplication>
#include <QMainWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStackedWidget>

#include "app/MainFrame.h"
#include "core/catalogue/Messages.h"
#include "core/catalogue/StringTable.h"
#include "core/configfile/ConfigFileReader.h"
#include "core/configfile/ConfigSchemaSection.h"
#include "core/model/FileLimits.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/DesktopFormats.h"
#include "dialogs/FirstTimeSplash.h"
#include "docview/clipboard/ClipboardTransfer.h"
#include "docview/document/QuorDoc.h"
#include "docview/view/QuorView.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/display/WindowManager.h"
#include "platform/services/ConsoleServices.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "resources/CommandIds.h"
#include "widgets/controls/GuardedHandler.h"
#include "widgets/dialogs/HelpPages.h"

using ORBAX_Platform::Settings;
using ORBAX_Utilities::format_message;
using ORBAX_Utilities::get_message_wide;

namespace {

constexpr const wchar_t* kOptions = L"Options";
constexpr const wchar_t* kRecentSection = L"Recent File List";
constexpr std::size_t kRecentFileCount = 4;

constexpr std::uint32_t status(int level, int code)
{
    return (static_cast<std::uint32_t>(level) << 16) | static_cast<std::uint32_t>(code);
}

bool hasCode(const ErrorEntries& entries, int code)
{
    return std::any_of(entries.begin(), entries.end(), [code](const ErrorEntry& e) { return e.code == code; });
}

std::wstring programFile(const wchar_t* name)
{
    return ORBAX_Platform::wide_from_path(Settings::ProgramFolder() / ORBAX_Platform::path_from_wide(name));
}

// Two entries of the recent-file list name one file as the walk reaches it, or one name.
bool samePath(const std::wstring& a, const std::wstring& b)
{
    return ORBAX_Platform::same_file(ORBAX_Platform::path_from_wide(a), ORBAX_Platform::path_from_wide(b));
}

} // namespace

QuorAppLocaleInstaller::QuorAppLocaleInstaller() { ORBAX_Utilities::install_message_facets(ProgramStringTable()); }

// Back to the locale from before rather than the classic one: whatever made the application object
// (a test among others) keeps the facets it had installed itself.
QuorAppLocaleInstaller::~QuorAppLocaleInstaller() { std::locale::global(previous); }

CQuorApp::CQuorApp()
{
    ORBAX_Platform::setMessageTitle(ORBAX_Utilities::get_message_wide(57344));
    // The configuration reports through the program's windows; a test replaces the services
    // behind them.
    m_config.showErrors = [this](const ConfigMessageList& problems) {
        CErrorList list(problems, m_mainFrame.get());
        list.DoModal();
    };
    m_config.showInternalError = [this](const std::wstring& text) {
        QuorGuard::ShowInternalError(m_mainFrame.get(), text);
    };
    // Settings the user changed that cannot be kept are told at once, not found missing at the next
    // start.
    Settings::SetUnsavedReport([this](const Settings::ProfileProblem& problem) {
        m_unsaved.push_back(problem);
        if (!m_closing)
            ReportUnsavedSettings();
    });
}

void CQuorApp::ReportUnsavedSettings()
{
    for (const Settings::ProfileProblem& problem : std::exchange(m_unsaved, {})) {
        const std::wstring reason = problem.save.ok ? ORBAX_Logging::FileReadFailureText(problem.outcome, problem.code,
                                                                                         Settings::MaxProfileBytes)
                                                    : ORBAX_Logging::SaveFailureText(problem.save);
        ORBAX_Platform::showMessage(m_mainFrame.get(),
                                    format_message(1107, {ORBAX_Platform::wide_from_path(problem.file), reason}),
                                    ORBAX_Platform::MessageButtons::Ok, ORBAX_Platform::MessageIcon::Warning);
    }
}

CQuorApp::~CQuorApp()
{
    Settings::SetUnsavedReport({});
    m_mainFrame.reset();
    m_document.reset();
}

// ---------------------------------------------------------------------------------------------------
// Start-up

bool CQuorApp::InitInstance(const std::vector<std::wstring>& arguments)
{
    m_clipboardFormat = QString::fromLatin1(QuorBoreDataFormat);

    CQuorLogCommandLine commandLine;
    commandLine.Parse(arguments);
    m_developer = commandLine.developer;
    // A print from the command line shows no window and waits for no one: every message it has goes to
    // the standard error, and whatever ends it early ends it with a failure.
    m_printing = commandLine.PrintsOnly();
    if (m_printing) {
        m_console = std::make_unique<ORBAX_Platform::ConsoleReports>(ConsoleOutput(), get_message_wide(29602),
                                                                     get_message_wide(29603), get_message_wide(29604));
        m_exitCode = 1;
    }

    Settings recent(kRecentSection);
    m_recentFiles.clear();
    m_recentOpened.clear();
    m_recentDropped.clear();
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        std::wstring file = recent.readString(L"File" + std::to_wstring(i + 1), std::wstring());
        if (!file.empty())
            m_recentFiles.push_back(file);
    }

    SetUpConfiguration(commandLine);
    // A profile file left alone (a pipe or device in its place) is named; the program goes on with the
    // defaults and does not write that profile. One that could not be locked is used all the same.
    for (const Settings::ProfileProblem& problem : Settings::ProfileProblems())
        if (!problem.unsaved) // told as it happened
            ORBAX_Platform::showMessage(nullptr,
                                        format_message(problem.unlocked ? 1105 : 1001,
                                                       {ORBAX_Platform::wide_from_path(problem.file),
                                                        ORBAX_Logging::FileReadFailureText(
                                                            problem.outcome, problem.code, Settings::MaxProfileBytes)}),
                                        ORBAX_Platform::MessageButtons::Ok, ORBAX_Platform::MessageIcon::Warning);

    ErrorEntries problems;
    std::wstring loadedPath;
    LoadConfiguration(problems, loadedPath);
    if (!ReportConfigurationProblems(problems, loadedPath))
        return false;

    ReadSettings();
    CreateMainWindow();
    // No one can answer a format's options page: the file is read with the options it remembers, the
    // ones the page would start from.
    m_document->SetUnattended(m_printing);
    if (!ProcessShellCommand(commandLine))
        return false;

    if (m_windowPlacement.isEmpty() || !m_mainFrame->restoreGeometry(m_windowPlacement)) {
        // Opened maximised; un-maximised, the window stands in the middle of the screen with room for
        // its frame. Where no window manager maximises it, it fills the screen, without a frame.
        if (QScreen* screen = m_mainFrame->screen()) {
            const QRect available = screen->availableGeometry();
            const int across = available.width() / 10, down = available.height() / 10;
            m_mainFrame->setGeometry(ORBAX_Platform::x_server_without_window_manager()
                                         ? available
                                         : available.marginsRemoved(QMargins(across, down, across, down)));
        }
        m_mainFrame->showMaximized();
    } else {
        // Where no window manager draws a frame, Qt's restore still keeps room above the window for a
        // title bar, which pushes its bottom, the status bar, off the screen: it is put back inside.
        if (QScreen* screen = m_mainFrame->screen(); screen && ORBAX_Platform::x_server_without_window_manager()) {
            const QRect available = screen->availableGeometry();
            QRect placed = m_mainFrame->isMaximized() ? available : m_mainFrame->geometry();
            placed.setSize(placed.size().boundedTo(available.size()));
            placed.moveTo(std::clamp(placed.x(), available.left(), available.right() + 1 - placed.width()),
                          std::clamp(placed.y(), available.top(), available.bottom() + 1 - placed.height()));
            m_mainFrame->setGeometry(placed);
        }
        m_mainFrame->show();
    }
    m_mainFrame->update();

    ShowWelcome();
    m_started = true;
    return true;
}

bool CQuorApp::ReportConfigurationProblems(const ErrorEntries& problems, const std::wstring& configurationPath)
{
    if (hasReportableErrors(problems))
        ShowProblemList(problems, get_message_wide(219));
    if (!HasConfigFailure(problems))
        return true;
    // No file found, or one that cannot be opened: there is nothing to edit.
    if (hasCode(problems, 30) || hasCode(problems, 1))
        return false;
    // In client mode only the program folder's file is read, which the user is not meant to edit; a
    // print from the command line opens no editor.
    if (ClientMode() || m_printing)
        return false;
    std::wstring question = format_message(240, {configurationPath});
    if (ORBAX_Platform::showMessage(nullptr, question, ORBAX_Platform::MessageButtons::YesNo,
                                    ORBAX_Platform::MessageIcon::Error) == ORBAX_Platform::MessageResult::Yes) {
        // Edit the file the next start reads: the command line's file when one was named, else the
        // user's own copy (made from the program folder's file when missing).
        EditConfigurationFile(m_config.explicitPath.empty() ? std::wstring() : configurationPath);
    }
    return false;
}

void CQuorApp::SetUpConfiguration(const CQuorLogCommandLine& commandLine)
{
    m_config.userFolder = Settings::UserDataFolder();
    m_config.programFolder = Settings::ProgramFolder();
    m_config.clientMode = Settings::ClientMode();
    // A relative file is the program folder's, as the loader reads it; named in full, it is the
    // file that messages show and that the editor opens.
    m_config.explicitPath.clear();
    if (!commandLine.configurationPath.empty())
        m_config.explicitPath =
            ORBAX_Platform::wide_from_path(m_config.ConfigurationFilePath(commandLine.configurationPath));
}

void CQuorApp::LoadConfiguration(ErrorEntries& problems, std::wstring& configurationPath)
{
    // Client mode skips the command line's file and the per-user file: the loader knows.
    m_config.LoadConfiguration(problems, configurationPath);
}

void CQuorApp::ReadSettings()
{
    Settings options(kOptions);
    m_saveSettings = options.readInt(L"SaveSettings", 1) != 0;
    m_saveBackups = options.readInt(L"SaveBackups", 1) != 0;
    // The current correlation site and hatch list are named exactly as in the configuration; a name
    // it lacks leaves none current.
    m_tables.currentCorrelationSiteId = 0;
    std::wstring site = options.readString(L"CorrelationSite", std::wstring());
    if (!site.empty())
        for (const auto& [id, definition] : m_tables.correlations)
            if (definition.GetName() == site) {
                m_tables.currentCorrelationSiteId = id;
                break;
            }
    m_tables.currentHatchListId = 0;
    std::wstring hatchList = options.readString(L"HatchList", std::wstring());
    if (!hatchList.empty())
        for (const auto& [id, list] : m_tables.hatchLists)
            if (list.GetName() == hatchList) {
                m_tables.currentHatchListId = id;
                break;
            }

    for (const DesktopFormat& format : AllDesktopFormats())
        format.loadProfile(*this, m_tables.schemas);

    m_alwaysAskSchema = options.readInt(L"AlwaysAsk", 1) != 0;
    m_defaultSchema = options.readString(L"DefaultSchema", std::wstring());
    std::vector<std::uint8_t> placement = options.readBinary(L"WindowPlacement");
    m_windowPlacement = QByteArray(reinterpret_cast<const char*>(placement.data()), static_cast<int>(placement.size()));
}

void CQuorApp::CreateMainWindow()
{
    // Everything below the application reaches it through the interface handed in here.
    m_document = std::make_unique<CQuorDoc>(this);
    m_mainFrame = std::make_unique<CMainFrame>(m_developer);
    m_mainFrame->SetApplication(this);
    m_view = new CQuorView(m_document.get(), m_mainFrame->ViewStack());
    m_view->SetApplication(this);
    m_view->SetMainFrame(m_mainFrame.get());
    m_mainFrame->ShowView(m_view);
    m_view->OnInitialUpdate();
    m_document->RegisterLayoutCommands(*m_mainFrame, *m_view);
    m_mainFrame->SetRecentFiles(m_recentFiles);
    QObject::connect(m_mainFrame.get(), &CMainFrame::recentFileChosen, m_view,
                     [view = m_view](const std::wstring& path) { view->OnOpenRecentFile(path); });
    QObject::connect(m_document.get(), &CQuorDoc::titleChanged, m_mainFrame.get(),
                     [frame = m_mainFrame.get()](const QString& title) {
                         frame->setWindowTitle(CQuorDoc::WindowTitle(title.toStdWString()));
                     });

    CMainFrame* frame = m_mainFrame.get();
    m_document->SetPromptParent(frame);
    m_view->RegisterDocumentCommands(*frame);
    m_view->RegisterViewCommands(*frame);
    m_view->RegisterUnitCommands(*frame);
    frame->SetCloseQuery([document = m_document.get()] { return document->SaveModified(); });
    // The main window's close ends the program. Qt ends its loop by itself only when no other
    // top-level window is visible at that moment (an error list, a dialog), and it checks again when
    // its posted quit arrives, so a window shown in between can take the quit back: the program would
    // stay, idle and without a window.
    QObject::connect(frame, &CMainFrame::closed, frame, [this] {
        if (m_running)
            QCoreApplication::exit(0);
    });
    frame->SetCommandHandler(QuorCommand::ID_HELP_TOPICS, [this] { OnHelpTopics(); });
    frame->SetCommandHandler(QuorCommand::ID_RELEASE_NOTES, [this] { OnReleaseNotes(); });
    frame->SetCommandHandler(QuorCommand::ID_GETTING_STARTED_GUIDE, [this] { OnGettingStartedGuide(); });
    frame->SetCommandHandler(QuorCommand::ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame->SetCommandHandler(QuorCommand::ID_PAGE_SETUP, [this] { m_view->OnPageSetup(); });
    m_view->RegisterPrintCommands(*frame);
}

bool CQuorApp::ProcessShellCommand(const CQuorLogCommandLine& commandLine)
{
    if (commandLine.shellCommand == CQuorLogCommandLine::FileNew)
        return m_document->OnNewDocument();
    if (commandLine.shellCommand == CQuorLogCommandLine::FileOpen) {
        // A file named on the command line (or opened from the desktop) goes into the left pane, its
        // reader chosen by its extension. One that cannot be read shows its problems; the program
        // starts all the same.
        m_document->OnNewDocument();
        ErrorEntries problems;
        QuorGuard::RunGuarded(m_mainFrame.get(), __FILE__, __LINE__,
                              [&] { m_document->openBoreholeByName(CQuorDoc::Left, commandLine.fileName, problems); });
        if (hasReportableErrors(problems))
            ShowProblemList(problems);
        return true;
    }
    // A print asked for by the shell ends the program whatever its outcome; a failure ends it with
    // a failure code.
    m_exitCode = PrintShellFile(commandLine) ? 0 : 1;
    return false;
}

void CQuorApp::ShowProblemList(const ErrorEntries& problems, const std::wstring& caption)
{
    if (!m_printing) {
        std::unique_ptr<CErrorList> list = caption.empty()
                                               ? std::make_unique<CErrorList>(problems, m_mainFrame.get())
                                               : std::make_unique<CErrorList>(problems, caption, m_mainFrame.get());
        list->DoModal();
        return;
    }
    // The list's lines, under its caption.
    std::wstring text = caption;
    for (const ErrorEntry& problem : problems)
        text += (text.empty() ? L"" : L"\n") + errorLine(problem);
    ORBAX_Platform::showMessage(nullptr, text, ORBAX_Platform::MessageButtons::Ok,
                                ORBAX_Platform::MessageIcon::Warning);
}

std::ostream& CQuorApp::ConsoleOutput() { return std::cerr; }

std::unique_ptr<QPrinter> CQuorApp::ShellPrinter(const CQuorLogCommandLine& commandLine, std::wstring& reason)
{
    QPrinterInfo info;
    if (commandLine.shellCommand == CQuorLogCommandLine::FilePrintTo) {
        if (commandLine.printerName.empty()) {
            reason = get_message_wide(29601);
            return nullptr;
        }
        info = QPrinterInfo::printerInfo(QString::fromStdWString(commandLine.printerName));
        if (info.isNull()) {
            reason = format_message(27168, {commandLine.printerName});
            return nullptr;
        }
    } else {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            reason = get_message_wide(27169);
            return nullptr;
        }
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // The printer's own paper, as its dialog chooses it.
    if (info.defaultPageSize().isValid())
        printer->setPageSize(info.defaultPageSize());
    return printer;
}

bool CQuorApp::PrintShellFile(const CQuorLogCommandLine& commandLine)
{
    const std::wstring& file = commandLine.fileName;
    // A printer problem says the file was not printed, a file problem that it could not be opened.
    auto refuseWith = [&](int message, const std::wstring& reason) {
        ORBAX_Platform::showMessage(m_mainFrame.get(), format_message(message, {file, reason}),
                                    ORBAX_Platform::MessageButtons::Ok, ORBAX_Platform::MessageIcon::Error);
        return false;
    };
    auto refuse = [&](const std::wstring& reason) { return refuseWith(1001, reason); };
    // The file first, as an open from the desktop finds it (through the walk, a name past PATH_MAX
    // too): what is wrong with it is named before anything about the printer.
    ErrorEntries problems;
    if (!CQuorDoc::checkFileIsThere(file, problems)) {
        ORBAX_Platform::showMessage(m_mainFrame.get(), problems.front().text, ORBAX_Platform::MessageButtons::Ok,
                                    ORBAX_Platform::MessageIcon::Error);
        return false;
    }
    m_document->OnNewDocument();
    bool opened = false;
    QuorGuard::RunGuarded(m_mainFrame.get(), __FILE__, __LINE__,
                          [&] { opened = m_document->openBoreholeByName(CQuorDoc::Left, file, problems); });
    // The reader's warnings come first, whether the file opened or not; its errors are the reason below.
    ErrorEntries warnings;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(warnings), [](const ErrorEntry& problem) {
        return problem.severity > 0 && problem.severity < 3 && problem.code != 23;
    });
    if (!warnings.empty())
        ShowProblemList(warnings);
    std::wstring reason;
    if (!opened) {
        // The reader's own words say what is wrong with the file.
        for (const ConfigMessage& problem : problems) {
            if (problem.severity < 3 && problem.code != 23)
                continue;
            if (!reason.empty())
                reason += L"\n";
            reason += problem.text;
        }
        return refuse(reason.empty() ? get_message_wide(27177) : reason);
    }
    std::unique_ptr<QPrinter> printer = ShellPrinter(commandLine, reason);
    if (!printer)
        return refuseWith(390, reason);
    // The job's title on the queue: a name that is not UTF-8 as the messages show it ("hole\351").
    printer->setDocName(QString::fromStdWString(m_document->GetTitle()));
    // The log's own refusals (no room for the log, nothing to print, a printer that will not start)
    // are told by the print routine.
    bool printed = false;
    QuorGuard::RunGuarded(m_mainFrame.get(), __FILE__, __LINE__, [&] { printed = m_view->PrintLog(*printer); });
    return printed;
}

void CQuorApp::ShowWelcome()
{
    Settings options(kOptions);
    if (options.readInt(L"ShowSplash", 1) == 0)
        return;
    CFirstTimeSplash splash(m_mainFrame.get());
    splash.SetApplication(this);
    splash.DoModal();
    if (!splash.ShowAtStartup())
        options.writeInt(L"ShowSplash", 0);
}

// ---------------------------------------------------------------------------------------------------
// Shutdown

int CQuorApp::Run()
{
    m_running = true;
    const int code = QApplication::exec();
    m_running = false;
    return code;
}

int CQuorApp::ExitInstance()
{
    // The settings the windows save as they close are told about once they are gone: a message box's
    // events would reach a window half taken down.
    m_closing = true;
    // A start-up that ended early never read the settings: writing them would turn "SaveSettings" off
    // for good.
    if (m_started)
        SaveSettings();
    m_mainFrame.reset();
    m_view = nullptr;
    m_document.reset();
    m_closing = false;
    ReportUnsavedSettings();
    m_started = false;
    m_tables.Clear();
    m_console.reset();
    return m_exitCode;
}

void CQuorApp::SaveSettings()
{
    Settings options(kOptions);
    options.writeInt(L"SaveSettings", m_saveSettings ? 1 : 0);
    if (m_saveSettings) {
        options.writeInt(L"SaveBackups", m_saveBackups ? 1 : 0);
        CorrelationDefinition* site = GetCorrelationSite();
        options.writeString(L"CorrelationSite", site ? site->GetName() : std::wstring());
        // With no current hatch list the stored name stays as it was.
        if (HatchList* list = GetHatchList())
            options.writeString(L"HatchList", list->GetName());
        options.writeInt(L"AlwaysAsk", m_alwaysAskSchema ? 1 : 0);
        options.writeString(L"DefaultSchema", m_defaultSchema);

        for (const DesktopFormat& format : AllDesktopFormats())
            format.saveProfile(*this, m_tables.schemas);
    }
    SaveRecentFileList();
    options.sync();
}

void CQuorApp::SaveRecentFileList()
{
    // The recent-file list is the window's own record, kept whatever "SaveSettings" says. Its four keys
    // are one list: saved key by key, two runs' lists would mix into one that names a file twice and
    // loses another. A run that opened or dropped files puts the files it opened in front of the list
    // as the profile holds it now (another run's save included), without those it dropped, and writes
    // the whole list.
    if (m_recentOpened.empty() && m_recentDropped.empty())
        return;
    Settings recent(kRecentSection);
    std::vector<std::wstring> merged = m_recentOpened;
    const auto listed = [](const std::vector<std::wstring>& files, const std::wstring& file) {
        return std::any_of(files.begin(), files.end(), [&file](const std::wstring& f) { return samePath(f, file); });
    };
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        const std::wstring file = recent.readString(L"File" + std::to_wstring(i + 1), std::wstring());
        if (!file.empty() && !listed(merged, file) && !listed(m_recentDropped, file))
            merged.push_back(file);
    }
    if (merged.size() > kRecentFileCount)
        merged.resize(kRecentFileCount);
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        const std::wstring key = L"File" + std::to_wstring(i + 1);
        recent.claim(key);
        if (i < merged.size())
            recent.writeString(key, merged[i]);
        else
            recent.remove(key);
    }
    recent.sync();
    m_recentFiles = merged;
    if (m_mainFrame)
        m_mainFrame->SetRecentFiles(m_recentFiles);
}

CorrelationDefinition* CQuorApp::GetCorrelationSite()
{
    if (m_tables.currentCorrelationSiteId == 0)
        return nullptr;
    auto found = m_tables.correlations.find(m_tables.currentCorrelationSiteId);
    return found == m_tables.correlations.end() ? nullptr : &found->second;
}

HatchList* CQuorApp::GetHatchList() { return ::GetHatchList(m_tables.hatchLists, m_tables.currentHatchListId); }

void CQuorApp::SetCurrentHatchList(int id) { m_tables.currentHatchListId = id; }

void CQuorApp::SetCurrentCorrelationSite(int id) { m_tables.currentCorrelationSiteId = id; }

void CQuorApp::AddToRecentFileList(const std::wstring& name)
{
    // Kept in full, so that the entry opens the same file whatever the working folder of a later run.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(ORBAX_Platform::path_from_wide(name), error);
    const std::wstring path = error ? name : ORBAX_Platform::wide_from_path(absolute.lexically_normal());
    m_recentFiles.erase(std::remove_if(m_recentFiles.begin(), m_recentFiles.end(),
                                       [&path](const std::wstring& f) { return samePath(f, path); }),
                        m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > kRecentFileCount)
        m_recentFiles.resize(kRecentFileCount);
    const auto same = [&path](const std::wstring& f) { return samePath(f, path); };
    m_recentOpened.erase(std::remove_if(m_recentOpened.begin(), m_recentOpened.end(), same), m_recentOpened.end());
    m_recentOpened.insert(m_recentOpened.begin(), path);
    m_recentDropped.erase(std::remove_if(m_recentDropped.begin(), m_recentDropped.end(), same), m_recentDropped.end());
    if (m_mainFrame)
        m_mainFrame->SetRecentFiles(m_recentFiles);
}

void CQuorApp::RemoveFromRecentFileList(const std::wstring& path)
{
    const auto same = [&path](const std::wstring& f) { return samePath(f, path); };
    m_recentFiles.erase(std::remove_if(m_recentFiles.begin(), m_recentFiles.end(), same), m_recentFiles.end());
    m_recentOpened.erase(std::remove_if(m_recentOpened.begin(), m_recentOpened.end(), same), m_recentOpened.end());
    m_recentDropped.push_back(path);
    if (m_mainFrame)
        m_mainFrame->SetRecentFiles(m_recentFiles);
}

// ---------------------------------------------------------------------------------------------------
// Opening files with the desktop

void CQuorApp::EditConfigurationFile(const std::wstring& target)
{
    ErrorEntries problems;
    try {
        std::wstring file = target;
        // Started with a file of the user's own on the command line, that file is the one to edit:
        // the per-user copy is not read by such a start.
        const std::filesystem::path saved = m_config.SavePath();
        if (file.empty() && !saved.empty() && saved != m_config.UserConfigurationPath())
            file = ORBAX_Platform::wide_from_path(saved);
        if (file.empty()) {
            m_config.MakeUserFolder(problems);
            std::filesystem::path user = m_config.UserConfigurationPath();
            file = ORBAX_Platform::wide_from_path(user);
            if (ORBAX_Platform::file_identity(user).absent())
                CopyInstalledConfiguration(user, problems);
        }
        std::wstring reason;
        if (!ORBAX_Platform::shell().openFile(file, reason))
            addErrorEntry(format_message(1001, {file, reason}), problems, status(3, 1));
    } catch (const std::exception& e) {
        addErrorEntry(format_message(1043, {std::wstring(), ORBAX_Platform::widen_cp1252(e.what())}), problems,
                      status(3, 43));
    }
    if (HasConfigFailure(problems)) {
        CErrorList list(problems, m_mainFrame.get());
        list.DoModal();
    }
}

void CQuorApp::CopyInstalledConfiguration(const std::filesystem::path& user, ErrorEntries& problems)
{
    // Read through the walk as the start reads it, and written by the safe save, which keeps a file
    // that another program put there meanwhile: that one is then opened instead.
    const std::filesystem::path source = m_config.programFolder / QuorLogConfig::FileName;
    std::string bytes;
    int code = 0;
    const ORBAX_Platform::FileRead read =
        ORBAX_Platform::read_regular_file(source, ORBAX_Config::MaxConfigurationFileBytes, bytes, code);
    std::wstring reason;
    if (read != ORBAX_Platform::FileRead::Read) {
        reason = ORBAX_Logging::FileReadFailureText(read, code, ORBAX_Config::MaxConfigurationFileBytes);
    } else {
        const ORBAX_Platform::SafeSaveResult saved = ORBAX_Platform::save_file_safely(
            user, bytes, {}, [](const ORBAX_Platform::FileIdentity& now) { return now.absent(); });
        if (!saved.ok && saved.refusal != ORBAX_Platform::Refusal::Changed)
            reason = ORBAX_Logging::SaveFailureText(saved);
    }
    // The message ends the reason with its own full stop.
    if (!reason.empty() && reason.back() == L'.')
        reason.pop_back();
    if (!reason.empty())
        addErrorEntry(format_message(
                          1044, {ORBAX_Platform::wide_from_path(source), ORBAX_Platform::wide_from_path(user), reason}),
                      problems, status(3, 44));
}

void CQuorApp::OpenProgramFile(const wchar_t* name)
{
    std::wstring path = programFile(name);
    std::wstring reason;
    // Only a regular file goes to the desktop's viewer: a pipe or device put in its place would make
    // the viewer wait or read without end.
    int code = 0;
    if (!ORBAX_Platform::fileIsThere(ORBAX_Platform::path_from_wide(path), code) && code == 0)
        ORBAX_Platform::showMessage(m_mainFrame.get(), format_message(1001, {path, get_message_wide(1091)}),
                                    ORBAX_Platform::MessageButtons::Ok, ORBAX_Platform::MessageIcon::Error);
    else if (!ORBAX_Platform::shell().openFile(path, reason))
        ORBAX_Platform::showMessage(m_mainFrame.get(), format_message(1001, {path, reason}),
                                    ORBAX_Platform::MessageButtons::Ok, ORBAX_Platform::MessageIcon::Error);
}

void CQuorApp::OnReleaseNotes() { OpenProgramFile(L"ReleaseNotes.txt"); }
void CQuorApp::OnGettingStartedGuide() { OpenProgramFile(L"Guide.pdf"); }

void CQuorApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.DoModal();
}
void CQuorApp::OnHelpTopics() { HelpPages::ShowContents(m_mainFrame.get()); }
