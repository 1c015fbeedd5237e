# SPDX-License-Identifier: MIT
# The faults that tests/faults/run injects, one at a time: each a slip that a developer could
# plausibly make, as a small edit of one file, with what a player or the game would see of it.
# A fault that cannot be seen from outside says why in `unseen`; the tool counts it as such,
# and any other that survives as a hole in the tests.
from dataclasses import dataclass


@dataclass(frozen=True)
class Fault:
    name: str
    layer: str
    file: str
    find: str  # the text to change; it must stand exactly once in the file
    replace: str
    why: str  # what it would do to a player or the game
    preset: str = "tests"  # the preset whose tests are to catch it
    unseen: str = ""  # why no test can see it, where none can


READER = "platform/form/formreader.cpp"
PARAMETERS = "unit1/launchparameters.cpp"
WINDOW = "unit1/unit1.cpp"
MESSAGES = "unit1/launchmessages.cpp"
COMMAND_LINE = "platform/programstart/commandline.cpp"
MESSAGE_BOX = "platform/controls/messagebox.cpp"
START_UNIX = "platform/programstart/programstart_unix.cpp"
WINDOWS_PROGRAM = "platform/windowsprogram/programkind_unix.cpp"
FIELD = "platform/controls/filenameedit.cpp"
LABEL = "platform/controls/label.cpp"
POSTED = "platform/services/postedmessages.cpp"
RADIO = "platform/controls/radiobutton.cpp"
FORM = "platform/form/form.cpp"
MISSING_DLL = "platform/windowsprogram/missingdll_unix.cpp"
PE_READER = "platform/windowsprogram/peimports.cpp"
PE_LAYOUT = "platform/windowsprogram/pelayout.h"
LABEL_ACCESSIBLE = "platform/controls/labelaccessible.cpp"
SOURCE_VERSION = "cmake/SourceVersion.cmake"

# The layer whose faults only two builds of the same sources can show (tests/faults/run).
REPRODUCIBLE = "reproducible build"

FAULTS = [
    # The form reader: properties, fonts, captions, tab stops, defaults.
    Fault("reader drops the point size", "reader", READER,
          "font->setPointSize(size);", "(void)size;",
          "every text drawn at the toolkit's size, not the description's 8 points"),
    Fault("reader takes bold for italic", "reader", READER,
          "setter = &QFont::setBold;", "setter = &QFont::setItalic;",
          "the headings slanted instead of bold"),
    Fault("reader strips the access keys", "reader", READER,
          '''        *value = xml_.readElementText();
    } else if (valueKind_ == u"number") {''',
          '''        *value = xml_.readElementText().remove(QLatin1Char('&'));
    } else if (valueKind_ == u"number") {''',
          "no underlined letters, and no Alt key reaches a choice or a button"),
    Fault("reader skips the tab order", "reader", READER,
          "QWidget::setTabOrder(previous, control);", "(void)previous;",
          "Tab walks the controls in the order they were made"),
    Fault("reader ignores the page shown", "reader", READER,
          "*currentIndex = value.toInt();", "*currentIndex = 0;",
          "the window opens on the Paths page, not the About page"),
    Fault("reader ignores the window's size", "reader", READER,
          "widget->resize(value.toRect().size());", "(void)value;",
          "the window as small as the toolkit makes it"),
    Fault("reader misreads true", "reader", READER,
          'return text == u"true";', 'return text == u"True";',
          "no choice checked at the start, and Run no longer the default button"),
    Fault("reader drops the buddies", "reader", READER,
          "buddy.label->setBuddy(control);", "(void)control;",
          "a screen reader no longer names the path fields by their captions"),

    # The launch parameter string.
    Fault("parameters lose their last space", "parameters", PARAMETERS,
          '{ choices.hard, "-hard " },', '{ choices.hard, "-hard" },',
          "the game's command line ends without the space after the difficulty"),
    Fault("character after game type", "parameters", PARAMETERS,
          '''        { choices.spaz, "-spaz " },
        { choices.lori, "-lori " },
        { choices.battle, "-battle " },''',
          '''        { choices.battle, "-battle " },
        { choices.spaz, "-spaz " },
        { choices.lori, "-lori " },''',
          "Spaz and Battle reach the game as -battle -spaz"),
    Fault("record without its space", "parameters", PARAMETERS,
          'QLatin1String(" -record ")', 'QLatin1String(" -record")',
          "-record runs into the next option"),
    Fault("treasure misspelt", "parameters", PARAMETERS,
          '"-treasure "', '"-treasur "',
          "Treasure starts the game with an option it does not know"),
    Fault("level path unquoted", "parameters", PARAMETERS,
          "QString::fromStdString(platform::quoteArgument(levelPath.toStdString()))",
          "levelPath",
          "a level in a folder with a space reaches the game as several words"),
    Fault("Coop read from Race", "window", WINDOW,
          "choices.coop = Coop->isChecked();", "choices.coop = Race->isChecked();",
          "Coop starts a race, and Race a race and a coop game"),

    # Quoting and splitting paths.
    Fault("a tab needs no quotes", "command line", COMMAND_LINE,
          'argument.find_first_of(" \\t\\"")', 'argument.find_first_of(" \\"")',
          "a path with a tab reaches the game as two words"),
    Fault("backslashes before a quote not doubled", "command line", COMMAND_LINE,
          "quoted.append(2 * backslashes + 1, '\\\\');",
          "quoted.append(backslashes + 1, '\\\\');",
          "a path with a backslash before a quote is read back wrong"),
    Fault("two quotes inside quotes not one", "command line", COMMAND_LINE,
          "if (inQuotes && i + 1 < end && commandLine[i + 1] == '\"') {",
          "if (false) {",
          'a doubled quote inside quotes ends the quoted part, as the C runtime does not'),
    Fault("program left unquoted", "command line", COMMAND_LINE,
          "std::string commandLine = quoteArgument(program);",
          "std::string commandLine(program);",
          "on Windows, a game in C:\\Test Dir starts C:\\Test.exe if there is one"),

    # The order of the empty-path checks.
    Fault("level checked first", "window", WINDOW,
          '''    if (jazz2path->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Jazz2 exe path is empty."));
        return;
    }
    if (levelpath->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Level path is empty."));
        return;
    }''',
          '''    if (levelpath->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Level path is empty."));
        return;
    }
    if (jazz2path->text().isEmpty()) {
        platform::showMessage(MessageKind::Error, QStringLiteral("Jazz2 exe path is empty."));
        return;
    }''',
          "with both paths empty, the box speaks of the level"),
    Fault("spaces taken for an empty path", "window", WINDOW,
          "if (jazz2path->text().isEmpty()) {", "if (jazz2path->text().trimmed().isEmpty()) {",
          "a program path of spaces says it is empty, where the system should refuse it"),

    # The message box.
    Fault("No is the default", "message box", MESSAGE_BOX,
          "setDefaultButton(QMessageBox::Yes);", "setDefaultButton(QMessageBox::No);",
          "Enter answers the About question No"),
    Fault("Escape answers Yes", "message box", MESSAGE_BOX,
          "setEscapeButton(QMessageBox::No);", "setEscapeButton(QMessageBox::Yes);",
          "Escape answers the About question Yes"),
    Fault("close box answers as Escape", "message box", MESSAGE_BOX,
          "    event->accept();\n    done(QMessageBox::Cancel);",
          "    QMessageBox::closeEvent(event);",
          "closing the question by its close box frowns"),

    # The judges of a held Enter.
    Fault("the keypad's Enter unknown to the X11 judge", "held Enter",
          "platform/services/heldenter_xcb.cpp",
          "keypadEnterKeysym = 0xff8d;", "keypadEnterKeysym = 0xff8e;",
          "the keypad's Enter held starts a game with each repeat"),
    Fault("X11 judge drops every key repeated", "held Enter", "platform/services/heldenter_xcb.cpp",
          "return enterKeycodes_->test(key->detail);", "return true;",
          "a held arrow or letter acts once"),
    Fault("X11 judge takes a quick press for a repeat", "held Enter",
          "platform/services/heldenter_xcb.cpp",
          "if (releasedAt_[key->detail] != key->time)",
          "if (!releasedAt_[key->detail] || key->time - *releasedAt_[key->detail] > 50)",
          "an Enter pressed again soon after the last is lost"),
    Fault("Qt's flag read the wrong way", "held Enter", "platform/services/heldenter.cpp",
          "&& key->isAutoRepeat();", "&& !key->isAutoRepeat();",
          "on Wayland, Enter never runs, and holding it runs once per repeat"),
    Fault("Windows judge reads the wrong bit", "held Enter", "platform/services/heldenter_win.cpp",
          "constexpr LPARAM wasDown = LPARAM(1) << 30;",
          "constexpr LPARAM wasDown = LPARAM(1) << 31;",
          "on Windows, holding Enter runs the game once per repeat", preset="windows"),

    # A start's outcome and a program's end.
    Fault("Wine's 66 mistyped", "program end", START_UNIX,
          "status == 53 || status == 66", "status == 53 || status == 65",
          "a game whose DLL fails to start is taken as run, and nothing is said"),
    Fault("Wine's 53 mistyped", "program end", START_UNIX,
          "status == 53 || status == 66", "status == 35 || status == 66",
          "a game that misses a DLL is taken as run, and nothing is said"),
    Fault("the loader's 127 mistyped", "program end", START_UNIX,
          "status == 127 && ranFor", "status == 126 && ranFor",
          "a game that misses a library is taken as run, and nothing is said"),
    Fault("a game that ran taken for a failed load", "program end", START_UNIX,
          "ranFor < std::chrono::seconds(2)", "ranFor < std::chrono::seconds(10)",
          "a game that ran for seconds and ended with 127 is reported as not loaded"),
    Fault("a failed Wine load given a second only", "program end", START_UNIX,
          "ranFor < std::chrono::minutes(1)", "ranFor < std::chrono::milliseconds(100)",
          "a game Wine cannot load is taken as run when Wine takes its time"),
    Fault("a long command line not told", "program start", START_UNIX,
          "error == E2BIG ? StartResult::TooLong", "error == ENOMEM ? StartResult::TooLong",
          "paths too long for the system give the plain message, not the reason"),
    Fault("the game gets the blocked signals", "program start", START_UNIX,
          "POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF",
          "POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF",
          "the game starts with the launcher's blocked signals"),
    Fault("the game gets the launcher's descriptors", "program start", START_UNIX,
          "posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1)",
          "posix_spawn_file_actions_addclosefrom_np(&actions_, 64)",
          "the game inherits the launcher's open files"),

    # Telling native programs from Windows ones.
    Fault("i386 taken for x86-64", "program kind", PE_LAYOUT,
          "constexpr std::uint16_t machineI386 = 0x14c;",
          "constexpr std::uint16_t machineI386 = 0x8664;",
          "a 32-bit game is started through a Wine that cannot run it"),
    Fault("MZ misread", "program kind", WINDOWS_PROGRAM,
          "mz[1] != 'Z'", "mz[1] != 'M'",
          "no Windows game is recognised, and each is started as a native program"),
    Fault("Wine's 32-bit part looked for in the 64-bit folder", "program kind", WINDOWS_PROGRAM,
          '"/i386-windows/ntdll.dll"', '"/x86_64-windows/ntdll.dll"',
          "a 64-bit-only Wine is given the 32-bit game, and fails"),

    # The browse dialog's filter.
    Fault("every file only with a dot", "browse dialog", FIELD,
          'patterns == QLatin1String("*.*")', 'patterns == QLatin1String("*")',
          "All files lists only names with a dot, outside Windows"),
    Fault("the last filter selected", "browse dialog", FIELD,
          "dialog.selectNameFilter(nameFilters.constFirst());",
          "dialog.selectNameFilter(nameFilters.constLast());",
          "the dialog opens on All files, not on the game's own files"),
    Fault("patterns of a pair not split", "browse dialog", FIELD,
          "patterns.replace(QLatin1Char(';'), QLatin1Char(' '));", "",
          "a pair of several patterns shows no file"),
    Fault("a browse leaves the folder", "browse dialog", FIELD,
          "if (!QDir::setCurrent(file.absolutePath()))",
          "if (!QDir::setCurrent(QDir::currentPath()))",
          "the game starts in the launcher's folder, not in the chosen file's"),

    # Drops.
    Fault("a drop takes the proposed move", "drops", FIELD,
          "        event->setDropAction(Qt::CopyAction);\n",
          "        event->acceptProposedAction();\n",
          "Explorer, told the file was moved, deletes the player's game"),
    Fault("a drop not undone", "drops", FIELD,
          "    selectAll();\n    insert(QDir::toNativeSeparators(",
          "    setText(QDir::toNativeSeparators(",
          "Ctrl+Z after dropping a file on a field no longer gives back what was typed"),
    Fault("several files taken", "drops", FIELD,
          "urls.size() != 1", "urls.isEmpty()",
          "a drop of two files puts the first in the field"),
    Fault("a move-only drop taken", "drops", FIELD,
          '''    } else {
        event->ignore();
        return false;
    }
    event->accept();''',
          '''    }
    event->accept();''',
          "a drag with Shift held moves the player's file into nowhere"),

    # The heading colour rule at its threshold.
    Fault("black kept below 4.5:1", "heading colour", LABEL,
          "constexpr double readable = 4.5;", "constexpr double readable = 4.4;",
          "a heading a little too dark to read on a grey page"),
    Fault("black dropped above 4.5:1", "heading colour", LABEL,
          "constexpr double readable = 4.5;", "constexpr double readable = 4.6;",
          "a heading that would read in black turns the scheme's colour"),
    Fault("the threshold itself not readable", "heading colour", LABEL,
          "contrastRatio(textColor_, background) >= readable",
          "contrastRatio(textColor_, background) > readable",
          "none",
          unseen="no colour of 8 bits a channel stands at exactly 4.5:1 to black: the rows "
                 "around it, 4.49:1 and 4.56:1, are the nearest there are"),
    Fault("the page's colour read from the wrong role", "heading colour", LABEL,
          "under ? under->backgroundRole() : QPalette::Window", "QPalette::Base",
          "on a desktop whose fields are light and pages dark, black headings on the dark page"),

    # The About page's mouse handling and its actions.
    Fault("a double-click's release is a click too", "About page", LABEL,
          '''    // The release that follows belongs to the double-click, not to a click of its own.
    pressed_ = false;''',
          "",
          "a double-click on the how-to text shows the contact message twice",
          unseen="Qt 6 hands a widget the second press of a double-click as the double-click "
                 "itself, after the first click's release has cleared the press: the line only "
                 "guards a toolkit that would send the press as well"),
    Fault("a release off the label is a click", "About page", LABEL,
          "const bool click = pressed_ && event->button() == Qt::LeftButton\n"
          "        && rect().contains(event->position().toPoint());",
          "const bool click = pressed_ && event->button() == Qt::LeftButton;",
          "a press on the how-to text dragged off it still shows the message"),
    Fault("the heading asks on a single click", "About page", WINDOW,
          "connect(Label5, &platform::Label::doubleClicked,",
          "connect(Label5, &platform::Label::clicked,",
          "a single click on the heading asks its question"),
    Fault("the heading's action a click's", "About page", LABEL,
          "    case Activation::DoubleClick:\n        emit doubleClicked();",
          "    case Activation::DoubleClick:\n        emit clicked();",
          "a screen reader's press of the heading, or its menu item, does nothing"),
    Fault("the window's menu offers hidden labels", "About page", FORM,
          "        if (label->isVisible())\n            showing.append(label);",
          "        showing.append(label);",
          "the About page's actions offered on every page"),

    # The queue of load-failure messages.
    Fault("a waiting failure shown twice", "failure messages", POSTED,
          "    if (isWaitingOrShown(text))\n        return;\n", "",
          "two presses of Run on a game that cannot be loaded give two boxes"),
    Fault("a failure arriving while its own box shows is shown again", "failure messages",
          POSTED, "(showing_ && shown_ == text)", "false",
          "a second failure of the same game, while its box is open, opens another after it"),
    Fault("a failure over another box", "failure messages", POSTED,
          "    if (QApplication::activeModalWidget()) {", "    if (false) {",
          "a failure's box opens over another, in a modal loop inside the other's"),
    Fault("a failure shown after the window closed", "failure messages", POSTED,
          "while (!waiting_.isEmpty() && owner_->isVisible())", "while (!waiting_.isEmpty())",
          "a box pops up after the player closed the launcher"),

    # The radio buttons and the window's keys.
    Fault("Shift+Tab chooses nothing", "radio button", RADIO,
          "const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason",
          "const bool byKeyboard = reason == Qt::TabFocusReason",
          "Shift+Tab through a page leaves its choice where it was"),
    Fault("an access key chooses late", "radio button", RADIO,
          "if (event->type() == QEvent::Shortcut && isEnabled()",
          "if (event->type() == QEvent::Shortcut && false",
          "Alt+H and Enter at once start the game with the old difficulty"),
    Fault("a shared access key chooses nothing", "radio button", RADIO,
          "        || reason == Qt::ShortcutFocusReason;", ";",
          "Alt+R on the Game type page leaves Treasure checked and starts a treasure hunt"),
    Fault("Escape closes the window", "window", FORM,
          "    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {",
          "    if (false) {",
          "a stray Escape closes the launcher"),

    # Which DLL a Windows game misses, and the reading of its import tables.
    Fault("a DLL of the game's own not looked into", "missing DLL", MISSING_DLL,
          "const std::optional<PeImports> needs = importsOf(*located.file);",
          "const std::optional<PeImports> needs;",
          "a DLL that came with the game and misses one of its own is not named"),
    Fault("DLL names matched with their case", "missing DLL", MISSING_DLL,
          "listed->second.emplace(asciiLowerCase(entry->d_name), entry->d_name);",
          "listed->second.emplace(entry->d_name, entry->d_name);",
          "a DLL beside the game whose name is written in capitals is said to be missing"),
    Fault("a 32-bit game's DLLs looked for in system32", "missing DLL", MISSING_DLL,
          'is32Bit && isFolder(windows + "syswow64")', 'false && isFolder(windows + "syswow64")',
          "a DLL installed into the prefix for 32-bit programs is said to be missing"),
    Fault("WINEDLLPATH taken for a place of the game's DLLs", "missing DLL", MISSING_DLL,
          "            folders_.push_back(libraries + '/' + arch);\n",
          "            folders_.push_back(libraries + '/' + arch);\n"
          "        if (const char *paths = std::getenv(\"WINEDLLPATH\"))\n"
          "            folders_.push_back(std::string(paths).substr(\n"
          "                std::string(paths).rfind(':') + 1));\n",
          "a game whose DLL lies in WINEDLLPATH, where Wine does not take it, gets no name"),
    Fault("a copy of the other kind below the game's own DLL taken", "missing DLL", MISSING_DLL,
          "            const Located under = locate(search, below, imports->is32Bit);",
          "            const Located under { search.find(below) };",
          "a 32-bit DLL beside a 64-bit game, needed by its own DLL, hides what fails"),
    Fault("API sets looked for as files", "missing DLL", MISSING_DLL,
          "        if (isApiSet(dll))\n            continue;\n", "",
          "a game built with today's compilers is said to miss api-ms-win-crt-runtime-l1-1-0.dll"),
    Fault("a DLL of the other kind beside the game taken", "missing DLL", MISSING_DLL,
          "        located.file = search.find(dll, true);",
          "        located.otherKindBeside = false;",
          "a 64-bit DLL beside a 32-bit game hides the DLL that is missing"),
    Fault("names past a section's data read", "PE reader", PE_READER,
          "        if (within >= section.rawSize)\n            return std::nullopt;\n", "",
          "bytes the loader would never map are read as a DLL's name"),
    Fault("names of any length", "PE reader", PE_READER,
          "name.size() + 1 == longestName", "name.size() == 100000",
          "a name no DLL can have is taken for one"),
    Fault("old delay imports read as new ones", "PE reader", PE_READER,
          "const bool relative = (*attributes & 1) != 0;", "const bool relative = true;",
          "a DLL that an old linker's delay-import table names is missed"),
    Fault("a number at the image's very end refused", "PE reader", PE_LAYOUT,
          "bytes.size() - offset < sizeof(Number)", "bytes.size() - offset <= sizeof(Number)",
          "a game whose import table ends with the file is read as no program"),
    Fault("the game's end diagnosed from its path as typed", "program end", START_UNIX,
          "watchExit(process, absolutePath(*file), std::move(wine), watch);",
          "watchExit(process, *file, std::move(wine), watch);",
          "a game named relative to the launcher's folder, then a browse: the box names no DLL"),
    Fault("a failed Wine load not diagnosed", "program end", START_UNIX,
          "        end.missingDll = findMissingDll(watch.file, watch.wine);\n", "",
          "a game that misses a DLL gets the generic line, not the DLL's name"),
    Fault("the suggested command's quotes not spelt out", "failure messages", MESSAGES,
          """    path.replace(QLatin1Char('\\''), QLatin1String("'\\\\''"));\n""", "",
          "a game folder with a quote in its name: the command pasted into a terminal fails"),
    Fault("no limit on the number of sections", "PE reader", PE_READER,
          "*sectionCount > mostSections", "*sectionCount > 65535",
          "none",
          unseen="a section table longer than the file ends at its first header past the end, "
                 "as the reader checks every header; the limit only spares reading, at most, "
                 "65535 headers of zeros that a file of that size could hold"),

    # The fixed frame, install-deps, and the About page's actions.
    Fault("the resize function kept", "fixed frame", "platform/form/fixedframe_xcb.cpp",
          "hints[1] = functionMove | functionClose;", "hints[1] |= functionMove | functionClose;",
          "icewm offers to resize the fixed window"),
    Fault("the resize handles kept", "fixed frame", "platform/form/fixedframe_xcb.cpp",
          "        hints[2] &= ~decorationResizeHandles;\n", "",
          "the window shows handles that resize nothing"),
    Fault("install-deps says it waits every time", "install-deps", "scripts/install-deps",
          "            told=yes\n", "",
          "a line every two seconds while unattended-upgrades runs"),
    Fault("install-deps lets apt wait by itself", "install-deps", "scripts/install-deps",
          "apt-get -o DPkg::Lock::Timeout=0 ", "apt-get ",
          "where apt is set to wait for dpkg's lock, make run sits silent for as long as it says"),
    Fault("install-deps waits past its time", "install-deps", "scripts/install-deps",
          'if [ "$(date +%s)" -ge "$deadline" ]; then',
          'if [ "$(date +%s)" -ge "$((deadline + lock_timeout * 10))" ]; then',
          "make test waits ten times as long as it says before it gives up"),
    Fault("a caption's relation to its field turned round", "accessibility", LABEL_ACCESSIBLE,
          "{ QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled }",
          "{ QAccessible::queryAccessibleInterface(buddy), QAccessible::Label }",
          "a screen reader on a caption finds no field it stands for"),
    Fault("a screen reader's press handled inside its call", "About page", LABEL_ACCESSIBLE,
          "QMetaObject::invokeMethod(label(), &Label::activate, Qt::QueuedConnection);",
          "label()->activate();",
          "the screen reader waits on its call while the question's box is open"),
    Fault("Shift+F10 opens no menu", "About page", FORM,
          "event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier",
          "false && event->modifiers() == Qt::ShiftModifier",
          "outside Windows, Shift+F10 does not reach the About page's actions"),
    Fault("labels without an action in the menu", "About page", LABEL,
          "        if (label->activation() == Activation::None)\n            continue;\n", "",
          "the window's menu holds empty items for the credits and the headings"),

    # Downloads built to the same bytes.
    Fault("build folders left in the objects", REPRODUCIBLE, "CMakeLists.txt",
          '''    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")''', "",
          "a build with debug sections names the folders it was built in",
          unseen="the downloads are optimised and stripped, and none of their code takes "
          "__FILE__: built without the map in two folders, the package's program has the same "
          "build ID; the map keeps the folders out of the debug sections of a build that has "
          "them, which is not shipped"),
    Fault("the window's description dated by its checkout", REPRODUCIBLE, SOURCE_VERSION,
          '''set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SKELDRUM_SOURCE_DATE_EPOCH}")''', "",
          "rcc writes the time the sources were checked out into the program"),
    Fault("installed folders left to the umask", "installation", "CMakeLists.txt",
          "set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS", "set(UNUSED_PERMISSIONS",
          "an installation from source under umask 002 leaves folders that anyone in the group "
          "may write, the program's among them"),
    Fault("the package dated when it is made", REPRODUCIBLE, "packaging/CMakeLists.txt",
          "set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-dates.cmake)", "",
          "every file of the package carries the time it was built"),
    Fault("the package made under any umask", REPRODUCIBLE, "Makefile",
          "cd build-package && umask 022 && cpack -G DEB", "cd build-package && cpack -G DEB",
          "the package's members carry the modes of whoever built it"),
    Fault("the program's link dated", REPRODUCIBLE, "CMakeLists.txt",
          "    add_link_options(LINKER:--no-insert-timestamp)\n", "",
          "skeldrum.exe carries the time of its link", preset="windows"),
    Fault("the tools of the download left undated", REPRODUCIBLE,
          "packaging/windows/package.cmake",
          "set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})", "",
          "strip dates the program's headers when the download is made by hand", preset="windows"),
    Fault("the zip with owners and local times", REPRODUCIBLE,
          "packaging/windows/package.cmake",
          "${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP_PROGRAM} -X -D -q -9",
          "${ZIP_PROGRAM} -D -q -9",
          "the zip differs with the time zone and the user who made it", preset="windows"),

    # The Windows program: DLLs from System32 only.
    Fault("no DLL loaded from System32 up front", "DLL search", "app/dllsearch_win.cpp",
          "    for (const wchar_t *dll : loadedByName)\n        loadFromSystem32(system32, dll);\n",
          "",
          "under Wine, a DLL planted beside the program is loaded by the system's own code",
          preset="windows"),
    Fault("comdlg32 imported at once", "DLL search", "app/CMakeLists.txt",
          "skeldrum_delay_load(skeldrum authz comdlg32 d3d11",
          "skeldrum_delay_load(skeldrum authz d3d11",
          "under Wine, the common controls come before the program runs and load a planted "
          "uxtheme.dll", preset="windows"),

    # The Windows program start.
    Fault("Windows: the program left unquoted", "program start",
          "platform/programstart/programstart_win.cpp",
          "widen(joinCommandLine(program, parameters), commandLine)",
          "widen(program + ' ' + parameters, commandLine)",
          "a game in a folder with a space does not start, or another program does",
          preset="windows"),
    Fault("Windows: a shared access key chooses nothing", "radio button", RADIO,
          "        || reason == Qt::ShortcutFocusReason;", ";",
          "under Windows, Alt+R on the Game type page starts a battle, not the race it shows",
          preset="windows"),
]
