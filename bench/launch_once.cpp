// SPDX-License-Identifier: MIT
// A launch through the launcher's real window: prints the time from the Run activation to the
// game's first instruction, in microseconds.
//   launch_once GAME REPORT_FOLDER

#include "bitbutton.h"
#include "filenameedit.h"
#include "report.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareApplication();
    QApplication app(argc, argv);
    prepareInput();
    if (argc != 3)
        return 2;
    TForm1 form;
    if (!form.loadError().isEmpty())
        return 1;
    form.show();
    form.jazz2path->setText(QString::fromLocal8Bit(argv[1]));
    form.levelpath->setText(QStringLiteral("level.j2l"));
    QApplication::processEvents();

    const long long before = monotonicNanoseconds();
    form.runj2button->click();
    const long long started = waitForGameStart(argv[2]);
    if (started < 0)
        return 1;
    std::printf("%lld\n", (started - before) / 1000);
    return 0;
}
