#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The running launcher read over AT-SPI, as a screen reader reads it, on a desktop with a window
# manager and an accessibility bus of its own, with keys typed through the X server.
#   accessible_names.py   (run under x-server and dbus-run-session; SKELDRUM_PROGRAM in the
#                         environment)
import pyatspi

from accessibility import application, describe, of_role, related, related_accessibles, \
    text_of, walk
from desktop import PATHS_TAB, DesktopTest, activate, key, main, wait_until, xdotool

FILTERS = {"Jazz2 exe file": "Jazz2 exe file (jazz2.exe)",
           "Level file": "Jazz2 level file (*.j2l)"}


class AccessibleNames(DesktopTest):
    def setUp(self):
        self.launcher, self.window = self.start_launcher()
        self.application = application(self.launcher)
        self.fields = of_role(self.application, pyatspi.ROLE_TEXT)

    def test_every_control_that_takes_the_focus_has_a_name(self):
        focusable = [a for a in walk(self.application)
                     if a.getState().contains(pyatspi.STATE_FOCUSABLE)]
        self.assertGreaterEqual(len(focusable), 15, list(map(describe, focusable)))
        for accessible in focusable:
            with self.subTest(control=describe(accessible)):
                self.assertNotEqual(accessible.name.strip(), "")

    def test_path_fields_are_named_and_labelled_by_their_captions(self):
        self.assertEqual([f.name for f in self.fields], list(FILTERS))
        for field in self.fields:
            with self.subTest(field=field.name):
                self.assertEqual(related(field, pyatspi.RELATION_LABELLED_BY), [field.name])
                self.assertIn("Alt+Down", field.description, "how to browse from it")

    def test_captions_and_fields_name_each_other_both_ways(self):
        # A screen reader reads a field's caption from its labelled-by relation, and finds the
        # field a caption stands for from the caption's label-for: each must point at the other,
        # a label at a text field and back.
        captions = {a.name: a for a in of_role(self.application, pyatspi.ROLE_LABEL)
                    if a.name in FILTERS}
        self.assertEqual(sorted(captions), sorted(FILTERS))
        for field in self.fields:
            with self.subTest(field=field.name):
                labels = related_accessibles(field, pyatspi.RELATION_LABELLED_BY)
                self.assertEqual([(a.getRole(), a.name) for a in labels],
                                 [(pyatspi.ROLE_LABEL, field.name)])
                caption = captions[field.name]
                fields = related_accessibles(caption, pyatspi.RELATION_LABEL_FOR)
                self.assertEqual([(a.getRole(), a.name) for a in fields],
                                 [(pyatspi.ROLE_TEXT, field.name)])
                self.assertEqual(related(caption, pyatspi.RELATION_LABELLED_BY), [])
                self.assertEqual(related(field, pyatspi.RELATION_LABEL_FOR), [])

    def test_buttons_say_what_they_do(self):
        buttons = [a.name for a in of_role(self.application, pyatspi.ROLE_PUSH_BUTTON)]
        for name in ("Browse for Jazz2 exe file", "Browse for Jazz2 level file", "Run Jazz2",
                     "Close"):
            self.assertIn(name, buttons)
        # Read after the name, as the tip a mouse pointer brings up shows it.
        for button in of_role(self.application, pyatspi.ROLE_PUSH_BUTTON):
            if button.name.startswith("Browse for "):
                self.assertEqual(button.description, "Browse", describe(button))

    def test_alt_down_in_a_field_opens_the_dialog_with_its_filter_and_escape_closes_it(self):
        # The Paths page, its tab clicked at the top of the tabs on the left, and each field
        # given the focus and typed into; then browsed from with Alt+Down.
        activate(self.window)
        self.click_control(*PATHS_TAB)
        for field in self.fields:
            with self.subTest(field=field.name):
                wait_until(field.queryComponent().grabFocus, f"{describe(field)} taking the focus")
                typed = f"typed into {field.name}"
                xdotool("type", typed)
                wait_until(lambda: text_of(field) == typed, f"{describe(field)} holding it")
                key("alt+Down")
                dialog = wait_until(self.open_dialogs, f"Alt+Down on {describe(field)}")[0]
                shown = [a.name for a in of_role(dialog, pyatspi.ROLE_COMBO_BOX)]
                self.assertIn(FILTERS[field.name], shown)
                key("Escape")
                wait_until(lambda: not self.open_dialogs(), "Escape closing the dialog")
                self.assertEqual(text_of(field), typed, "the field after the dialog")

    def test_labels_are_read_once(self):
        # Their text is their name; a description that repeats it is read twice.
        for label in of_role(self.application, pyatspi.ROLE_LABEL):
            with self.subTest(label=label.name):
                self.assertEqual(label.description, "")

    def test_about_page_labels_offer_the_action_they_stand_for(self):
        # Pressed as a screen reader presses them: the how-to text's action tells how to ask.
        actions = {}
        for label in of_role(self.application, pyatspi.ROLE_LABEL):
            action = label.queryAction()
            actions[label.name.split("\n")[0]] = [
                (action.getName(i), action.getDescription(i)) for i in range(action.nActions)]
        self.assertEqual(actions["About"], [("Press", "Do you like this small program?")])
        self.assertEqual(actions["How to use:"], [("Press", "Some question?")])
        self.assertEqual(actions["Created by Skeldrum team"], [])
        how_to = next(a for a in of_role(self.application, pyatspi.ROLE_LABEL)
                      if a.name.startswith("How to use:"))
        how_to.queryAction().doAction(0)
        self.wait_for_windows(self.launcher, 2, "the how-to text pressed")
        self.assertTrue(wait_until(lambda: [a for a in of_role(self.application, pyatspi.ROLE_LABEL)
                                            if a.name.startswith("Some question?")],
                                   "the contact message showing"))
        key("Return")
        self.wait_for_windows(self.launcher, 1, "the contact answered")

    def open_dialogs(self):
        return [a for a in of_role(self.application, pyatspi.ROLE_DIALOG) if a.name == "Open"]


if __name__ == "__main__":
    main()
