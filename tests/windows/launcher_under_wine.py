#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The Windows download as a player uses it: the zip unpacked, and its skeldrum.exe run under the
# real Wine on the X server, driven through that server with keys and clicks. Every message box
# takes the keyboard by itself; its text is read as a player can copy it: Ctrl+C, through the X
# clipboard.
#   launcher_under_wine.py   (run by CTest on the X server of x-session, with the Wine of the
#                            build tree; SKELDRUM_WINDOWS_ZIP, WINDOW_PROBE, FAKE_WINDOWS_GAME,
#                            OBJDUMP and SKELDRUM_VERSION in the environment)
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from desktop import ABOUT_HEADING, CAPTION, HOW_TO_TEXT, LEVEL_BROWSE_BUTTON, LEVEL_FIELD, \
    PATHS_TAB, PROGRAM_FIELD, DesktopTest, activate, active_window, click, is_viewable, key, \
    main, run, search_windows, wait_until, window_name, xdotool  # noqa: E402


QUESTION = ("Yes No", "This program made in Hungary.", "", "Do you like this small program?")
SMILE = ("OK", ":-]")
FROWN = ("OK", ":-[")
SECRET = ("OK", "A secret message for the future:",
          "4A617A7A5F4A61636B7261626269745F464F5245564552")
HOW_TO = ("OK", "Some question?", "Write for me.", "Sorry for my bad English.")
EMPTY_PROGRAM_PATH = ("OK", "Jazz2 exe path is empty.")

unpacked = None


def setUpModule():
    # Unpacked as Explorer would: one folder, holding everything.
    global unpacked
    work = tempfile.mkdtemp(prefix="download.", dir=os.environ["TMPDIR"])
    unittest.addModuleCleanup(shutil.rmtree, work)
    zip_file = os.environ["SKELDRUM_WINDOWS_ZIP"]
    run("cmake", "-E", "chdir", work, "cmake", "-E", "tar", "xf", zip_file)
    unpacked = os.path.join(work, os.path.basename(zip_file)[:-len(".zip")])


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

    def test_program_file_names_this_version_and_shows_its_icons(self):
        facts = probe("file", windows_path(os.path.join(unpacked, "skeldrum.exe")))
        for fact in ("ProductName Skeldrum", f"ProductVersion {os.environ['SKELDRUM_VERSION']}",
                     "OriginalFilename skeldrum.exe", "icons 16 20 24 32 40 48 64 256"):
            self.assertIn(fact, facts)


class WineDesktopTest(DesktopTest):
    """A scenario with the unpacked launcher run under Wine; its windows, a main window and any
    box, all carry its caption."""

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

    def taken_box(self, what, answered=()):
        """The box open besides the window and those answered, once it has taken the keyboard
        by itself; waited for without a key pressed."""
        def taken():
            boxes = [w for w in self.windows_of(self.launcher)
                     if w != self.window and w not in answered]
            return boxes[0] if len(boxes) == 1 and active_window() == boxes[0] else None
        return wait_until(taken, f"{what}: a box taking the keyboard", 15)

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

    def heading_double_clicked(self):
        activate(self.window)
        click(self.window, *ABOUT_HEADING, count=2)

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
        self.heading_double_clicked()
        for what, expected in (("the heading double-clicked", QUESTION),
                               ("the question answered Yes", SMILE),
                               ("after the smile", SECRET)):
            self.answer(self.assertBox(what, *expected), "Return", what)
        self.assertNoBoxFollows(self.launcher, "after the secret message")

    def test_the_headings_exchange_by_enter_alone(self):
        # Each box answered as soon as it took the keyboard, with no other key between: three
        # boxes in turn, then none.
        self.heading_double_clicked()
        box = self.taken_box("the heading double-clicked")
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
                self.heading_double_clicked()
                self.answer(self.assertBox("the heading", *QUESTION), no, "the question")
                self.answer(self.assertBox(f"answered with {no}", *FROWN), "Return", "frown")
                self.assertNoBoxFollows(self.launcher, "after the frown")

    def test_the_headings_question_closed_by_its_close_box_is_left_at_that(self):
        self.heading_double_clicked()
        # The box's close box, through the window manager.
        self.answer(self.assertBox("the heading", *QUESTION), "alt+F4", "the question")
        self.assertNoBoxFollows(self.launcher, "the question closed by its close box")

    def test_the_how_to_text_clicked_tells_how_to_ask(self):
        activate(self.window)
        click(self.window, *HOW_TO_TEXT)
        self.answer(self.assertBox("the how-to text clicked", *HOW_TO), "Return", "how-to")


def type_hungarian(text):
    """Types text as the Hungarian layout has it: a backslash is AltGr+Q."""
    for index, part in enumerate(text.split("\\")):
        if index:
            xdotool("keydown", "ISO_Level3_Shift", "key", "q", "keyup", "ISO_Level3_Shift")
        if part:
            xdotool("type", part)


class GameStarted(WineDesktopTest):
    """The Paths page filled with keys on a Hungarian keyboard and through Windows' own open
    dialog, and the game that Run starts."""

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
        activate(self.window)
        click(self.window, *PATHS_TAB)
        time.sleep(0.5)

    def fill_field(self, field, text):
        click(self.window, *field)
        type_hungarian(text)
        self.assertField(field, text)

    def assertField(self, field, text):
        """Fails unless the field holds text, as copied from it."""
        click(self.window, *field)
        self.assertEqual(copied("ctrl+a", "ctrl+c"), text, f"the field at {field}")

    def browse_level(self, open_dialog, *answer):
        """Opens the open dialog (a window with no caption), answers it with the keys given,
        and waits until it has closed."""
        open_dialog()
        dialog = wait_until(lambda: (lambda w: w if w and w != self.window and not window_name(w)
                                     else None)(active_window()), "the open dialog opening")
        for keys in answer:
            xdotool(*keys)
        wait_until(lambda: not is_viewable(dialog), "the open dialog closing")
        activate(self.window)

    def reports_of(self, suffix):
        return sorted(os.path.join(self.reports, name) for name in os.listdir(self.reports)
                      if name.endswith(suffix))

    def test_run_starts_the_game_with_exactly_its_arguments_in_the_levels_folder(self):
        self.fill_field(PROGRAM_FIELD, "C:\\Játék mappa\\jazz2.exe")
        self.fill_field(LEVEL_FIELD, "C:\\levels\\typed.j2l")
        # The browse button right of the field: a file name typed into the dialog and confirmed
        # replaces the field's text with its whole path, and moves the launcher into its folder,
        # where the game then starts. The dialog's name field starts with the field's file
        # name, typed over here. A browse cancelled with Escape changes nothing, nor does one
        # opened from the keyboard with Alt+Down in the field.
        level = windows_path(self.levels) + "\\my level.j2l"
        self.browse_level(lambda: click(self.window, *LEVEL_BROWSE_BUTTON),
                          ("key", "ctrl+a"), ("type", "my level.j2l"), ("key", "Return"))
        self.assertField(LEVEL_FIELD, level)
        self.browse_level(lambda: click(self.window, *LEVEL_BROWSE_BUTTON), ("key", "Escape"))
        self.assertField(LEVEL_FIELD, level)

        def alt_down_in_the_field():
            click(self.window, *LEVEL_FIELD)
            key("alt+Down")
        self.browse_level(alt_down_in_the_field, ("key", "Escape"))
        self.assertField(LEVEL_FIELD, level)

        key("Return")
        report = wait_until(lambda: self.reports_of(".report"), "Run starting a game", 15)[0]
        time.sleep(1)
        self.assertEqual(len(self.reports_of(".report")), 1, "games started")
        # The game's words for its arguments, its folder and its file, each in hexadecimal.
        facts = {"arg": []}
        with open(report) as lines:
            for line in lines:
                name, _, value = line.rstrip("\n").partition(" ")
                if name in ("arg", "cwd", "module"):
                    value = bytes.fromhex(value).decode()
                if name == "arg":
                    facts["arg"].append(value)
                else:
                    facts[name] = value
        self.assertEqual(facts["module"], "C:\\Játék mappa\\jazz2.exe")
        self.assertEqual(facts["cwd"], windows_path(self.levels), "the folder it started in")
        self.assertEqual(facts["arg"], ["C:\\Játék mappa\\jazz2.exe", level, "-record",
                                        "-battle", "-easy"])

        # The close box ends the launcher, cleanly; the game, still running, finishes on its own.
        ended = report[:-len(".report")] + ".ended"
        activate(self.window)
        key("alt+F4")
        self.assertEndsCleanly(self.launcher, "the launcher closed by its close box")
        self.assertFalse(os.path.exists(ended), "the game had ended before the launcher")
        wait_until(lambda: os.path.exists(ended), "the game running on and ending by itself")


if __name__ == "__main__":
    main()
