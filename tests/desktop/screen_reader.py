#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The real launcher with a real screen reader listening to the keyboard (Orca, headless, its
# speech written to its debug log instead of spoken), keys typed through the X server. While a
# screen reader listens, Qt holds each key event back for it and posts a copy later, without the
# system's timestamp.
#   screen_reader.py   (run under x-server and dbus-run-session; SKELDRUM_PROGRAM and
#                      FAKE_GAME in the environment)
import os
import signal
import subprocess
import sys
import tempfile
import time

from desktop import LEVEL_FIELD, PATHS_TAB, PROGRAM_FIELD, DesktopTest, activate, key, \
    main, wait_until, xdotool


def orca_running():
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True).returncode == 0


class ScreenReader(DesktopTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        work = tempfile.TemporaryDirectory()
        cls.addClassCleanup(work.cleanup)
        # Settings of its own, so that no one's preferences change what it does; what it would
        # say goes to its log as SPEECH OUTPUT lines. It writes a log file in blocks, but a
        # terminal line by line: its log is a terminal of script's, which writes each line to
        # the file as it comes.
        cls.log = os.path.join(work.name, "orca.log")
        settings = os.path.join(work.name, "orca")
        os.mkdir(settings)
        reader = subprocess.Popen(
            ["script", "-f", "-q", "-c",
             f"orca -u '{settings}' -d speech -d braille --debug-file /dev/tty", cls.log],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        cls.addClassCleanup(cls.end_reader, reader)
        wait_until(lambda: "Startup complete" in cls.said() or reader.poll() is not None,
                   "the screen reader getting ready", 30)
        if reader.poll() is not None:
            raise AssertionError(f"the screen reader did not start: {cls.said()}")

    @staticmethod
    def end_reader(reader):
        # The screen reader, a child of script's shell, and all it started; gone before the next
        # run asks whether one is running.
        os.killpg(reader.pid, signal.SIGTERM)
        reader.wait()
        wait_until(lambda: not orca_running(), "the screen reader ending", 5)

    @classmethod
    def said(cls):
        """All the screen reader has said so far."""
        try:
            with open(cls.log, errors="replace") as log:
                return "".join(line for line in log if "SPEECH OUTPUT" in line
                               or "Startup complete" in line)
        except FileNotFoundError:
            return ""

    def times_said(self, text):
        """How often the screen reader has said the text in this scenario."""
        return sum(text in line for line in self.said()[self.start_of_scenario:].splitlines()
                   if "SPEECH OUTPUT" in line)

    def wait_until_said(self, text, count=1):
        try:
            wait_until(lambda: self.times_said(text) >= count, f"the screen reader saying {text!r}",
                       30)
        except AssertionError as error:
            # What it said last tells where the keys went.
            raise AssertionError(f"{error}; it said last: "
                                 f"{self.said().splitlines()[-8:]}") from None

    def setUp(self):
        reports = tempfile.TemporaryDirectory()
        self.addCleanup(reports.cleanup)
        self.reports = reports.name
        self.start_of_scenario = len(self.said())
        self.launcher, self.window = self.start_launcher({"FAKE_GAME_REPORT_DIR": self.reports})
        activate(self.window)
        self.wait_until_said("Run Jazz2 push button")

    def test_an_enter_soon_after_the_one_that_opened_a_box_closes_it(self):
        # Run has the focus, the paths are empty: Enter opens the box, read out, and an Enter
        # 0.5 s later closes it.
        key("Return")
        self.wait_for_windows(self.launcher, 2, "Enter on Run")
        self.wait_until_said("Jazz2 exe path is empty.")
        time.sleep(0.5)
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the second Enter")
        self.assertNoBoxFollows(self.launcher, "after Enter closed the box")
        self.assertEqual(self.times_said("Jazz2 exe path is empty."), 1, "times the box was read")

    def asked_by_the_screen_readers_right_click(self):
        """Orca's own right click (KP_Multiply) on what has the focus, the Run button, which
        leaves it to the window: its menu holds the About page's two actions."""
        key("KP_Multiply")
        self.wait_for_windows(self.launcher, 2, "the screen reader's right click opening a menu")

    def test_the_headings_question_from_the_screen_readers_right_click(self):
        self.asked_by_the_screen_readers_right_click()
        key("Down")
        self.wait_until_said("Do you like this small program?")
        key("Return")
        self.wait_until_said("This program made in Hungary.")
        key("Escape")
        self.wait_until_said(":-[")
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the frown answered")

    def test_the_how_to_texts_contact_from_the_screen_readers_right_click(self):
        self.asked_by_the_screen_readers_right_click()
        key("Up")
        self.wait_until_said("Some question?")
        key("Return")
        # The box's first line, after the menu's item of the same words.
        self.wait_until_said("Some question?", 2)
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the contact answered")

    def test_two_runs_by_enter_half_a_second_apart_start_two_games(self):
        # The Paths tab, at the top of the tabs on the left; each field, clicked and typed into.
        # The field tells how to browse from it.
        self.click_control(*PATHS_TAB)
        self.click_control(*PROGRAM_FIELD)
        self.wait_until_said("Press Alt+Down or F4 to browse")
        xdotool("type", os.environ["FAKE_GAME"])
        self.click_control(*LEVEL_FIELD)
        xdotool("type", "castle.j2l")
        key("Return")
        time.sleep(0.5)
        key("Return")

        self.assertGamesStarted(self.reports, 2, "two Runs by Enter", 20)
        self.assertEqual(len(self.windows_of(self.launcher)), 1, "a box opened")


if __name__ == "__main__":
    # Orca runs once for each user: one already running (a developer's own) is left alone, and
    # the test skipped.
    if orca_running():
        print("SKIP: a screen reader of this user is running already")
        sys.exit(77)
    main()
