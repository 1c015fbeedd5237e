#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The real launcher on an X server under a window manager, driven with the pointer and keys
# through the server: its windows and boxes, how it ends, the descriptors it starts with, Enter
# tapped and held as a player's keyboard sends it, and access keys typed on a German keyboard.
#   launcher_on_desktop.py   (run under x-server and dbus-run-session; SKELDRUM_PROGRAM,
#                            SKELDRUM_VERSION and FAKE_GAME in the environment)
import os
import tempfile
import time

from desktop import ABOUT_HEADING, CAPTION, CLOSE_BUTTON, COOP_CHOICE, GAME_TYPE_TAB, \
    LEVEL_FIELD, PATHS_TAB, PROGRAM_FIELD, RACE_CHOICE, RUN_BUTTON, DesktopTest, activate, atoms, \
    cardinals, key, main, run, search_windows, wait_until, window_manager_name, window_name, \
    xdotool


def hold_return(seconds=2, name="Return"):
    """Enter held down, as a player's keyboard holds it: the X server repeats it as a release and
    a press each time, which Qt does not always flag as a repeat. KP_Enter is the keypad's."""
    xdotool("keydown", name)
    time.sleep(seconds)
    xdotool("keyup", name)


class Windows(DesktopTest):
    """The launcher's windows as the window manager shows them."""

    def test_each_start_is_a_window_of_its_own_in_the_middle_of_the_screen(self):
        windows = [self.start_launcher()[1] for _ in range(2)]
        self.assertNotEqual(windows[0], windows[1])
        for window in windows:
            self.assertEqual(window_name(window), CAPTION)
            # The class ties the window to the program's desktop entry.
            self.assertIn('"skeldrum", "skeldrum"', run("xprop", "-id", window, "WM_CLASS"))
            self.assertCentred(window, "the launcher's window")

    def test_openbox_offers_to_move_and_close_it_and_not_to_resize_it(self):
        self.assertEqual(window_manager_name(), "Openbox")
        _, window = self.start_launcher()
        FixedFrame.assertFixed(self, window)

    def test_minimised_and_restored_it_keeps_the_focus_where_the_player_left_it(self):
        import pyatspi
        from accessibility import has_states
        launcher, window = self.start_launcher()
        activate(window)
        self.click_control(*PATHS_TAB)
        self.click_control(*LEVEL_FIELD)
        wait_until(lambda: has_states(self.control(*LEVEL_FIELD), pyatspi.STATE_FOCUSED),
                   "the level field taking the focus")
        xdotool("windowminimize", "--sync", window)
        activate(window)
        time.sleep(0.5)
        self.assertTrue(has_states(self.control(*LEVEL_FIELD), pyatspi.STATE_FOCUSED),
                        "the level field after the window was restored")

    def test_close_box_ends_that_launcher_cleanly_and_leaves_the_other(self):
        first, first_window = self.start_launcher()
        second, second_window = self.start_launcher()
        activate(first_window)
        key("alt+F4")
        self.assertEndsCleanly(first, "the launcher closed by its close box")
        time.sleep(0.5)
        self.assertIsNone(second.poll(), "the other launcher ended too")
        self.assertEqual(self.windows_of(second), [second_window])

    def test_close_button_ends_the_launcher_cleanly(self):
        launcher, window = self.start_launcher()
        activate(window)
        self.click_control(*CLOSE_BUTTON)
        self.assertEndsCleanly(launcher, "the launcher closed by its Close button")


# What the Motif hints declare a window may have done to it (MwmUtil.h).
MWM_HINTS_FUNCTIONS = 1
MWM_FUNC_MOVE, MWM_FUNC_CLOSE = 1 << 2, 1 << 5
MWM_DECOR_RESIZEH = 1 << 2


class FixedFrame(DesktopTest):
    """The fixed-size window as each window manager takes it: to be moved and closed, and not
    resized, whichever hints it reads."""

    window_manager = "icewm"

    def assertFixed(self, window):
        flags, functions, decorations = cardinals(window, "_MOTIF_WM_HINTS")[:3]
        self.assertTrue(flags & MWM_HINTS_FUNCTIONS, "the hints declare the functions")
        self.assertEqual(functions, MWM_FUNC_MOVE | MWM_FUNC_CLOSE)
        self.assertFalse(decorations & MWM_DECOR_RESIZEH, "resize handles")
        allowed = atoms(window, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"):
            self.assertIn(action, allowed)
        # icewm's window menu offers "Size" for a window it may resize.
        self.assertNotIn("_NET_WM_ACTION_RESIZE", allowed)

    def test_icewm_offers_to_move_and_close_it_and_not_to_resize_it(self):
        self.assertTrue((window_manager_name() or "").startswith("IceWM"), window_manager_name())
        _, window = self.start_launcher()
        self.assertFixed(window)


class MessageBoxes(DesktopTest):
    """The boxes the launcher shows, answered with the keys a player presses."""

    def setUp(self):
        self.launcher, self.window = self.start_launcher()
        activate(self.window)

    def test_run_with_no_paths_shows_a_box_in_the_middle_that_enter_answers(self):
        self.click_control(*RUN_BUTTON)
        box = self.box_of(self.launcher, self.window, "Run clicked with no paths")
        self.assertCentred(box, "the message box")
        # Through XTEST, to the box that the window manager made active.
        activate(box)
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the box answered with Enter")

    def test_a_quick_second_enter_closes_the_box_that_the_first_opened(self):
        # The box takes the keyboard by itself, and an Enter 0.3 s later closes it, though the
        # first one's release went to the window behind the box; no other box comes of either.
        key("Return")
        self.wait_for_windows(self.launcher, 2, "Enter on Run")
        time.sleep(0.3)
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the second Enter")
        self.assertNoBoxFollows(self.launcher, "after Enter closed the box")

    def test_each_tap_of_enter_opens_the_box_again_once_escape_has_answered_it(self):
        # Though the tap's release reached the window behind the box.
        for tap in (1, 2):
            activate(self.window)
            key("Return")
            activate(self.box_of(self.launcher, self.window, f"Enter tap {tap}"))
            key("Escape")
            self.wait_for_windows(self.launcher, 1, f"Escape after tap {tap}")

    def test_enter_held_opens_one_box_that_its_repeats_do_not_answer(self):
        hold_return()
        time.sleep(0.5)
        activate(self.box_of(self.launcher, self.window, "Enter held on Run"))
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the box answered")

    def test_about_page_boxes_each_answered_by_one_enter_in_turn(self):
        # The About page is in front: its heading double-clicked asks a question, answered Yes
        # with Enter; each box that follows, closed with Enter 0.3 s after it shows, gives way to
        # the next, a window of its own: the smile, then the message, then none.
        self.click_control(*ABOUT_HEADING, count=2)
        shown = [self.window]
        for answered in ("the heading's double-click", "the question answered Yes",
                         "the smile"):
            box = wait_until(lambda: [w for w in self.windows_of(self.launcher)
                                      if w not in shown], f"a box after {answered}")[0]
            shown.append(box)
            time.sleep(0.3)
            key("Return")
        self.wait_for_windows(self.launcher, 1, "the message answered")
        self.assertNoBoxFollows(self.launcher, "after the message")


    def box_shows(self, first_line, what):
        """Waits until a box of the launcher shows a text whose first line is first_line."""
        import accessibility
        application = accessibility.application(self.launcher)
        wait_until(lambda: [a for a in accessibility.walk(application)
                            if a.name.split("\n")[0] == first_line], what)

    def test_about_page_exchanges_from_the_menu_key_and_shift_f10(self):
        # The window's context menu, asked for from the keyboard with the Run button focused,
        # holds the heading's action, then the how-to text's. (Qt shows no popup menu to
        # AT-SPI but through its events: the screen reader's scenario hears its items.)
        for asked, choice, first_line, answer in (
                ("Menu", "Down", "This program made in Hungary.", "Escape"),
                ("Menu", "Up", "Some question?", "Return"),
                ("shift+F10", "Down", "This program made in Hungary.", "Escape")):
            activate(self.window)
            key(asked)
            self.wait_for_windows(self.launcher, 2, f"{asked} opening the menu")
            key(choice, "Return")
            self.box_shows(first_line, f"{asked}, then {choice}")
            key(answer)
            if answer == "Escape":
                self.box_shows(":-[", "the question answered No")
                key("Return")
            self.wait_for_windows(self.launcher, 1, f"the boxes of {asked} answered")
        self.assertNoBoxFollows(self.launcher, "the exchanges done")


class StandardDescriptors(DesktopTest):
    """What the launcher does with the descriptors it is started with."""

    def test_closed_ones_are_opened_on_the_null_device(self):
        # Before anything else can take their numbers.
        def close_standard_descriptors():
            for descriptor in (0, 1, 2):
                os.close(descriptor)
        launcher, _ = self.start_launcher(preexec_fn=close_standard_descriptors)
        for descriptor in (0, 1, 2):
            target = os.readlink(f"/proc/{launcher.pid}/fd/{descriptor}")
            self.assertEqual(target, "/dev/null", f"descriptor {descriptor}")

    def test_standard_error_on_a_pipe_nobody_reads_does_not_end_it(self):
        # Writing to a pipe whose only reader is gone fails with EPIPE, or raises SIGPIPE; an
        # unknown style makes Qt warn on standard error as it starts.
        reader, writer = os.pipe()
        os.close(reader)
        try:
            launcher, _ = self.start_launcher({"QT_STYLE_OVERRIDE": "no-such-style"},
                                              stderr=writer)
        finally:
            os.close(writer)
        time.sleep(0.5)
        self.assertIsNone(launcher.poll(), "the launcher ended")


class PathsTyped(DesktopTest):
    """A launcher with the stand-in game and a level typed into the Paths page; the games it
    starts report into a folder of the scenario's."""

    def setUp(self):
        reports = tempfile.TemporaryDirectory()
        self.addCleanup(reports.cleanup)
        self.reports = reports.name
        self.launcher, self.window = self.start_launcher(
            {"FAKE_GAME_REPORT_DIR": self.reports})
        activate(self.window)
        self.click_control(*PATHS_TAB)
        self.click_control(*PROGRAM_FIELD)
        xdotool("type", os.environ["FAKE_GAME"])
        self.click_control(*LEVEL_FIELD)
        xdotool("type", "my level.j2l")


class GamesStarted(PathsTyped):
    """Enter tapped and held with both paths typed: each separate press starts one game."""

    def assertGames(self, count, what):
        self.assertGamesStarted(self.reports, count, what)

    def test_enter_held_on_a_path_field_starts_one_game(self):
        hold_return()
        self.assertGames(1, "Enter held on the level field")

    def test_enter_held_on_the_run_button_starts_one_game(self):
        # Tab leads from the level field to Run.
        key("Tab")
        hold_return()
        self.assertGames(1, "Enter held on the Run button")

    def test_space_on_the_run_button_starts_one_game(self):
        # A button acts on Space's release, which must reach it.
        key("Tab")
        key("space")
        self.assertGames(1, "Space on the Run button")

    def test_two_presses_a_second_apart_start_two_games(self):
        key("Return")
        time.sleep(1)
        key("Return")
        self.assertGames(2, "two presses of Enter a second apart")

    def test_keypad_enter_held_starts_one_game(self):
        # The keypad's Enter is a key of its own, with a keysym of its own.
        hold_return(name="KP_Enter")
        self.assertGames(1, "the keypad's Enter held on the level field")

    def test_another_key_held_repeats_as_the_server_repeats_it(self):
        # Only Return's and the keypad Enter's keycodes, as the server maps them, are held back.
        from accessibility import text_of
        field = self.control(*LEVEL_FIELD)
        self.assertEqual(text_of(field), "my level.j2l")
        hold_return(name="BackSpace")
        wait_until(lambda: text_of(field) == "", "BackSpace held emptying the level field", 5)

    def test_keypad_enter_pressed_twice_starts_two_games(self):
        key("KP_Enter")
        time.sleep(1)
        key("KP_Enter")
        self.assertGames(2, "two presses of the keypad's Enter a second apart")

    def test_a_press_released_in_another_program_leaves_the_next_one_working(self):
        # Held while another program takes the keyboard, and released there: the launcher never
        # sees the release. xmessage names no process of its own to X, so its window is found
        # by its class.
        self.start(["xmessage", "-name", "other", "another program"])
        other = wait_until(lambda: search_windows("--classname", "^other$"),
                           "the other program's window")[0]
        activate(self.window)
        xdotool("keydown", "Return")
        activate(other)
        xdotool("keyup", "Return")
        activate(self.window)
        key("Return")
        self.assertGames(2, "Enter released in another program, then pressed again")


class SharedAccessKeys(PathsTyped):
    """On the Game type page, Race shares R with Run, and Coop shares C with Close: each press of
    the key moves the focus between the two and presses neither, and a choice that takes the
    focus is chosen. Typed on a German keyboard, and what the game that Enter then starts is
    told."""

    def setUp(self):
        # The layout the launcher starts with, as the player's desktop has it.
        run("setxkbmap", "de")
        self.addCleanup(run, "setxkbmap", "us")
        super().setUp()
        self.click_control(*GAME_TYPE_TAB)

    def assertChosenByKey(self, access_key, presses, choice, option):
        import accessibility
        import pyatspi
        for _ in range(presses):
            key(access_key)
        typed = f"{access_key} pressed {presses} time{'s' if presses > 1 else ''}"
        wait_until(lambda: accessibility.has_states(self.control(*choice), pyatspi.STATE_FOCUSED,
                                                    pyatspi.STATE_CHECKED),
                   f"{choice[1]} focused and chosen, {typed}", 5)
        key("Return")
        game = self.game_report(self.reports, f"Enter after {typed}")
        self.assertEqual(game["arg"][2:], ["-record", option, "-easy"], "the game's options")
        self.assertEqual(len(self.windows_of(self.launcher)), 1, "the launcher shows a box")

    def test_alt_r_chooses_race_and_enter_starts_the_race(self):
        self.assertChosenByKey("alt+r", 1, RACE_CHOICE, "-race")

    def test_alt_c_three_times_passes_close_unpressed_and_comes_back_to_coop(self):
        self.assertChosenByKey("alt+c", 3, COOP_CHOICE, "-coop")


if __name__ == "__main__":
    main()
