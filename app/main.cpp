// SPDX-License-Identifier: MIT
// The launcher's entry: the application, its one window, and the event loop.

#include "processsetup.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // First, before any file is opened.
    prepareProcess();
    prepareApplication();
    QApplication app(argc, argv);
    prepareInput();

    TForm1 Form1;
    if (!Form1.loadError().isEmpty()) {
        std::fprintf(stderr, "skeldrum: %s\n", qPrintable(Form1.loadError()));
        return 1;
    }
    Form1.show();
    return app.exec();
}
