// SPDX-License-Identifier: MIT
// What the tests that start games through the real window share: a scratch folder with a
// folder for the fake game's reports, the window, and a way to press Run.

#pragma once

#include "modalboxes.h"
#include "windowfixture.h"

#include <QTemporaryDir>

class LaunchFixture : public WindowFixture
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void cleanup();

protected:
    // Fills in the two paths, presses Run and returns the message boxes it showed, answered.
    QList<ShownBox> run(const QString &program, const QString &level);

    QString scratchPath(const QString &name) const { return scratch_.filePath(name); }
    QString reportFolder() const { return reports_; }
    // A copy of a program at a path of the scratch folder; empty if it could not be made.
    QString copyOfProgram(const QString &relativePath, const QString &program);
    static bool writeFile(const QString &path, const QByteArray &content, bool executable);
    // Waits until every game started has ended and been collected, and then a moment for what
    // its end brings to show and be answered; false if one still runs after timeout
    // milliseconds, or a box still shows 10 s after the last end.
    static bool waitForGamesToEnd(int timeout = 10000);
    // Lets the games started run for runFor milliseconds, then lets go of those that wait for
    // the file release (FAKE_GAME_WAIT_FOR), and waits for them all to end: the boxes that
    // their ends brought go into shown. False if the file could not be made or a game runs on.
    static bool endGames(int runFor, const QString &release, QList<ShownBox> *shown);

private:
    QTemporaryDir scratch_;
    QString reports_;
};
