// SPDX-License-Identifier: MIT
// Lets a held Return or Enter act once, in every window of the application.
//
// A key held down repeats, and each repeat would press the focused or default button again.
// Whether a press is a repeat is decided here from the key's own history, not only from the
// flag the toolkit sets: a press is a repeat when it comes while that key is still down (no
// release came since its last press), or with the same timestamp as the key's last release (the
// X server sends each repeat as such a pair, and Qt does not always flag it), or flagged; and
// only when no other key was pressed since (a keyboard repeats only the last key pressed) and
// it comes within a repeat's delay of the press before it. The last two matter because a
// release can be lost: Qt drops a key event for a window that a modal box blocks, so the
// release of an Enter that opened a box, when it reaches the window behind the box, is never
// seen; and under Wine the release of an Enter that closed a box can go to the closed box.
// Two separate presses still act twice; every other key passes untouched.

#pragma once

#include <QObject>

#include <optional>

class QKeyEvent;

namespace platform {

class HeldEnterFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application, once however often it is called.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HeldEnterFilter(QObject *application);

    struct KeyState
    {
        bool down = false;
        bool interrupted = false; // another key was pressed since its last press
        std::optional<quint64> pressedAt; // the timestamp of its last press, repeats included
        std::optional<quint64> releasedAt; // the timestamp of its last release
    };
    KeyState *stateOf(const QKeyEvent *key);

    KeyState return_;
    KeyState enter_;
};

} // namespace platform
