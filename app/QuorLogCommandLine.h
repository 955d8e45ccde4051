#pragma once
// The desktop program's command line: "-dev" (developer mode), "-c:<path>" (the configuration file)
// and what the shell passes: a file to open, or "-p <file>" / "-pt <file> <printer>..." to print it.
// Only "-" begins a flag, since "/" begins every absolute path here. Qt's own options that take a
// value ("-platform name", "-display name", "-style name"...) are passed over with their values before
// Qt takes them out, which it does before the program reads the rest; the platform and the X display
// they choose are noted.
#include <string>
#include <vector>

class CQuorLogCommandLine {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo };

    bool developer = false;
    std::wstring configurationPath;

    ShellCommand shellCommand = FileNew;
    std::wstring fileName;
    std::wstring printerName;
    std::wstring driverName;
    std::wstring portName;
    // The window platform that "-platform name" (or "--platform name") chose; empty when none.
    std::wstring windowPlatform;
    // The X display that "-display name" chose over DISPLAY; empty when none.
    std::wstring displayName;

    // Parses the arguments after the program name.
    void Parse(const std::vector<std::wstring>& arguments);
    // "-p" or "-pt" with a file: the program prints it and ends, showing no window.
    bool PrintsOnly() const { return shellCommand == FilePrint || shellCommand == FilePrintTo; }
    // "-p" or "-pt" with no file after it: nothing to print, a usage error.
    bool PrintNamesNoFile() const { return (m_printFollows || m_printToFollows) && fileName.empty(); }

    // One parameter; `flag` is true when it began with "-", which has been removed.
    virtual void ParseParam(const std::wstring& parameter, bool flag, bool last);
    virtual ~CQuorLogCommandLine() = default;

private:
    // The shell's own handling of the parameters we do not take ourselves.
    void ParseShellParam(const std::wstring& parameter, bool flag);

    // Where the value of the Qt option just read goes: nowhere (no option), or `m_qtValueKept`, or that
    // member is null for a value that is only passed over.
    bool m_qtValueFollows = false;
    std::wstring* m_qtValueKept = nullptr;
    bool m_printFollows = false;
    bool m_printToFollows = false;
    int m_printToArguments = 0;
};
