// SPDX-License-Identifier: MIT

#include "heldenter_p.h"

#include <QByteArray>

#include <windows.h>

namespace platform {

bool WindowsEnterRepeats::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    // Bit 30 of a key-down message: the key was down before it, so the keyboard is repeating it.
    // Keypad Enter is VK_RETURN too, told apart only by the extended-key bit.
    constexpr LPARAM wasDown = LPARAM(1) << 30;
    return (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_RETURN
        && (msg->lParam & wasDown);
}

} // namespace platform
