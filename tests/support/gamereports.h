// SPDX-License-Identifier: MIT
// The reports that the fake game writes, read back.

#pragma once

#include <QByteArrayList>
#include <QList>
#include <QMap>
#include <QString>

#include <sys/types.h>

struct GameReport
{
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t session = 0;
    QByteArray workingDirectory;
    QByteArrayList arguments; // argv, argv[0] included
    QList<int> descriptors;
    QList<int> blockedSignals;
    QList<int> signalsNotDefault;
    QMap<QByteArray, QByteArray> kernelSignals; // "SigBlk", "SigIgn", "SigCgt": hexadecimal masks
    QByteArray marker; // FAKE_GAME_MARKER as the game saw it
    int bits = 0; // Windows games: the program's pointer size in bits
    int wow64 = -1; // Windows games: 1 when the system runs it as 32-bit under 64-bit Windows
    qint64 startedNanoseconds = 0; // on the monotonic clock
};

// Reads every whole report in folder, in no particular order.
QList<GameReport> readGameReports(const QString &folder);

// Waits until folder holds count reports (or a few seconds pass) and returns them.
QList<GameReport> waitForGameReports(const QString &folder, int count);

// The arguments as text, for comparisons that read well in a failure.
QStringList argumentsAsText(const GameReport &report);

// The name Wine gives a path of this system: on drive Z:, with backslashes.
QString wineNameOf(const QString &path);

// Whether wine runs the 32-bit Windows game at game32: by the report the game writes, which it
// writes only once it runs. Debian's Wine needs its 32-bit part for that, which a kernel that runs
// no 32-bit programs goes without.
bool wineRuns32BitGame(const QString &wine, const QString &game32);
