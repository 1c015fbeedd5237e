# SPDX-License-Identifier: MIT
# What the tests of the real program on an X server share: a desktop of their own (a window
# manager, and an accessibility bus where a test reads the program as a screen reader does), the
# program's processes and windows, and the pointer and keys driven through the X server (XTEST,
# as a mouse and a keyboard drive them). Each test is a scenario of a unittest case, reported by
# name as it passes or fails.
#
# The run gives the X server (DISPLAY, x-server) and, for the accessibility bus, a session bus
# (dbus-run-session); the program comes in SKELDRUM_PROGRAM, its version in SKELDRUM_VERSION.
import os
import re
import signal
import subprocess
import tempfile
import time
import unittest

# The caption of the launcher's window and of its boxes.
CAPTION = "Skeldrum v" + os.environ.get("SKELDRUM_VERSION", "")

# What the scenarios click, by accessible role (a pyatspi ROLE_ without its prefix) and name, or
# a test of the name, as a screen reader finds it: never by where it lies in the window.
PATHS_TAB = ("PAGE_TAB", "Paths")
ABOUT_HEADING = ("LABEL", "About")
HOW_TO_TEXT = ("LABEL", lambda name: name.startswith("How to use:"))
PROGRAM_FIELD = ("TEXT", "Jazz2 exe file")
LEVEL_FIELD = ("TEXT", "Level file")
LEVEL_BROWSE_BUTTON = ("PUSH_BUTTON", "Browse for Jazz2 level file")
CLOSE_BUTTON = ("PUSH_BUTTON", "Close")
RUN_BUTTON = ("PUSH_BUTTON", "Run Jazz2")
GAME_TYPE_TAB = ("PAGE_TAB", "Game type")
RACE_CHOICE = ("RADIO_BUTTON", "Race")
COOP_CHOICE = ("RADIO_BUTTON", "Coop")


def run(*arguments, check=True):
    """Runs a program and returns what it printed; fails the test if it fails, when check."""
    done = subprocess.run([*map(str, arguments)], capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, arguments))} failed with status "
                             f"{done.returncode}: {done.stderr.strip()}")
    return done.stdout


def xdotool(*arguments):
    """Runs xdotool with the arguments given, and returns what it printed."""
    return run("xdotool", *arguments)


def key(*keys):
    xdotool("key", *keys)


def click(window, x, y, count=1):
    """Clicks at x,y of the window (a double click with count 2, at a hand's pace)."""
    xdotool("mousemove", "--window", window, x, y, "click", "--repeat", count, "--delay", 80, 1)


def click_at(point, count=1):
    """Clicks at a point of the screen (a double click with count 2, at a hand's pace)."""
    xdotool("mousemove", *point, "click", "--repeat", count, "--delay", 80, 1)


def wait_until(condition, what, seconds=10.0):
    """Returns the first true result of condition(), polled; fails the test with what if none
    comes within the time given."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {seconds:g} s")
        time.sleep(0.1)


def active_window():
    """The window that the window manager calls active."""
    return run("xdotool", "getactivewindow", check=False).strip()


def focused_window():
    """The window that has the X server's keyboard focus: the one keys typed now go to."""
    return run("xdotool", "getwindowfocus", check=False).strip()


def has_keyboard(window):
    """Whether the window is active and keys typed now go to it. The window manager names a
    window active as it asks it to take the focus; a Wine window takes it a moment later, and
    keys typed in between reach the window that had it (openbox's own, after a window closed)."""
    return active_window() == window and focused_window() == window


def activate(window):
    """Makes the window the active one, as a click on it would, and waits until the window
    manager says it is and the window has the keyboard; keys typed then go to it."""
    def became_active():
        if active_window() != window:
            run("xdotool", "windowactivate", window, check=False)
        return has_keyboard(window)
    wait_until(became_active, f"window {window} becoming active and taking the keyboard")


def search_windows(*match):
    """The visible windows that match (xdotool search's options), in the order X lists them."""
    return run("xdotool", "search", "--all", "--onlyvisible", *match, check=False).split()


def window_name(window):
    return run("xdotool", "getwindowname", window, check=False).strip()


def atoms(window, name):
    """The atoms of a window's property, by name: ["_NET_WM_ACTION_MOVE", ...]."""
    value = run("xprop", "-id", window, name, check=False).partition("=")[2]
    return [atom.strip() for atom in value.split(",") if atom.strip()]


def cardinals(window, name):
    """The numbers of a window's property of 32-bit values."""
    value = run("xprop", "-id", window, name, check=False).partition("=")[2]
    return [int(number, 0) for number in value.split(",") if number.strip()]


def window_manager_name():
    """The name of the window manager that runs, as it calls itself."""
    named = re.search(r"window id # (0x[0-9a-f]+)",
                      run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
    if not named:
        return None
    found = re.search(r'= "(.*)"', run("xprop", "-id", named.group(1), "_NET_WM_NAME",
                                       check=False))
    return found.group(1) if found else None


def is_viewable(window):
    return "IsViewable" in run("xwininfo", "-id", window, check=False)


def geometry(window):
    """The window's client area on the screen: x, y, width, height."""
    fields = dict(line.strip().split(":", 1) for line in
                  run("xwininfo", "-id", window).splitlines() if ":" in line)
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def screen_size():
    fields = dict(line.strip().split(":", 1) for line in
                  run("xwininfo", "-root").splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def offcentre(window):
    """How far the middle of the window's client area is from the screen's, in half pixels."""
    x, y, width, height = geometry(window)
    screen_width, screen_height = screen_size()
    return 2 * x + width - screen_width, 2 * y + height - screen_height


def start_background(add_cleanup, arguments, ready, what, **options):
    """Starts a helper, and waits until ready() says it is up; it is ended by a cleanup given
    to add_cleanup (a test case's addClassCleanup, say)."""
    # Its output together, in a file that never fills as a pipe would: openbox says why it
    # cannot start on standard output.
    log = tempfile.TemporaryFile("w+")
    add_cleanup(log.close)
    process = subprocess.Popen(arguments, stdout=log, stderr=subprocess.STDOUT, text=True,
                               **options)
    add_cleanup(end_process, process)
    try:
        wait_until(lambda: ready() or process.poll() is not None, what)
        # One that ended may have found another in its place: the accessibility bus, which the
        # readiness check itself has D-Bus start, leaves the launcher started here no name.
        if not ready():
            wait_until(ready, what, 5)
    except AssertionError:
        log.seek(0)
        status = "runs" if process.poll() is None else f"ended with status {process.returncode}"
        raise AssertionError(f"{what} never happened; it {status}: {log.read().strip()}") from None
    return process


def end_process(process):
    """Ends a process of the test, if it still runs, and collects its exit."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


session_started = False


def start_session():
    """Makes the session's own folder of sockets and such, once for the run, as a desktop
    session has one: the accessibility bus keeps its socket there for as long as it runs."""
    global session_started
    if session_started:
        return
    session_started = True
    runtime = tempfile.TemporaryDirectory()
    unittest.addModuleCleanup(runtime.cleanup)
    os.chmod(runtime.name, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime.name


accessibility_bus = None


def start_accessibility_bus():
    """Starts the accessibility bus, once for the run: the scenarios' own connection to it is
    made once, at their first look, and would not find a bus started after it."""
    global accessibility_bus
    if accessibility_bus:
        return
    # Qt joins the accessibility bus only when it is there as the program starts.
    accessibility_bus = start_background(
        unittest.addModuleCleanup, ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
        lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               capture_output=True).returncode == 0,
        "the accessibility bus answering")


class DesktopTest(unittest.TestCase):
    """A scenario on the run's X server, under a window manager (started for its test case
    where the run has none), and on an accessibility bus of the case's own, through which it
    finds what it clicks, by role and name, as a screen reader finds it (run under
    dbus-run-session, for a session bus of its own)."""

    accessibility = True
    # The window manager started for the case where the run has none.
    window_manager = "openbox"

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ.get("SKELDRUM_PROGRAM")
        start_session()
        wait_until(lambda: run("xprop", "-root", check=False), "the X server answering")

        def managed():
            # The window a window manager names on the root window, still there: the name
            # outlives a window manager that has ended.
            named = re.search(r"window id # (0x[0-9a-f]+)", run(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
            return bool(named and run("xwininfo", "-id", named.group(1), check=False))
        # The run's own window manager, where it has one (tests/harness/x-session). On a
        # loaded machine openbox has been seen to find no display once, just after the test's
        # own probes did: it is given a second try, and the reasons of both are told.
        if not managed():
            try:
                start_background(cls.addClassCleanup, [cls.window_manager], managed,
                                 "the window manager starting")
            except AssertionError as first:
                time.sleep(1)
                try:
                    start_background(cls.addClassCleanup, [cls.window_manager], managed,
                                     "the window manager starting")
                except AssertionError as second:
                    raise AssertionError(f"{first}; tried again: {second}") from None
        if cls.accessibility:
            start_accessibility_bus()

    def start(self, arguments, environment=None, **options):
        """Starts a program of the scenario, ended with it if it still runs then."""
        env = dict(os.environ, **(environment or {}))
        if self.accessibility:
            # Without a desktop that asks for it, Qt leaves its accessibility off.
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        process = subprocess.Popen(arguments, env=env, **options)
        self.addCleanup(end_process, process)
        return process

    def start_launcher(self, environment=None, **options):
        """Starts the launcher and waits for its window; returns the process and the window.
        The scenario's launcher is the last one started."""
        launcher = self.start([self.program], environment, **options)
        window = self.wait_for_windows(launcher, 1)[0]
        self.launcher_process = launcher
        return launcher, window

    def control(self, role, name):
        """The launcher's control of the role (PATHS_TAB and the others above) with that
        accessible name, or whose name name() accepts, as it shows on the screen now."""
        import accessibility
        return accessibility.showing(accessibility.application(self.launcher_process),
                                     accessibility.role(role), name)

    def click_control(self, role, name, count=1):
        """Clicks in the middle of the launcher's control (a double click with count 2)."""
        import accessibility
        click_at(accessibility.centre(self.control(role, name)), count)

    def windows_of(self, process):
        """The process's visible windows: its main window, and a box or dialog while one is
        open."""
        return search_windows("--pid", process.pid, "--classname", "^skeldrum$")

    # How long a program may take to show a window; Wine takes longer than a native program.
    window_wait = 10

    def wait_for_windows(self, process, count, what=None):
        """Waits until the process shows count windows, and returns them."""
        found = []

        def shows_them():
            found[:] = self.windows_of(process)
            return len(found) == count
        try:
            wait_until(shows_them, what or f"the launcher showing {count} windows",
                       self.window_wait)
        except AssertionError as error:
            raise AssertionError(f"{error}; it shows {len(found)}") from None
        return found

    def box_of(self, process, window, what):
        """The one box that the process shows besides its window."""
        others = [w for w in self.wait_for_windows(process, 2, what) if w != window]
        self.assertEqual(len(others), 1, what)
        return others[0]

    def assertNoBoxFollows(self, process, what):
        """Fails unless the process shows no more than its main window a second later."""
        time.sleep(1)
        self.assertEqual(len(self.windows_of(process)), 1, f"{what}: a box is open")

    def assertGamesStarted(self, reports, count, what, seconds=10):
        """Waits for the games expected to report into the folder (a start is slow on a loaded
        machine), then a second more for any that should not come, and fails unless exactly
        that many started; returns the paths of their reports."""
        def games():
            return sorted(os.path.join(reports, name) for name in os.listdir(reports)
                          if name.endswith(".report"))
        try:
            wait_until(lambda: len(games()) >= count, what, seconds)
        except AssertionError:
            pass
        time.sleep(1)
        started = games()
        self.assertEqual(len(started), count, f"{what}: games started")
        return started

    def game_report(self, reports, what, seconds=10):
        """What the one game started says in its report (the stand-in games' own form: a fact a
        line, a name and its value, the texts in hexadecimal): each fact by name, its arguments
        as a list in "arg", and the report's own path in "report"."""
        report = self.assertGamesStarted(reports, 1, what, seconds)[0]
        facts = {"arg": [], "report": report}
        with open(report) as lines:
            for line in lines:
                name, _, value = line.rstrip("\n").partition(" ")
                if name in ("cmdline", "arg", "cwd", "module", "marker"):
                    value = bytes.fromhex(value).decode()
                if name == "arg":
                    facts["arg"].append(value)
                else:
                    facts[name] = value
        return facts

    def assertCentred(self, window, what):
        """Fails unless the window's client area stands in the middle of the screen, to the
        pixel, within two seconds (the window manager places a window as it maps it)."""
        try:
            wait_until(lambda: all(abs(d) <= 1 for d in offcentre(window)), what, 2)
        except AssertionError:
            self.fail(f"{what} at {geometry(window)} is not in the middle of the screen")

    def assertEndsCleanly(self, process, what, seconds=10):
        """Waits for a process to end, and fails unless it ended with status 0."""
        try:
            status = process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.fail(f"{what}: it did not end")
        self.assertEqual(status, 0, f"{what}: it ended with status {status}")


def main():
    unittest.main(verbosity=2)
