#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The Windows download as a player uses it: the zip unpacked, and its skeldrum.exe run under the
# real Wine on the X server, driven through that server with keys. Every message box
# takes the keyboard by itself; its text is read as a player can copy it: Ctrl+C, through the X
# clipboard.
# DLLs planted beside the program, its installer and its uninstaller, as a web page can save
# one into the Downloads folder, are never loaded.
#   launcher_under_wine.py   (run by CTest on the X server of x-session, with the Wine of the
#                            build tree; SKELDRUM_WINDOWS_ZIP, SKELDRUM_WINDOWS_INSTALLER,
#                            WINDOW_PROBE, FAKE_WINDOWS_GAME, OBJDUMP, PLANTED_DLL_SOURCE, CC
#                            and SKELDRUM_VERSION in the environment)
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import CAPTION, DesktopTest, activate, active_window, focused_window, \
    has_keyboard, is_viewable, key, main, run, search_windows, wait_until, window_name, \
    xdotool


QUESTION = ("Yes No", "This program made in Hungary.", "", "Do you like this small program?")
SMILE = ("OK", ":-]")
FROWN = ("OK", ":-[")
SECRET = ("OK", "A secret message for the future:",
          "4A617A7A5F4A61636B7261626269745F464F5245564552")
HOW_TO = ("OK", "Some question?", "Write for me.", "Sorry for my bad English.")
EMPTY_PROGRAM_PATH = ("OK", "Jazz2 exe path is empty.")
HEADING_ACTION = "Do you like this small program?"
HOW_TO_ACTION = "Some question?"

unpacked = None


def setUpModule():
    # Unpacked as Explorer would: one folder, holding everything.
    global unpacked
    work = tempfile.mkdtemp(prefix="download.", dir=os.environ["TMPDIR"])
    unittest.addModuleCleanup(shutil.rmtree, work)
    zip_file = os.environ["SKELDRUM_WINDOWS_ZIP"]
    run("cmake", "-E", "chdir", work, "cmake", "-E", "tar", "xf", zip_file)
    unpacked = os.path.join(work, os.path.basename(zip_file)[:-len(".zip")])


def source_commit():
    """The commit the sources are of, as git tells it: its short name, marked when the checkout
    has changes."""
    source = os.environ["SKELDRUM_SOURCE_DIR"]
    commit = run("git", "-C", source, "log", "-1", "--format=%h", "--abbrev=7").strip()
    changed = run("git", "-C", source, "status", "--porcelain", "--untracked-files=no").strip()
    return commit + ("+changes" if changed else "")


def windows_path(path):
    return run("winepath", "-w", path).strip()


def probe(*arguments):
    """What Windows itself says, through the probe, as lines of "name value"."""
    return run("wine", os.environ["WINDOW_PROBE"], *arguments).replace("\r", "").splitlines()


def copied(*keys):
    """What the keys given copy to the clipboard; they are pressed again until the program has
    put something there."""
    subprocess.run(["xclip", "-selection", "clipboard"], input="none", text=True, check=True)
    text = "none"
    for _ in range(50):
        key(*keys)
        time.sleep(0.1)
        text = run("xclip", "-o", "-selection", "clipboard", check=False).replace("\r", "")
        if text != "none":
            break
    return text


class Download(unittest.TestCase):
    """The folder a player unpacks, and what Windows reads of its program file."""

    def test_folder_holds_the_program_its_readme_and_licences(self):
        for name in ("skeldrum.exe", "README.txt", "LICENSE.txt", "Qt-NOTICE.txt",
                     "licenses/LGPL-3.0-only.txt", "licenses/GPL-3.0-only.txt"):
            self.assertTrue(os.path.isfile(os.path.join(unpacked, name)), name)

    def test_program_imports_only_dlls_that_windows_has(self):
        # The system's own, as a fresh Wine prefix holds them, or API sets (api-ms-win-*),
        # which the system's loader maps onto its own DLLs.
        system32 = os.path.join(os.environ["WINEPREFIX"], "drive_c/windows/system32")
        present = {name.lower() for name in os.listdir(system32)}
        imports = re.findall(r"^\s*DLL Name: (\S+)", run(
            os.environ["OBJDUMP"], "-p", os.path.join(unpacked, "skeldrum.exe")), re.M)
        self.assertTrue(imports)
        for dll in imports:
            if not dll.lower().startswith("api-ms-win-"):
                self.assertIn(dll.lower(), present, f"skeldrum.exe needs {dll}")

    def test_program_file_asks_windows_for_its_static_imports_from_system32(self):
        # The load configuration's DependentLoadFlags, read from the file as the loader reads
        # it: the image's directory entry, then the field at its offset in a 64-bit image.
        with open(os.path.join(unpacked, "skeldrum.exe"), "rb") as file:
            image = file.read()
        header = struct.unpack_from("<I", image, 0x3c)[0]
        sections, optional_size = struct.unpack_from("<H12xH", image, header + 6)
        optional = header + 24
        self.assertEqual(struct.unpack_from("<H", image, optional)[0], 0x20b, "a 64-bit image")
        rva, size = struct.unpack_from("<II", image, optional + 112 + 10 * 8)
        self.assertGreaterEqual(size, 80, "the load-configuration directory")
        for index in range(sections):
            entry = optional + optional_size + 40 * index
            virtual_size, address, _, raw = struct.unpack_from("<IIII", image, entry + 8)
            if address <= rva < address + virtual_size:
                flags = struct.unpack_from("<H", image, rva - address + raw + 78)[0]
                break
        else:
            self.fail("no section holds the load configuration")
        self.assertEqual(flags, 0x800, "DependentLoadFlags, LOAD_LIBRARY_SEARCH_SYSTEM32")

    def test_program_file_names_this_version_and_shows_its_icons(self):
        facts = probe("file", windows_path(os.path.join(unpacked, "skeldrum.exe")))
        for fact in ("ProductName Skeldrum", "OriginalFilename skeldrum.exe",
                     "icons 16 20 24 32 40 48 64 256"):
            self.assertIn(fact, facts)
        # The version, and the commit of the sources it was built from.
        version = next(f for f in facts if f.startswith("ProductVersion "))
        self.assertEqual(version, f"ProductVersion {os.environ['SKELDRUM_VERSION']} "
                                  f"({source_commit()})")

    def test_readme_names_the_commit_to_check_the_download_against(self):
        with open(os.path.join(unpacked, "README.txt"), encoding="utf-8") as readme:
            text = " ".join(readme.read().split())
        self.assertIn(f"built from commit {source_commit()} of Skeldrum's sources", text)


class WineDesktopTest(DesktopTest):
    """A scenario with the unpacked launcher run under Wine; its windows, a main window and any
    box, all carry its caption.

    Wine 8's UI Automation names the launcher's window, but cannot go from it to its controls
    (UiaNavigate does not return across processes) nor say where anything lies (it has no
    BoundingRectangle), and there is no AT-SPI for a Windows program: nothing can be found here
    by name to be clicked. These scenarios use the keys of a player without a mouse instead; the
    mouse is driven on controls found by name in the scenarios on X."""

    accessibility = False
    window_wait = 30

    def start_launcher(self, environment=None, **options):
        # Started in a folder of levels, as from a shortcut there; the open dialog starts in it.
        work = tempfile.mkdtemp(prefix="launcher.", dir=os.environ["TMPDIR"])
        self.addCleanup(shutil.rmtree, work)
        self.levels = os.path.join(work, "Level folder")
        os.mkdir(self.levels)
        # Qt's and Wine's messages, told only when the window does not come.
        log = open(os.path.join(work, "launcher.log"), "w+")
        self.addCleanup(log.close)
        self.launcher = self.start(["wine", os.path.join(unpacked, "skeldrum.exe")],
                                   environment, cwd=self.levels, stderr=log, **options)
        try:
            self.window = self.wait_for_windows(self.launcher, 1, "the launcher's start")[0]
        except AssertionError as error:
            log.seek(0)
            raise AssertionError(f"{error}; it said: {log.read()}") from None
        return self.launcher, self.window

    def windows_of(self, process):
        return search_windows("--name", f"^{re.escape(CAPTION)}$")

    def choose_about_action(self, which):
        """The action of one of the About page's labels, from the window's context menu, asked
        for with the menu key: the menu holds the heading's action, then the how-to text's.
        (Shift+F10 does the same, but Wine then misses the release of Shift, which the menu
        has taken the keyboard for, and takes the next program's Enter for Shift+Enter.)"""
        activate(self.window)
        key("Menu")
        # Under Wine the menu is a window of the launcher's caption; on a loaded machine it can
        # take more than a moment to come, and keys sent before it reach the window behind.
        self.wait_for_windows(self.launcher, 2, "the window's menu opening")
        time.sleep(0.3)
        key("Down" if which == HEADING_ACTION else "Up")
        key("Return")

    def to_paths_page(self):
        """Shows the Paths page from the start, with the keyboard: Shift+Tab from the Run button
        to the page tabs, as the About page in front has nothing to take the focus, then
        Ctrl+Tab on to the first page; Tab then reaches its first field."""
        activate(self.window)
        key("shift+Tab")
        key("ctrl+Tab")
        time.sleep(0.5)

    def taken_box(self, what, answered=()):
        """The box open besides the window and those answered, once it has taken the keyboard
        by itself; waited for without a key pressed."""
        def taken():
            boxes = [w for w in self.windows_of(self.launcher)
                     if w != self.window and w not in answered]
            return boxes[0] if len(boxes) == 1 and has_keyboard(boxes[0]) else None
        try:
            return wait_until(taken, f"{what}: a box taking the keyboard", 15)
        except AssertionError as error:
            shot = os.path.join(os.environ["TMPDIR"], f"box-{time.time():.0f}.png")
            run("import", "-window", "root", shot, check=False)
            raise AssertionError(f"{error}; windows {self.windows_of(self.launcher)}, main "
                                 f"{self.window}, active {active_window()}, keyboard on "
                                 f"{focused_window()}, screen {shot}") from None

    def assertBox(self, what, buttons, *lines):
        """Fails unless one box is open, takes the keyboard by itself, has the launcher's
        caption, and shows exactly the given buttons (as one line, "Yes No") and lines."""
        box = self.taken_box(what)
        # Qt copies a box as its caption, its text and its buttons, each under a dashed line.
        parts = re.split(r"^-+$\n?", copied("ctrl+c"), flags=re.M)
        self.assertGreaterEqual(len(parts), 4, f"{what}: the box copied {parts}")
        self.assertEqual(parts[1].rstrip("\n"), CAPTION, f"{what}: the caption")
        self.assertEqual(parts[2].rstrip("\n"), "\n".join(lines), f"{what}: the text")
        self.assertEqual(" ".join(parts[3].replace("&", "").split()), buttons,
                         f"{what}: the buttons")
        return box

    def browse_level(self, open_dialog, *answer):
        """Opens the open dialog (a window with no caption), answers it with the keys given,
        and waits until it has closed."""
        open_dialog()

        def dialog():
            active = active_window()
            return active if active and active != self.window and not window_name(active) \
                and has_keyboard(active) else None
        shown = wait_until(dialog, "the open dialog opening")
        for keys in answer:
            xdotool(*keys)
        wait_until(lambda: not is_viewable(shown), "the open dialog closing")
        activate(self.window)

    def answer(self, box, answer, what):
        """Answers the box with a key, and waits until it is gone (another may follow)."""
        key(answer)
        wait_until(lambda: box not in self.windows_of(self.launcher),
                   f"{what}: the box answered with {answer} closing")


class Window(WineDesktopTest):
    """The window as Windows has it, and the boxes of the Run button and the About page."""

    def setUp(self):
        self.start_launcher()
        activate(self.window)

    def heading_asked(self):
        self.choose_about_action(HEADING_ACTION)

    def test_window_has_a_close_box_a_fixed_size_and_stands_in_the_middle(self):
        # Asked of Windows, by the caption that the title, the application's name and the
        # version resource (test_program_file_names_this_version_...) all give.
        facts = probe("window", CAPTION)
        for fact in ("sysmenu 1", "minimizebox 0", "maximizebox 0", "sizable 0",
                     "client 245 290"):
            self.assertIn(fact, facts)
        offcentre = next(f for f in facts if f.startswith("offcentre ")).split()[1:]
        self.assertTrue(all(abs(int(d)) <= 1 for d in offcentre), facts)
        self.assertEqual(window_name(self.window), CAPTION)

    def test_a_quick_second_enter_closes_the_box_that_the_first_opened(self):
        # Pressed as soon as the box has taken the keyboard. The first one's release can reach
        # the window behind the box while the box is on its way, and Qt drops it there: with a
        # filter that watched Qt's key events the second Enter was then taken for a repeat, in
        # about one try of three here, so it is tried six times.
        for attempt in range(1, 7):
            with self.subTest(attempt=attempt):
                activate(self.window)
                key("Return")
                box = self.taken_box(f"Enter at start, try {attempt}")
                self.answer(box, "Return", f"try {attempt}")
                self.assertNoBoxFollows(self.launcher, f"Enter right after the box, try {attempt}")

    def test_enter_at_start_is_run_with_empty_paths_each_time(self):
        # Run has the focus: Enter is Run, with both paths empty; and again once the box is
        # answered. Escape on the window leaves it open.
        for answer in ("Escape", "Return"):
            activate(self.window)
            key("Return")
            box = self.assertBox(f"Enter, then {answer}", *EMPTY_PROGRAM_PATH)
            self.answer(box, answer, "the empty path")
        activate(self.window)
        key("Escape")
        self.assertNoBoxFollows(self.launcher, "Escape on the window")

    def test_the_headings_question_answered_yes_then_the_smile_and_the_secret(self):
        self.heading_asked()
        for what, expected in (("the heading's action", QUESTION),
                               ("the question answered Yes", SMILE),
                               ("after the smile", SECRET)):
            self.answer(self.assertBox(what, *expected), "Return", what)
        self.assertNoBoxFollows(self.launcher, "after the secret message")

    def test_the_headings_exchange_by_enter_alone(self):
        # Each box answered as soon as it took the keyboard, with no other key between: three
        # boxes in turn, then none.
        self.heading_asked()
        box = self.taken_box("the heading's action")
        answered = []
        for what in ("the question answered Yes", "the smile closed"):
            answered.append(box)
            key("Return")
            box = self.taken_box(what, answered)
        self.answer(box, "Return", "the message")
        self.assertNoBoxFollows(self.launcher, "the message closed")

    def test_the_headings_question_answered_no_is_a_frown(self):
        for no in ("alt+n", "Escape"):
            with self.subTest(answer=no):
                self.heading_asked()
                self.answer(self.assertBox("the heading", *QUESTION), no, "the question")
                self.answer(self.assertBox(f"answered with {no}", *FROWN), "Return", "frown")
                self.assertNoBoxFollows(self.launcher, "after the frown")

    def test_the_headings_question_closed_by_its_close_box_is_left_at_that(self):
        self.heading_asked()
        # The box's close box, through the window manager.
        self.answer(self.assertBox("the heading", *QUESTION), "alt+F4", "the question")
        self.assertNoBoxFollows(self.launcher, "the question closed by its close box")

    def test_the_how_to_texts_action_tells_how_to_ask(self):
        self.choose_about_action(HOW_TO_ACTION)
        self.answer(self.assertBox("the how-to text's action", *HOW_TO), "Return", "how-to")


def type_hungarian(text):
    """Types text as the Hungarian layout has it: a backslash is AltGr+Q."""
    for index, part in enumerate(text.split("\\")):
        if index:
            xdotool("keydown", "ISO_Level3_Shift", "key", "q", "keyup", "ISO_Level3_Shift")
        if part:
            xdotool("type", part)


class GameStarted(WineDesktopTest):
    """The window filled in with keys on a Hungarian keyboard and through Windows' own open
    dialog, and the game that Run starts: the command line it reads, as Windows gives it."""

    def setUp(self):
        # A player with a Hungarian keyboard, which has the letters of the game's folder; Wine
        # takes the layout as it starts.
        run("setxkbmap", "hu")
        self.addCleanup(run, "setxkbmap", "us")
        # A game in a folder whose name has a space and letters outside ASCII; without quotes,
        # Windows would start C:\Játék.exe first.
        drive = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        os.makedirs(os.path.join(drive, "Játék mappa"), exist_ok=True)
        shutil.copy(os.environ["FAKE_WINDOWS_GAME"], os.path.join(drive, "Játék mappa/jazz2.exe"))
        shutil.copy(os.environ["FAKE_WINDOWS_GAME"], os.path.join(drive, "Játék.exe"))
        reports = tempfile.mkdtemp(prefix="reports.", dir=os.environ["TMPDIR"])
        self.addCleanup(shutil.rmtree, reports)
        self.reports = reports
        self.start_launcher({"FAKE_GAME_REPORT_DIR": windows_path(reports),
                             "FAKE_GAME_STAY_MS": "3000"})
        self.to_paths_page()

    def type_into_field(self, text):
        """Types text into the field that has the focus, and checks that it holds it."""
        type_hungarian(text)
        self.assertField(text)

    def assertField(self, text):
        """Fails unless the field that has the focus holds text, as copied from it."""
        self.assertEqual(copied("ctrl+a", "ctrl+c"), text, "the field")

    def game_started(self):
        """What the one game that Run started says: its command line, its arguments, its folder
        and its file; and the report's path."""
        return self.game_report(self.reports, "Run starting a game", 15)

    def test_run_starts_the_game_with_exactly_its_arguments_in_the_levels_folder(self):
        key("Tab")
        self.type_into_field("C:\\Játék mappa\\jazz2.exe")
        key("Tab")
        self.type_into_field("C:\\levels\\typed.j2l")
        # Windows' open dialog, from the keyboard (Alt+Down in the field): a file name typed into
        # it and confirmed replaces the field's text with its whole path, and moves the launcher
        # into its folder, where the game then starts. The dialog's name field starts with the
        # field's file name, typed over here. A browse cancelled with Escape changes nothing,
        # nor does one opened with F4.
        level = windows_path(self.levels) + "\\my level.j2l"
        self.browse_level(lambda: key("alt+Down"),
                          ("key", "ctrl+a"), ("type", "my level.j2l"), ("key", "Return"))
        self.assertField(level)
        self.browse_level(lambda: key("alt+Down"), ("key", "Escape"))
        self.assertField(level)
        self.browse_level(lambda: key("F4"), ("key", "Escape"))
        self.assertField(level)

        key("Return")
        game = self.game_started()
        # The whole command line, as Windows hands it to the game: the program quoted for its
        # space, the level quoted for its own, and each option followed by a space.
        self.assertEqual(game["cmdline"], f'"C:\\Játék mappa\\jazz2.exe" "{level}" '
                                          '-record -battle -easy ')
        self.assertEqual(game["module"], "C:\\Játék mappa\\jazz2.exe")
        self.assertEqual(game["cwd"], windows_path(self.levels), "the folder it started in")
        self.assertEqual(game["arg"], ["C:\\Játék mappa\\jazz2.exe", level, "-record",
                                       "-battle", "-easy"])

        # The close box ends the launcher, cleanly; the game, still running, finishes on its own.
        ended = game["report"][:-len(".report")] + ".ended"
        activate(self.window)
        key("alt+F4")
        self.assertEndsCleanly(self.launcher, "the launcher closed by its close box")
        self.assertFalse(os.path.exists(ended), "the game had ended before the launcher")
        wait_until(lambda: os.path.exists(ended), "the game running on and ending by itself")

    def choose_by_keys(self, *pages):
        """Each page's access keys, the page reached with Ctrl+Tab from the one before."""
        for page_keys in pages:
            key("ctrl+Tab")
            for access_key in page_keys:
                # Wine drops an access key that follows the page's change, or the one before,
                # too closely.
                time.sleep(0.3)
                key(access_key)

    def test_a_level_with_quotes_and_hungarian_letters_reaches_the_game_whole(self):
        key("Tab")
        self.type_into_field("C:\\Játék mappa\\jazz2.exe")
        key("Tab")
        level = 'C:\\pályák\\"legjobb" tükör.j2l'
        self.type_into_field(level)
        # Race shares its R with Run: the key brings the focus to Race, which it chooses.
        self.choose_by_keys(["alt+l"], ["alt+r"], ["alt+h"])
        key("Return")
        game = self.game_started()
        # The quotes escaped, and the backslash before one doubled, as the C runtime reads them
        # back.
        self.assertEqual(game["cmdline"], '"C:\\Játék mappa\\jazz2.exe" '
                                          '"C:\\pályák\\\\\\"legjobb\\" tükör.j2l" '
                                          '-record -lori -race -hard ')
        self.assertEqual(game["arg"], ["C:\\Játék mappa\\jazz2.exe", level, "-record",
                                       "-lori", "-race", "-hard"])

    def test_coops_shared_access_key_passes_close_unpressed_and_chooses_coop(self):
        key("Tab")
        self.type_into_field("C:\\Játék mappa\\jazz2.exe")
        key("Tab")
        self.type_into_field("együtt.j2l")
        # Coop shares its C with Close: the keys move the focus Coop, Close, Coop, and press
        # neither; Enter then starts the game with Coop, and the launcher stays.
        self.choose_by_keys([], ["alt+c"] * 3)
        key("Return")
        game = self.game_started()
        self.assertEqual(game["arg"][2:], ["-record", "-coop", "-easy"])
        self.assertEqual(len(self.windows_of(self.launcher)), 1, "the launcher's windows")


# The DLLs that Windows 10 always loads from System32, whatever lies beside a program: the
# KnownDLLs of its registry (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs),
# and ntdll.dll, which every process has before anything is loaded.
KNOWN_DLLS = {f"{name}.dll" for name in (
    "advapi32", "clbcatq", "combase", "comdlg32", "coml2", "difxapi", "gdi32", "gdiplus",
    "imagehlp", "imm32", "kernel32", "msctf", "msvcrt", "normaliz", "nsi", "ntdll", "ole32",
    "oleaut32", "psapi", "rpcrt4", "sechost", "setupapi", "shcore", "shell32", "shlwapi",
    "user32", "wldap32", "ws2_32")}
# What NSIS 3.08's installers and uninstallers load by name as they start (its exehead's list,
# which it loads from System32 itself), the rich edit control of the licence page, and
# version.dll, which a planted copy of was seen loaded by an installer under Wine.
NSIS_RUN_TIME_DLLS = {f"{name}.dll" for name in (
    "uxtheme", "userenv", "setupapi", "apphelp", "propsys", "dwmapi", "cryptbase", "oleacc",
    "clbcatq", "ntmarta", "riched32", "riched20", "version")}


# What the system's own code loads by name once the program runs, as WINEDEBUG=+loaddll shows
# it under Wine: the theme library for the first window, and what the common controls, the sound
# library and the print spooler load in turn.
SYSTEM_LOADS_BY_NAME = {"uxtheme.dll", "msimg32.dll", "msacm32.dll", "compstui.dll"}


def wine_known_dependencies():
    """The DLLs that Wine's own KnownDLLs import or delay-load, and those that these import in
    turn. Windows takes a KnownDLL's dependencies from System32 too, but Wine looks for them as
    for any other DLL: given Windows' order, a planted one would be loaded through Wine's user32
    (version.dll) or comdlg32 (comctl32.dll, then uxtheme.dll), where Windows never would."""
    for folder in ("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", "/usr/lib/wine/x86_64-windows",
                   "/usr/lib64/wine/x86_64-windows"):
        if os.path.isdir(folder):
            break
    else:
        raise AssertionError("no folder of Wine's own 64-bit DLLs")
    dependencies = set()
    waiting = set(KNOWN_DLLS)
    while waiting:
        path = os.path.join(folder, waiting.pop())
        if not os.path.isfile(path):
            continue
        imported = {found.lower() for found in re.findall(
            r"DLL Name: (\S+)", run(os.environ["OBJDUMP"], "-p", path))}
        # Wine's builtins name each DLL they delay-load in a symbol of their own.
        with open(path, "rb") as file:
            imported |= {found.decode().lower() + ".dll" for found in re.findall(
                rb"__wine_import_([A-Za-z0-9_]+)_name", file.read())}
        waiting |= imported - dependencies - KNOWN_DLLS
        dependencies |= imported
    return dependencies - KNOWN_DLLS


def dlls_to_plant(path, also=()):
    """The DLLs a Windows program could be made to load from its folder, each with the functions
    it imports from it: those of its import table, and every other DLL it names (a delay-loaded
    one, or one it loads at run time), but for the KnownDLLs and the API sets, which only the
    system provides."""
    imports = {}
    listing = run(os.environ["OBJDUMP"], "-p", path)
    table = listing[listing.find("The Import Tables"):]
    table = table[:table.find("\nThe ", 1)] if "\nThe " in table[1:] else table
    current = None
    for line in table.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        function = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if named:
            current = imports.setdefault(named.group(1).lower(), set())
        elif function and current is not None:
            current.add(function.group(1))
    with open(path, "rb") as file:
        data = file.read()
    texts = [data.decode("latin-1"), data.decode("utf-16-le", "ignore"),
             data[1:].decode("utf-16-le", "ignore")]
    for text in texts:
        for name in re.findall(r"[A-Za-z0-9_.-]+\.dll\b", text, re.I):
            imports.setdefault(name.lower(), set())
    for name in also:
        imports.setdefault(name, set())
    return {name: functions for name, functions in imports.items()
            if name not in KNOWN_DLLS and not re.match(r"(api|ext)-ms-", name)
            and name != os.path.basename(path).lower()}


class PlantedDlls(WineDesktopTest):
    """The download run as a player runs it from Downloads, with a DLL planted beside it for
    every DLL it could load by name. Wine prefers its own DLLs, where Windows looks in the
    program's folder first: each planted name is given Windows' order, native first
    (WINEDLLOVERRIDES=name=n,b)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.wine_known_dependencies = wine_known_dependencies()

    def setUp(self):
        # A folder of the user's Downloads, as a browser saves there.
        profile = run("winepath", "-u", run("wine", "cmd", "/c", "echo", "%USERPROFILE%").strip())
        os.makedirs(os.path.join(profile.strip(), "Downloads"), exist_ok=True)
        self.downloads = tempfile.mkdtemp(dir=os.path.join(profile.strip(), "Downloads"))
        self.addCleanup(shutil.rmtree, self.downloads)
        self.markers = os.path.join(self.downloads, "markers")
        os.mkdir(self.markers)
        self.planted_object = os.path.join(self.downloads, "planted.o")
        run(os.environ["CC"], "-c", "-O2", "-o", self.planted_object,
            os.environ["PLANTED_DLL_SOURCE"])

    def plant(self, folder, dlls, wines_order):
        """Plants the DLLs in the folder; the environment that gives them Windows' order, all
        but those in wines_order."""
        self.assertTrue(dlls)
        for name, functions in dlls.items():
            definition = os.path.join(self.downloads, name + ".def")
            with open(definition, "w") as lines:
                lines.write(f"LIBRARY \"{name}\"\nEXPORTS\n")
                lines.writelines(f"    {function}=planted_stub\n" for function in functions)
            run(os.environ["CC"], "-shared", "-o", os.path.join(folder, name),
                self.planted_object, definition)
        ordered = [name for name in dlls if name not in wines_order]
        stems = ",".join(name[:-len(".dll")] for name in ordered)
        return {"WINEDLLOVERRIDES": os.environ.get("WINEDLLOVERRIDES", "") + f";{stems}=n,b",
                "PLANTED_DLL_MARKERS": windows_path(self.markers)}

    def assertNoneLoaded(self, what):
        self.assertEqual(sorted(os.listdir(self.markers)), [], f"{what} loaded planted DLLs")

    def test_the_program_loads_none_and_works_as_usual(self):
        program = os.path.join(self.downloads, "skeldrum")
        shutil.copytree(unpacked, program)
        # Every one in Windows' order but version.dll, which Wine's own user32 loads before any
        # code of the program runs, from the program's folder first when told so; what Windows
        # does there only Windows can show. The program loads the others from System32 itself,
        # before the system's own code can ask for them by name (uxtheme.dll, at the first
        # window).
        environment = self.plant(program, dlls_to_plant(os.path.join(program, "skeldrum.exe"),
                                                        SYSTEM_LOADS_BY_NAME),
                                 {"version.dll"})
        # Started from Explorer, in its own folder.
        self.launcher = self.start(["wine", os.path.join(program, "skeldrum.exe")], environment,
                                   cwd=program, stderr=subprocess.DEVNULL)
        self.window = self.wait_for_windows(self.launcher, 1, "the launcher's start")[0]
        # What the window does calls into the DLLs it loads as it needs them: the About page's
        # boxes, the Paths page and its open dialog.
        self.choose_about_action(HEADING_ACTION)
        self.answer(self.assertBox("the heading's action", *QUESTION), "Escape", "it")
        self.answer(self.assertBox("the question answered No", *FROWN), "Return", "the frown")
        self.to_paths_page()
        key("Tab")
        key("Tab")
        self.browse_level(lambda: key("alt+Down"), ("key", "Escape"))
        key("alt+F4")
        self.assertEndsCleanly(self.launcher, "the launcher closed by its close box")
        self.assertNoneLoaded("the program")

    def test_the_installer_and_its_uninstaller_load_none_and_work_as_usual(self):
        installer = os.path.join(self.downloads, "skeldrum-setup.exe")
        shutil.copy(os.environ["SKELDRUM_WINDOWS_INSTALLER"], installer)
        # Planted all the same, a DLL that Wine's own KnownDLLs load is left in Wine's order: on
        # Windows such a DLL is never loaded from beside a program.
        environment = self.plant(self.downloads, dlls_to_plant(installer, NSIS_RUN_TIME_DLLS),
                                 self.wine_known_dependencies)
        target = os.path.join(self.downloads, "installed")
        installing = self.start(["wine", installer, "/S", "/D=" + windows_path(target)],
                                environment, cwd=self.downloads)
        # Unpacking takes a while under Wine on a loaded machine.
        self.assertEndsCleanly(installing, "the installer", 60)
        self.assertTrue(os.path.isfile(os.path.join(target, "skeldrum.exe")), "nothing installed")
        self.assertNoneLoaded("the installer")

        uninstaller = os.path.join(target, "uninstall.exe")
        planted = dlls_to_plant(uninstaller, NSIS_RUN_TIME_DLLS)
        environment = self.plant(target, planted, self.wine_known_dependencies)
        uninstalling = self.start(["wine", uninstaller, "/S"], environment, cwd=target)
        self.assertEndsCleanly(uninstalling, "the uninstaller", 60)
        # It runs on from a copy of its own, until nothing but the planted DLLs is left.
        wait_until(lambda: set(os.listdir(target)) <= set(planted),
                   "the uninstaller removing what was installed")
        self.assertNoneLoaded("the uninstaller")


if __name__ == "__main__":
    main()
