/*
 * Implements each UI service (message boxes, file prompts, help, shell, clipboard, dialogs, beeps)
 * with Qt, one object of each kept at file scope. Each accessor returns the object installed by
 * the matching set…Service call, or the Qt one while none is installed. Passing null restores Qt.
 * showMessage adds the title last given to setMessageTitle to each message.
 */
#include "platform/services/Services.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include "platform/Paths.h"
#include "platform/services/QtNames.h"
#include "platform/settings/Settings.h"

namespace ORBAX_Platform {
namespace {

class QtMessageBoxes : public MessageBoxService {
public:
    MessageResult show(QWidget* parent, const std::wstring& text, const std::wstring& title, MessageButtons buttons,
                       MessageIcon icon) override
    {
        QMessageBox box(parent);
        // The text gets break points so that long numbers or paths wrap. The title is shown as
        // given, with carried bytes made visible.
        box.setText(wrappable_text(display_text(text)));
        box.setWindowTitle(display_text(title));
        switch (icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons standard;
        switch (buttons) {
        case MessageButtons::Ok: standard = QMessageBox::Ok; break;
        case MessageButtons::OkCancel: standard = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MessageButtons::YesNo: standard = QMessageBox::Yes | QMessageBox::No; break;
        case MessageButtons::YesNoCancel: standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(standard);
        switch (box.exec()) {
        case QMessageBox::Ok: return MessageResult::Ok;
        case QMessageBox::Yes: return MessageResult::Yes;
        case QMessageBox::No: return MessageResult::No;
        // Any other answer, such as a box closed without a button, is Cancel. A Yes/No box has no
        // Cancel, so its answer is No.
        default: return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
        }
    }
};

// The static Qt prompts return an empty string when cancelled, so an empty result means nothing
// was chosen. selectedFilter goes in as the filter to start from and comes back as the one in use.
class QtFilePrompts : public FilePromptService {
public:
    bool openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                      QString& selectedFilter, QString& chosen) override
    {
        chosen = QFileDialog::getOpenFileName(parent, caption, folder, filter, &selectedFilter);
        return !chosen.isEmpty();
    }
    bool openFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                       QString& selectedFilter, QStringList& chosen) override
    {
        chosen = QFileDialog::getOpenFileNames(parent, caption, folder, filter, &selectedFilter);
        return !chosen.isEmpty();
    }
    bool saveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                      QString& selectedFilter, QString& chosen) override
    {
        chosen = QFileDialog::getSaveFileName(parent, caption, suggested, filter, &selectedFilter);
        return !chosen.isEmpty();
    }
    bool saveFileNameWithSuffixes(QWidget* parent, const QString& caption, const QString& suggested,
                                  const QString& filter, QString& selectedFilter, QString& chosen,
                                  const QStringList& suffixes) override
    {
        // Qt's own dialog: it adds the suffix before it asks about overwriting, so the question is
        // about the file that will be written.
        QFileDialog dialog(parent, caption, suggested, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        const QStringList filters = dialog.nameFilters();
        // Suffixes match filters by position. With filters "PDF (*.pdf)" and "Text (*.txt)" and
        // suffixes {"pdf", "txt"}, choosing Text gives "txt". A filter past the end of the list
        // gets no suffix.
        auto suffixFor = [&filters, &suffixes](const QString& name) {
            const qsizetype index = filters.indexOf(name);
            return index >= 0 && index < suffixes.size() ? suffixes[index] : QString();
        };
        // Keeps the default suffix matched to whichever filter the user picks while the dialog is
        // open.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString& name) { dialog.setDefaultSuffix(suffixFor(name)); });
        if (!selectedFilter.isEmpty())
            dialog.selectNameFilter(selectedFilter);
        // Sets the suffix for the starting filter, since filterSelected is not emitted for it.
        dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        chosen = dialog.selectedFiles().front();
        selectedFilter = dialog.selectedNameFilter();
        return !chosen.isEmpty();
    }
    bool chooseFont(QWidget* parent, const QFont& initial, QFont& chosen) override
    {
        bool ok = false;
        // Scalable fonts only: every font is drawn at sizes in points on screen and paper alike.
        QFont font = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::ScalableFonts);
        if (ok)
            chosen = font;
        return ok;
    }
    bool chooseColour(QWidget* parent, const QColor& initial, QColor& chosen) override
    {
        QColor colour = QColorDialog::getColor(initial, parent);
        // QColorDialog gives an invalid colour when cancelled.
        if (!colour.isValid())
            return false;
        chosen = colour;
        return true;
    }
};

// A context number names the page "context-<hex>.htm".
class QtHelp : public HelpService {
public:
    // The topic names a page below the help folder. An empty or missing topic opens the contents
    // page instead.
    bool showTopic(const std::wstring& topic) override { return openPage(path_from_wide(topic)); }
    bool showContext(unsigned context) override
    {
        // The number is in lowercase hexadecimal. For example, context 255 opens "context-ff.htm".
        return openPage(QStringLiteral("context-%1.htm").arg(context, 0, 16).toStdString());
    }
    bool showContents() override { return openPage("index.htm"); }

private:
    // The folder is looked at by its own bytes, whatever its name: a program folder whose name is not
    // UTF-8 holds its pages all the same.
    static bool openPage(const std::filesystem::path& page)
    {
        const std::filesystem::path folder = help_folder();
        // Found as a read finds it, through the walk: a page that another user's link leads to is
        // none.
        auto isPage = [](const std::filesystem::path& path) {
            int code = 0;
            return fileIsThere(path, code);
        };
        std::filesystem::path path = folder / page;
        // A missing page falls back to index.htm. False only when the index is missing too.
        if (page.empty() || !isPage(path))
            path = folder / "index.htm";
        if (!isPage(path))
            return false;
        // The browser reports a page it cannot show itself.
        QDesktopServices::openUrl(url_from_name(wide_from_path(path)));
        return true;
    }
};

class QtShell : public ShellService {
public:
    bool openFile(const std::wstring& path, std::wstring& errorText) override
    {
        // Through the walk, as a read finds the file: the desktop's opener would follow any link. It
        // gives no reason of its own; a missing file is the common one.
        int code = 0;
        // Only a failure that comes with an error code stops here, and errorText gets the system's
        // message for that code.
        if (!fileIsThere(path_from_wide(path), code) && code != 0) {
            errorText = wide_from_utf8(std::generic_category().message(code));
            return false;
        }
        if (QDesktopServices::openUrl(url_from_name(path)))
            return true;
        // The desktop gives no reason when it cannot open the file, so this message is given
        // instead.
        errorText = L"No program is associated with this file";
        return false;
    }
    bool openUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};

class QtClipboard : public ClipboardService {
public:
    void setText(const std::wstring& text) override
    {
        QGuiApplication::clipboard()->setText(QString::fromStdWString(text));
    }
    std::wstring text() const override { return QGuiApplication::clipboard()->text().toStdWString(); }
    void setMimeData(QMimeData* data) override { QGuiApplication::clipboard()->setMimeData(data); }
    const QMimeData* mimeData() const override { return QGuiApplication::clipboard()->mimeData(); }
    void watch(QObject* context, std::function<void()> changed) override
    {
        // Qt drops the connection when `context` is destroyed. With no clipboard, nothing is
        // watched.
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            QObject::connect(clipboard, &QClipboard::dataChanged, context, std::move(changed));
    }
};

class QtDialogs : public DialogService {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

QtMessageBoxes g_qtMessageBoxes;
QtDialogs g_qtDialogs;

class QtBeeps : public BeepService {
public:
    void beep() override { QApplication::beep(); }
};

QtBeeps g_qtBeeps;
BeepService* g_beeps = nullptr;
QtFilePrompts g_qtFilePrompts;
QtHelp g_qtHelp;
QtShell g_qtShell;
QtClipboard g_qtClipboard;

// Installed services, not owned here. Each must outlive its use, and null means the Qt object
// above.
MessageBoxService* g_messageBoxes = nullptr;
FilePromptService* g_filePrompts = nullptr;
HelpService* g_help = nullptr;
ShellService* g_shell = nullptr;
ClipboardService* g_clipboard = nullptr;
DialogService* g_dialogs = nullptr;

} // namespace

// The help pages live in "help" below the program's folder.
std::filesystem::path help_folder() { return Settings::ProgramFolder() / "help"; }

MessageBoxService& messageBoxes() { return g_messageBoxes ? *g_messageBoxes : g_qtMessageBoxes; }
FilePromptService& filePrompts() { return g_filePrompts ? *g_filePrompts : g_qtFilePrompts; }
HelpService& help() { return g_help ? *g_help : g_qtHelp; }
ShellService& shell() { return g_shell ? *g_shell : g_qtShell; }
ClipboardService& clipboard() { return g_clipboard ? *g_clipboard : g_qtClipboard; }
DialogService& dialogs() { return g_dialogs ? *g_dialogs : g_qtDialogs; }
BeepService& beeps() { return g_beeps ? *g_beeps : g_qtBeeps; }

// Replaces the service for every later accessor call. Null returns to the Qt implementation.
void setMessageBoxService(MessageBoxService* service) { g_messageBoxes = service; }
void setFilePromptService(FilePromptService* service) { g_filePrompts = service; }
void setHelpService(HelpService* service) { g_help = service; }
void setShellService(ShellService* service) { g_shell = service; }
void setClipboardService(ClipboardService* service) { g_clipboard = service; }
void setDialogService(DialogService* service) { g_dialogs = service; }
void setBeepService(BeepService* service) { g_beeps = service; }

void beep() { beeps().beep(); }

namespace {
// Empty until setMessageTitle is called. Every showMessage uses it as the box's title.
std::wstring g_messageTitle;
}

void setMessageTitle(const std::wstring& title) { g_messageTitle = title; }

// Goes through messageBoxes(), so an installed service sees every message with the shared title.
MessageResult showMessage(QWidget* parent, const std::wstring& text, MessageButtons buttons, MessageIcon icon)
{
    return messageBoxes().show(parent, text, g_messageTitle, buttons, icon);
}

} // namespace ORBAX_Platform
