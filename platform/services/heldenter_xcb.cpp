// SPDX-License-Identifier: MIT

#include "heldenter_p.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// The keysyms of Return and keypad Enter (X11/keysymdef.h).
constexpr xcb_keysym_t returnKeysym = 0xff0d;
constexpr xcb_keysym_t keypadEnterKeysym = 0xff8d;

} // namespace

XcbEnterRepeats::XcbEnterRepeats(KeycodesOfEnter keycodesOfEnter)
    : keycodesOfEnter_(std::move(keycodesOfEnter))
{ }

XcbEnterRepeats::KeycodesOfEnter XcbEnterRepeats::mappingOf(xcb_connection_t *connection)
{
    // The lambda holds the bare connection pointer, so the connection must outlive it; the server
    // is asked only when the lambda is called, and again on each call.
    return [connection] {
        Keycodes keycodes;
        const xcb_setup_t *setup = xcb_get_setup(connection);
        if (!setup || setup->max_keycode < setup->min_keycode)
            return keycodes;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const xcb_get_keyboard_mapping_cookie_t cookie
            = xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count));
        // Waits for the server's answer. xcb allocates the reply with malloc, hence std::free; a
        // failed request gives null and so an empty set.
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->keysyms_per_keycode == 0)
            return keycodes;
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
        for (int i = 0; i < length; ++i) {
            // The keysyms lie in one flat list, keysyms_per_keycode for each keycode: with 7 per
            // keycode and a lowest keycode of 8, index 196 belongs to keycode 8 + 196 / 7 = 36.
            if (keysyms[i] == returnKeysym || keysyms[i] == keypadEnterKeysym)
                keycodes.set(setup->min_keycode + i / reply->keysyms_per_keycode);
        }
        return keycodes;
    };
}

bool XcbEnterRepeats::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event sent by another client, so it is masked off before the type
    // is compared.
    switch (event->response_type & ~0x80) {
    case XCB_KEY_RELEASE: {
        const auto *key = static_cast<const xcb_key_release_event_t *>(message);
        // Noted for every key, as the Enter keycodes may not have been asked for yet.
        releasedAt_[key->detail] = key->time;
        return false;
    }
    case XCB_KEY_PRESS: {
        const auto *key = static_cast<const xcb_key_press_event_t *>(message);
        // An empty entry equals no time, so a key's first press passes. After a release at 5000, a
        // press at 5000 is a repeat and one at 5001 is not.
        if (releasedAt_[key->detail] != key->time)
            return false;
        if (!enterKeycodes_)
            enterKeycodes_ = keycodesOfEnter_();
        return enterKeycodes_->test(key->detail);
    }
    case XCB_MAPPING_NOTIFY:
        if (static_cast<const xcb_mapping_notify_event_t *>(message)->request
            == XCB_MAPPING_KEYBOARD)
            enterKeycodes_.reset();
        return false;
    default:
        return false;
    }
}

} // namespace platform
