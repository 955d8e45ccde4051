// Quor_Log: the desktop program.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "app/QuorApp.h"
#include "core/catalogue/Messages.h"
#include "core/catalogue/StringTable.h"
#include "core/prolog4/XmlPlatformGuard.h"
#include "platform/ConsoleStreams.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/display/DisplayProbe.h"
#include "widgets/controls/GuardedHandler.h"

namespace {

// The last line of defence: an exception that a handler let through is reported, not fatal.
class QuorApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            QuorGuard::ReportInternalError(nullptr, __FILE__, __LINE__);
            return false;
        }
    }
};

// One of the program's messages on the standard error, as a line of its own: said before the
// application object installs the catalogue.
void tell(int message, const std::vector<std::wstring>& arguments = {})
{
    std::wstring text;
    ORBAX_Utilities::load_string_resource(message, &ProgramStringTable(), text);
    std::cerr << ORBAX_Platform::utf8_from_wide(ORBAX_Utilities::substitute_arguments(text, arguments)) << '\n';
}

// Qt's window platform ends the program with an abort when it cannot reach its display. A print asked
// for on the command line ("-p file", "-pt file printer") shows no window: where no display can be
// reached (none named, an empty name, a server that is not there or does not answer, a Wayland
// compositor that this Qt has no platform for, as a scheduled job or a remote shell may have), Qt's
// windowless platform serves it. The desktop itself cannot do without one, and says so. A platform
// chosen in the environment or on the command line ("-platform name") is left to Qt.
//
// The probe that found an X server is kept until Qt holds its own connection: a server that no other
// program uses resets when its last client leaves.
bool chooseWindowPlatform(const CQuorLogCommandLine& commandLine, std::unique_ptr<ORBAX_Platform::DisplayProbe>& probe)
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if ((chosen && *chosen) || !commandLine.windowPlatform.empty())
        return true;
    // Qt's X platform connects to the display that "-display name" names over DISPLAY: the probe looks
    // there, and so does whatever the program starts.
    if (std::string name; ORBAX_Platform::name_from_wide(commandLine.displayName, name) && !name.empty())
        ::setenv("DISPLAY", name.c_str(), 1);
    probe = std::make_unique<ORBAX_Platform::DisplayProbe>();
    switch (probe->found()) {
    case ORBAX_Platform::DisplayServer::X: return true;
    // Only the compositor answers: Qt is told to use it, not left to try the X server.
    case ORBAX_Platform::DisplayServer::Wayland: return ::setenv("QT_QPA_PLATFORM", "wayland", 1) == 0;
    case ORBAX_Platform::DisplayServer::None: break;
    }
    if (commandLine.PrintsOnly())
        return ::setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
    tell(29204, {ORBAX_Platform::wide_from_name(ORBAX_Platform::display_name())});
    return false;
}

// The arguments after the program name, from the bytes as given: Qt's copies show a name that is not
// UTF-8 with U+FFFD in place of its bytes, which would name another file.
std::vector<std::wstring> argumentsOf(int argc, char* argv[])
{
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(ORBAX_Platform::wide_from_name(argv[i]));
    return arguments;
}

int run(int argc, char* argv[])
{
    CQuorLogCommandLine commandLine;
    commandLine.Parse(argumentsOf(argc, argv));
    if (commandLine.PrintNamesNoFile()) {
        tell(29202);
        tell(29203);
        return 1;
    }
    std::unique_ptr<ORBAX_Platform::DisplayProbe> probe;
    if (!chooseWindowPlatform(commandLine, probe))
        return 1;
    QuorApplication application(argc, argv);
    probe.reset();
    // QApplication has applied the user's locale to the C library; numbers are written with a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("QUOR_Log"));
    // The window's one thread never waits in the open of a pipe for a writer: a pipe or device named
    // as a borehole, trace, logo or configuration is refused with a message.
    ORBAX_Platform::read_regular_files_only();

    // Made after the QApplication and gone before it, with every window it owns.
    CQuorApp app;
    try {
        // The arguments Qt left: it takes out its own.
        int code = 0;
        if (app.InitInstance(argumentsOf(argc, argv)))
            code = app.Run();
        int exitCode = app.ExitInstance();
        return code != 0 ? code : exitCode;
    } catch (...) {
        QuorGuard::ReportInternalError(nullptr, __FILE__, __LINE__);
        return 1;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // What a print from the command line writes to the standard error (file names, a borehole's texts)
    // reaches a terminal with its control characters escaped.
    ORBAX_Platform::ConsoleStreams console;
    // First made, last destroyed: the XML library is up before anything may parse (the configuration,
    // a borehole named on the command line) and stays up until the last parser is gone with the
    // application object.
    std::unique_ptr<ORBAX_Logging::XmlPlatformGuard> xml;
    try {
        xml = std::make_unique<ORBAX_Logging::XmlPlatformGuard>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quor_Log: %s\n", e.what());
        return 1;
    }
    return run(argc, argv);
}
