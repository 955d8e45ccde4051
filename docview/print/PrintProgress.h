#pragma once
// What the user sees while a print is made: the busy cursor while it is prepared (and while the
// preview draws its pages), and a status box with the pages done and Cancel while its pages are drawn.
#include <memory>

#include <QString>

class QProgressDialog;
class QWidget;

// The busy cursor while it lives. A message shown meanwhile shows the ordinary cursor (see NotBusy).
// `settle`: the screen first catches up with what was asked of it (a dialog or menu just closed leaves
// it, the windows are drawn again where it stood), so that no frozen dialog stays drawn during the work.
class BusyCursor {
public:
    explicit BusyCursor(bool settle = false);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The ordinary cursor while it lives, where a busy cursor showed: for a message or a question.
class NotBusy {
public:
    NotBusy();
    ~NotBusy();
    NotBusy(const NotBusy&) = delete;
    NotBusy& operator=(const NotBusy&) = delete;

private:
    int m_lifted = 0;
};

// The status box of a print: "Printing page n of N" and Cancel. It lets the program's events through
// between pages, so that the windows are drawn, while the box, modal, keeps the user from everything
// but Cancel. Shown only over a window that is shown: a print from the command line has none.
class PrintProgress {
public:
    PrintProgress(QWidget* over, const QString& document, int pages);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // After each page drawn (`done` of them): false once Cancel was pressed.
    bool PageDone(int done);

private:
    std::unique_ptr<QProgressDialog> m_box;
    int m_pages;
};
