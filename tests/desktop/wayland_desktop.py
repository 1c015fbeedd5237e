#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The launcher's window on a Wayland desktop, as the compositor is told of it: a headless weston
# of its own, and the requests the program sends it, as libwayland itself writes them out
# (WAYLAND_DEBUG=client). The expected application id is the name of the desktop entry the
# package installs, which is how a Wayland desktop finds the window's entry and its icon
# (xdg-shell's set_app_id); the title is the caption the window manager shows on X11 too.
#   wayland_desktop.py SOURCE_DIR   (SKELDRUM_PROGRAM and SKELDRUM_VERSION in the environment)
import glob
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE_DIR = sys.argv.pop(1) if len(sys.argv) > 1 else "."


class WaylandDesktop(unittest.TestCase):
    def setUp(self):
        self.runtime = tempfile.TemporaryDirectory()
        os.chmod(self.runtime.name, 0o700)
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name,
                                WAYLAND_DISPLAY="wayland-skeldrum-test")
        self.environment.pop("DISPLAY", None)
        self.compositor = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=wayland-skeldrum-test",
             "--idle-time=0"], env=self.environment, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.addCleanup(self.runtime.cleanup)
        self.addCleanup(self.end, self.compositor)
        socket = os.path.join(self.runtime.name, "wayland-skeldrum-test")
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.1)
        else:
            self.fail("weston did not open its socket")

    @staticmethod
    def end(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def requests(self):
        """What the launcher asks of the compositor until its window has a title and an id."""
        environment = dict(self.environment, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        launcher = subprocess.Popen([os.environ["SKELDRUM_PROGRAM"]], env=environment,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.end, launcher)
        said = []
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            line = launcher.stderr.readline()
            if not line:
                break
            said.append(line)
            text = "".join(said)
            if "set_app_id(" in text and "set_title(" in text:
                return text
        self.fail("the window was never given a title and an id:\n" + "".join(said[-20:]))

    def test_window_names_its_desktop_entry_and_caption(self):
        entries = glob.glob(os.path.join(SOURCE_DIR, "packaging", "*.desktop"))
        self.assertEqual(len(entries), 1, entries)
        entry = os.path.basename(entries[0])[: -len(".desktop")]
        text = self.requests()
        self.assertEqual(re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', text), [entry])
        self.assertEqual(re.findall(r'xdg_toplevel@\d+\.set_title\("([^"]*)"\)', text),
                         ["Skeldrum v" + os.environ["SKELDRUM_VERSION"]])


if __name__ == "__main__":
    unittest.main()
