// SPDX-License-Identifier: MIT

#include "unit1.h"

#include "bitbutton.h"
#include "controlfinder.h"
#include "executeprogram.h"
#include "filenameedit.h"
#include "formreader.h"
#include "label.h"
#include "launchparameters.h"
#include "messagebox.h"
#include "postedmessages.h"

#include <QRadioButton>
#include <QTabWidget>

TForm1::TForm1(QWidget *parent)
    : Form(parent)
{
    loadError_ = platform::loadForm(this, QStringLiteral("TForm1"));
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
#define TFORM1_FIND(Kind, name) finder.find(name, #name);
    TFORM1_CONTROLS(TFORM1_FIND)
#undef TFORM1_FIND
    return finder.error();
}

namespace {

// A path as a POSIX shell reads it back: in single quotes, each quote of its own spelt out.
QString shellQuoted(QString path)
{
    path.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// What a start that failed tells the player. Where the reason is one the player can mend, a
// second line names it.
QString wrongPathMessage(const QString &reason)
{
    QString message = QStringLiteral("Wrong Jazz2 path.");
    if (!reason.isEmpty())
        message += QLatin1Char('\r') + reason;
    return message;
}

QString failedStartMessage(platform::StartResult result)
{
    using platform::StartResult;
    switch (result) {
    case StartResult::NullCharacter:
        return wrongPathMessage(
            QStringLiteral("A path holds a null character, which cannot be passed on."));
    case StartResult::TooLong:
        return wrongPathMessage(
            QStringLiteral("The paths are longer than the system passes to a program."));
    case StartResult::WineMissing:
        return wrongPathMessage(
            QStringLiteral("Windows programs need Wine, and Wine was not found."));
    case StartResult::Wine32Missing:
        return wrongPathMessage(QStringLiteral(
            "The game is a 32-bit Windows program, and the Wine found has no 32-bit part. On "
            "Debian: dpkg --add-architecture i386, then apt install wine32:i386."));
    case StartResult::Started:
    case StartResult::Failed:
        break;
    }
    return wrongPathMessage({});
}

// The DLL a Windows game misses, by name, as Windows' own loader names it.
QString missingDllMessage(const platform::MissingDll &missing)
{
    const QString program = QString::fromStdString(missing.program);
    const QString dll = QString::fromStdString(missing.dll);
    if (missing.otherKindBeside)
        return QStringLiteral("%1 needs %2, whose copy in its folder is for another kind of "
                              "Windows (32-bit or 64-bit), and which is not part of Wine.")
            .arg(program, dll);
    if (missing.neededBy == missing.program)
        return QStringLiteral("%1 needs %2, which is not in its folder and is not part of Wine.")
            .arg(program, dll);
    return QStringLiteral("%1 needs %2 from its folder, which needs %3, which is not in the "
                          "game's folder and is not part of Wine.")
        .arg(program, QString::fromStdString(missing.neededBy), dll);
}

// What a game that the system started, and that then could not be loaded, tells the player.
QString loadFailureMessage(platform::ProgramEnd end, const QString &program)
{
    using platform::ProgramEnd;
    switch (end) {
    case ProgramEnd::LoadFailed:
        return wrongPathMessage(
            QStringLiteral("The program, or a library it needs, could not be loaded."));
    case ProgramEnd::WineLoadFailed:
        if (const auto missing = platform::findMissingDll(program.toStdString()))
            return wrongPathMessage(missingDllMessage(*missing));
        return wrongPathMessage(QStringLiteral("Wine could not load the game or a DLL it needs. "
                                               "To read Wine's own words, run in a terminal: wine ")
            + shellQuoted(program));
    case ProgramEnd::Ran:
        break;
    }
    return wrongPathMessage({});
}

} // namespace

void TForm1::runj2buttonClick(QObject *sender)
{
    Q_UNUSED(sender)
    using platform::MessageKind;

    if (jazz2path->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Jazz2 exe path is empty."));
        return;
    }
    if (levelpath->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Level path is empty."));
        return;
    }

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
    const auto loadFailed = [this, program](platform::ProgramEnd end) {
        platform::postMessage(this, MessageKind::Error, loadFailureMessage(end, program));
    };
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
