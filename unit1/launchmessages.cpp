// SPDX-License-Identifier: MIT

#include "launchmessages.h"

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

} // namespace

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

namespace {

// The DLL a Windows game misses, by name, as Windows' own loader names it.
QString missingDllMessage(const platform::MissingDll &missing)
{
    const QString program = QString::fromStdString(missing.program);
    const QString dll = QString::fromStdString(missing.dll);
    const QString neededBy = QString::fromStdString(missing.neededBy);
    if (missing.otherKindBeside && missing.neededBy == missing.program)
        return QStringLiteral("%1 needs %2, whose copy in its folder is for another kind of "
                              "Windows (32-bit or 64-bit), and which is not part of Wine.")
            .arg(program, dll);
    if (missing.otherKindBeside)
        return QStringLiteral("%1 needs %2 from its folder, which needs %3, whose copy in the "
                              "game's folder is for another kind of Windows (32-bit or 64-bit), "
                              "and which is not part of Wine.")
            .arg(program, neededBy, dll);
    if (missing.neededBy == missing.program)
        return QStringLiteral("%1 needs %2, which is not in its folder and is not part of Wine.")
            .arg(program, dll);
    return QStringLiteral("%1 needs %2 from its folder, which needs %3, which is not in the "
                          "game's folder and is not part of Wine.")
        .arg(program, neededBy, dll);
}

} // namespace

QString loadFailureMessage(const platform::ProgramEnd &end)
{
    using Kind = platform::ProgramEnd::Kind;
    switch (end.kind) {
    case Kind::LoadFailed:
        return wrongPathMessage(
            QStringLiteral("The program, or a library it needs, could not be loaded."));
    case Kind::WineLoadFailed:
        if (end.missingDll)
            return wrongPathMessage(missingDllMessage(*end.missingDll));
        // The file that was started, from the root, so that the command starts the same file
        // from whatever folder the terminal is in.
        return wrongPathMessage(QStringLiteral("Wine could not load the game or a DLL it needs. "
                                               "To read Wine's own words, run in a terminal: wine ")
            + shellQuoted(QString::fromStdString(end.file)));
    case Kind::Ran:
        break;
    }
    return wrongPathMessage({});
}
