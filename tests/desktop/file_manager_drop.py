#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Files dragged from a real file manager (pcmanfm, in its detailed list) onto the real window's
# path fields, both found through their accessibility trees, with the pointer moved in steps
# through the X server as a hand moves it and keys held there. The files always stay where they
# are.
#   file_manager_drop.py   (run under x-server and dbus-run-session; SKELDRUM_PROGRAM and
#                          SKELDRUM_VERSION in the environment)
import os
import subprocess
import tempfile
import time

import pyatspi

from accessibility import application, centre, of_role, text_of, walk
from desktop import CAPTION, PATHS_TAB, DesktopTest, activate, main, search_windows, \
    wait_until, xdotool


def drag(rows, field, shift=False):
    """Presses on the first row (the others selected before with Ctrl), moves onto the field in
    steps, and lets go there."""
    xdotool("mousemove", *centre(rows[0]), "click", "1")
    for other in rows[1:]:
        xdotool("mousemove", *centre(other), "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    # Not so soon that the press makes a double-click, which would open the file.
    time.sleep(1)
    start = centre(rows[0])
    xdotool("mousemove", *start, "mousedown", "1")
    if shift:
        xdotool("keydown", "shift")
    end = centre(field)
    steps = 25
    for step in range(1, steps + 1):
        xdotool("mousemove", start[0] + (end[0] - start[0]) * step // steps,
                start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.03)
    time.sleep(0.3)
    xdotool("mouseup", "1")
    if shift:
        xdotool("keyup", "shift")
    time.sleep(1)


class FileManagerDrop(DesktopTest):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        # A home of its own, whose file manager shows folders as a detailed list; a folder of
        # games.
        home = os.path.join(work.name, "home")
        os.makedirs(os.path.join(home, ".config/pcmanfm/default"))
        with open(os.path.join(home, ".config/pcmanfm/default/pcmanfm.conf"), "w") as config:
            config.write("[ui]\nview_mode=list\n")
        self.folder = os.path.join(work.name, "Jazz games")
        os.mkdir(self.folder)
        self.game = os.path.join(self.folder, "jazz2.exe")
        self.level = os.path.join(self.folder, "castle.j2l")
        for path in (self.game, self.level):
            open(path, "w").close()
        # The file manager is GTK 2, whose rows reach AT-SPI through its bridge module.
        manager = self.start(["pcmanfm", "--new-win", self.folder],
                             {"HOME": home, "GTK_MODULES": "gail:atk-bridge"},
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        launcher, launcher_window = self.start_launcher()
        self.manager = application(manager)
        fields = {f.name: f for f in of_role(application(launcher), pyatspi.ROLE_TEXT)}
        self.program_field, self.level_field = fields["Jazz2 exe file"], fields["Level file"]

        # Side by side: the file manager on the left, the launcher to its right.
        files_window = wait_until(lambda: search_windows("--pid", manager.pid, "--name",
                                                         "Jazz games"),
                                  "the file manager's window")[0]
        self.assertEqual(search_windows("--pid", launcher.pid, "--name", CAPTION),
                         [launcher_window])
        xdotool("windowmove", "--sync", files_window, 0, 0)
        xdotool("windowmove", "--sync", launcher_window, 700, 100)
        activate(launcher_window)
        self.click_control(*PATHS_TAB)
        activate(files_window)
        self.launcher_window, self.files_window = launcher_window, files_window

    def row(self, name):
        return wait_until(lambda: next((a for a in walk(self.manager)
                                        if a.getRole() == pyatspi.ROLE_TABLE_CELL
                                        and a.name == name), None),
                          f"the file manager showing a row {name!r}")

    def assertFilesInPlace(self):
        for path in (self.game, self.level):
            self.assertTrue(os.path.exists(path), f"{path} is gone from its folder")

    def test_a_file_dragged_onto_a_field_puts_its_path_there(self):
        drag([self.row("castle.j2l")], self.level_field)
        wait_until(lambda: text_of(self.level_field) == self.level,
                   f"the level field taking the file; it holds {text_of(self.level_field)!r}", 5)
        self.assertFilesInPlace()

    def test_a_drop_is_undone_as_typing_is(self):
        # Typed by hand, then dropped over: Ctrl+Z in the field gives back what was typed.
        activate(self.launcher_window)
        xdotool("mousemove", *centre(self.level_field), "click", "1")
        xdotool("type", "my level.j2l")
        wait_until(lambda: text_of(self.level_field) == "my level.j2l", "the level typed", 5)
        activate(self.files_window)
        drag([self.row("castle.j2l")], self.level_field)
        wait_until(lambda: text_of(self.level_field) == self.level, "the level field taking the "
                   f"file; it holds {text_of(self.level_field)!r}", 5)
        activate(self.launcher_window)
        xdotool("key", "ctrl+z")
        wait_until(lambda: text_of(self.level_field) == "my level.j2l", "Ctrl+Z giving back the "
                   f"typed level; the field holds {text_of(self.level_field)!r}", 5)

    def test_a_file_offered_only_to_be_moved_is_refused(self):
        # Dragged with Shift held, the file manager offers only to move it.
        drag([self.row("jazz2.exe")], self.program_field, shift=True)
        self.assertEqual(text_of(self.program_field), "")
        self.assertFilesInPlace()

    def test_two_files_dragged_at_once_are_refused(self):
        drag([self.row("jazz2.exe"), self.row("castle.j2l")], self.level_field)
        self.assertEqual(text_of(self.level_field), "")
        self.assertFilesInPlace()


if __name__ == "__main__":
    main()
