// SPDX-License-Identifier: MIT
// Lets a held Return or Enter act once, in every window of the application.
//
// A key held down repeats, and each repeat would press the focused or default button again.
// Whether a press is a repeat is decided here from the key's own history, not from the flag
// the toolkit sets: a press is a repeat while that key is still down, that is when no release
// came since its last press, or when the release came with the same timestamp as the press
// after it (the X server sends each repeat as such a pair, and Qt does not always flag it).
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
        std::optional<quint64> releasedAt; // the timestamp of its last release
    };
    KeyState *stateOf(const QKeyEvent *key);

    KeyState return_;
    KeyState enter_;
};

} // namespace platform
