// SPDX-License-Identifier: MIT

#include "unit1.h"

#include "bitbutton.h"
#include "controlfinder.h"
#include "executeprogram.h"
#include "filenameedit.h"
#include "formreader.h"
#include "label.h"
#include "launchmessages.h"
#include "launchparameters.h"
#include "messagebox.h"
#include "postedmessages.h"

#include <QRadioButton>
#include <QTabWidget>

// Builds the launcher's window from its description and answers its clicks. The constructor loads
// the form, then looks up the controls, and connects the handlers only when both steps succeed,
// because the handlers use the control pointers unchecked. The run handler turns the controls'
// state into a command line and starts the game; a refused start is shown at once, a load failure
// later from the event loop.
TForm1::TForm1(QWidget *parent)
    : Form(parent)
{
    loadError_ = platform::loadForm(this, QStringLiteral("TForm1"));
    // The lookup needs a loaded form, so a load error skips it and stays the one reported.
    if (loadError_.isEmpty())
        loadError_ = findControls();
    if (!loadError_.isEmpty())
        return;

    connect(runj2button, &QPushButton::clicked, this, [this] { runj2buttonClick(runj2button); });
    connect(Label5, &platform::Label::doubleClicked, this, [this] { Label5DblClick(Label5); });
    connect(Label7, &platform::Label::clicked, this, [this] { Label7Click(Label7); });
}

QString TForm1::findControls()
{
    platform::ControlFinder finder(this);
// Each table entry becomes one lookup, so Spaz expands to finder.find(Spaz, "Spaz"); renaming a
// field therefore also changes the name searched for.
#define TFORM1_FIND(Kind, name) finder.find(name, #name);
    TFORM1_CONTROLS(TFORM1_FIND)
#undef TFORM1_FIND
    return finder.error();
}

void TForm1::runj2buttonClick(QObject *sender)
{
    Q_UNUSED(sender)
    using platform::MessageKind;

    // Tests for empty text only; a path that names no file gets past this check.
    if (jazz2path->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Jazz2 exe path is empty."));
        return;
    }
    if (levelpath->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Level path is empty."));
        return;
    }

    // Jazz is not read, as it has no flag. With Lori, Battle and Hard checked, just those three
    // flags are true, and three options follow "-record".
    LaunchChoices choices;
    choices.spaz = Spaz->isChecked();
    choices.lori = Lori->isChecked();
    choices.battle = Battle->isChecked();
    choices.treasure = Treasure->isChecked();
    choices.race = Race->isChecked();
    choices.coop = Coop->isChecked();
    choices.easy = Easy->isChecked();
    choices.medium = Medium->isChecked();
    choices.hard = Hard->isChecked();
    const QString parameters = launchParameters(levelpath->text(), choices);

    const QString program = jazz2path->text();
    platform::StartResult result = platform::StartResult::Failed;
    // A game that the system started may still not come up, when it or a library it needs
    // cannot be loaded; that is told once the window is free for another box.
    const auto loadFailed = [this](const platform::ProgramEnd &end) {
        platform::postMessage(this, MessageKind::Error, loadFailureMessage(end));
    };
    // Passing this as receiver stops loadFailed from running once the window is destroyed, which
    // its captured pointer depends on. On a refused start, result holds the reason by the time the
    // call returns.
    if (ExecuteProgram(program, parameters, &result, this, loadFailed))
        return;
    platform::showMessage(MessageKind::Error, failedStartMessage(result));
}

void TForm1::Label5DblClick(QObject *sender)
{
    Q_UNUSED(sender)
    using platform::MessageKind;

    // Message lines are joined by single carriage returns; two in a row leave an empty line.
    const platform::MessageResult answer = platform::showMessage(MessageKind::Information,
        QStringLiteral("This program made in Hungary.\r\rDo you like this small program?"),
        platform::MessageButtons::YesNo);
    // Yes leads to two further messages, No to one.
    switch (answer) {
    case platform::MessageResult::Yes:
        platform::showMessage(MessageKind::Information, QStringLiteral(":-]"));
        platform::showMessage(MessageKind::Information,
            QStringLiteral("A secret message for the future:\r"
                           "4A617A7A5F4A61636B7261626269745F464F5245564552"));
        break;
    case platform::MessageResult::No:
        platform::showMessage(MessageKind::Warning, QStringLiteral(":-["));
        break;
    default:
        // Closed by its close box: no answer, nothing more to say.
        break;
    }
}

void TForm1::Label7Click(QObject *sender)
{
    Q_UNUSED(sender)
    platform::showMessage(platform::MessageKind::Information,
        QStringLiteral("Some question?\rWrite for me.\rSorry for my bad English."));
}
