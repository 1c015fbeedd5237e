// SPDX-License-Identifier: MIT
// The system's own word on a press of Return or keypad Enter: whether it is a held key's
// auto-repeat. Each judge is a native event filter, which sees the system's key events before
// the toolkit does, and drops those repeats there.

#pragma once

#include <QAbstractNativeEventFilter>

#ifndef Q_OS_WIN
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;
#endif

namespace platform {

#ifdef Q_OS_WIN

// On Windows a key-down message carries the key's state before it: a key that was already down
// is repeating.
class WindowsEnterRepeats final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

#else

// On X11 the server repeats a held key as a release and a press with one timestamp, sent to
// whichever window of the program has the keyboard; a separate press never comes in its
// release's millisecond. The server names keys by keycode, so which keycodes carry Return and
// keypad Enter is asked of its keyboard mapping, at the first repeat and again once the mapping
// changes.
class XcbEnterRepeats final : public QAbstractNativeEventFilter
{
public:
    using Keycodes = std::bitset<256>;
    using KeycodesOfEnter = std::function<Keycodes()>;

    explicit XcbEnterRepeats(KeycodesOfEnter keycodesOfEnter);

    // The keycodes of Return and keypad Enter in the keyboard mapping of connection's server.
    static KeycodesOfEnter mappingOf(xcb_connection_t *connection);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    KeycodesOfEnter keycodesOfEnter_;
    std::optional<Keycodes> enterKeycodes_;
    std::array<std::optional<std::uint32_t>, 256> releasedAt_; // each keycode's last release
};

#endif

} // namespace platform
