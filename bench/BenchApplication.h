#pragma once
// The application object of a benchmark that draws: made once, on the windowless platform unless the
// environment chooses another, with numbers written as the programs write them.
#include <clocale>
#include <cstdlib>

#include <QApplication>

inline QApplication& BenchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return made;
    }();
    return *app;
}
