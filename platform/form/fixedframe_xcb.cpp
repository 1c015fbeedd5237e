// SPDX-License-Identifier: MIT

#include "fixedframe.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// The Motif window manager hints, as Motif's MwmUtil.h lays them out: flags, functions,
// decorations, input mode, status.
constexpr std::uint32_t hintsFunctions = 1 << 0;
constexpr std::uint32_t hintsDecorations = 1 << 1;
constexpr std::uint32_t functionMove = 1 << 2;
constexpr std::uint32_t functionClose = 1 << 5;
constexpr std::uint32_t decorationResizeHandles = 1 << 2;

// Replies from xcb are allocated with malloc and belong to the caller, so free is the deleter. A
// null reply, as after an error, is simply not freed.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

// Does nothing unless the application runs on X11 with a live connection. Otherwise it reads the
// hints, changes them and writes them back, so what Qt put there survives.
void declareFixedFrame(QWindow *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());

    static const char name[] = "_MOTIF_WM_HINTS";
    const Owned<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    if (!atom)
        return;
    // What Qt set, its decorations kept but for the resize handles.
    std::array<std::uint32_t, 5> hints {};
    // The length is counted in 32-bit units: five of them, 20 bytes.
    const Owned<xcb_get_property_reply_t> set(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, false, id, atom->atom, atom->atom, 0, hints.size()),
            nullptr),
        &std::free);
    // A property that is absent, shorter or of another format leaves the hints all zero, and only
    // the functions are then declared.
    if (set && set->format == 32 && xcb_get_property_value_length(set.get()) >= int(sizeof hints))
        std::memcpy(hints.data(), xcb_get_property_value(set.get()), sizeof hints);
    // The flag marks the functions field as meaningful; the decorations flag stays as it was read.
    hints[0] |= hintsFunctions;
    hints[1] = functionMove | functionClose;
    // Without that flag the decorations field has no meaning and is left alone.
    if (hints[0] & hintsDecorations)
        hints[2] &= ~decorationResizeHandles;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32,
        static_cast<std::uint32_t>(hints.size()), hints.data());
    // Requests wait in xcb's buffer; this sends the change now, ahead of the window being shown.
    xcb_flush(connection);
}

} // namespace platform
