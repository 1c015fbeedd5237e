// SPDX-License-Identifier: MIT
// The judges of a held Enter, fed the key events each system sends: a repeat of Return or keypad
// Enter is dropped before any window sees it, and every other event passes. That the real
// systems send these events is shown by the tests of the real program (xdotool through an X
// server, and the Windows program under Wine).

#include "heldenter.h"
#include "heldenter_p.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

namespace {

#ifdef Q_OS_WIN

struct Message
{
    UINT message;
    WPARAM key;
    LPARAM flags;
};

// The bits of a key message's lParam that matter here, beside a repeat count of 1.
constexpr LPARAM extended = LPARAM(1) << 24;
constexpr LPARAM wasDown = LPARAM(1) << 30;
constexpr LPARAM released = LPARAM(1) << 31;

#else

// Keycodes as an evdev keyboard has them.
constexpr std::uint8_t returnKey = 36;
constexpr std::uint8_t keypadEnterKey = 104;
constexpr std::uint8_t downKey = 116;

struct Key
{
    bool press;
    std::uint8_t keycode;
    std::uint32_t time;
    bool dropped;
};

Key press(std::uint8_t keycode, std::uint32_t time, bool dropped = false)
{
    return { true, keycode, time, dropped };
}
Key release(std::uint8_t keycode, std::uint32_t time)
{
    return { false, keycode, time, false };
}

bool judge(
    platform::XcbEnterRepeats &filter, std::uint8_t type, std::uint8_t keycode, std::uint32_t time)
{
    xcb_key_press_event_t event {};
    event.response_type = type;
    event.detail = keycode;
    event.time = time;
    qintptr result = 0;
    return filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

platform::XcbEnterRepeats::Keycodes keycodes(std::initializer_list<std::uint8_t> codes)
{
    platform::XcbEnterRepeats::Keycodes set;
    for (std::uint8_t code : codes)
        set.set(code);
    return set;
}

#endif

} // namespace

#ifdef Q_OS_WIN
Q_DECLARE_METATYPE(Message)
#else
Q_DECLARE_METATYPE(QList<Key>)
#endif

class EnterRepeatsTest : public QObject
{
    Q_OBJECT

private slots:
#ifdef Q_OS_WIN
    void windowsMessages_data();
    void windowsMessages();
#else
    void x11Events_data();
    void x11Events();
    void x11KeyboardMappingChanged();
    void qtRepeatFlag_data();
    void qtRepeatFlag();
#endif
};

#ifdef Q_OS_WIN

void EnterRepeatsTest::windowsMessages_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("Return pressed") << Message { WM_KEYDOWN, VK_RETURN, 1 } << false;
    QTest::newRow("Return repeating") << Message { WM_KEYDOWN, VK_RETURN, 1 | wasDown } << true;
    QTest::newRow("keypad Enter repeating")
        << Message { WM_KEYDOWN, VK_RETURN, 1 | extended | wasDown } << true;
    QTest::newRow("Alt+Return repeating")
        << Message { WM_SYSKEYDOWN, VK_RETURN, 1 | wasDown } << true;
    QTest::newRow("Return released")
        << Message { WM_KEYUP, VK_RETURN, 1 | wasDown | released } << false;
    QTest::newRow("an arrow key repeating")
        << Message { WM_KEYDOWN, VK_DOWN, 1 | wasDown } << false;
}

void EnterRepeatsTest::windowsMessages()
{
    QFETCH(Message, message);
    QFETCH(bool, dropped);
    platform::WindowsEnterRepeats filter;
    MSG msg {};
    msg.message = message.message;
    msg.wParam = message.key;
    msg.lParam = message.flags;
    qintptr result = 0;
    QCOMPARE(
        filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &msg, &result), dropped);
}

#else

void EnterRepeatsTest::x11Events_data()
{
    QTest::addColumn<QList<Key>>("keys");

    // The server repeats a held key from half a second on, as a release and a press with one
    // timestamp, 30 ms apart.
    QTest::newRow("Return held") << QList<Key> { press(returnKey, 1000), release(returnKey, 1500),
        press(returnKey, 1500, true), release(returnKey, 1530), press(returnKey, 1530, true),
        release(returnKey, 1700) };
    QTest::newRow("keypad Enter held")
        << QList<Key> { press(keypadEnterKey, 1000), release(keypadEnterKey, 1500),
               press(keypadEnterKey, 1500, true), release(keypadEnterKey, 1600) };
    QTest::newRow("Return tapped twice, 300 ms apart") << QList<Key> { press(returnKey, 1000),
        release(returnKey, 1050), press(returnKey, 1350), release(returnKey, 1400) };
    QTest::newRow("Return tapped again a millisecond after its release")
        << QList<Key> { press(returnKey, 1000), release(returnKey, 1050), press(returnKey, 1051) };
    // Its release went to another program, or was never delivered.
    QTest::newRow("Return pressed again, its release unseen")
        << QList<Key> { press(returnKey, 1000), press(returnKey, 1300), press(returnKey, 1600) };
    QTest::newRow("an arrow key held") << QList<Key> { press(downKey, 1000), release(downKey, 1500),
        press(downKey, 1500), release(downKey, 1530), press(downKey, 1530) };
}

void EnterRepeatsTest::x11Events()
{
    QFETCH(QList<Key>, keys);
    platform::XcbEnterRepeats filter([] { return keycodes({ returnKey, keypadEnterKey }); });
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Key &key = keys.at(i);
        const bool dropped
            = judge(filter, key.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key.keycode, key.time);
        QVERIFY2(dropped == key.dropped, qPrintable(QStringLiteral("event %1").arg(i)));
    }
}

// Which keycode carries Return is asked again once the server says its mapping changed.
void EnterRepeatsTest::x11KeyboardMappingChanged()
{
    std::uint8_t returnNow = returnKey;
    int asked = 0;
    platform::XcbEnterRepeats filter([&] {
        ++asked;
        return keycodes({ returnNow });
    });
    const auto held = [&](std::uint8_t keycode, std::uint32_t at) {
        judge(filter, XCB_KEY_PRESS, keycode, at);
        judge(filter, XCB_KEY_RELEASE, keycode, at + 500);
        return judge(filter, XCB_KEY_PRESS, keycode, at + 500);
    };
    QVERIFY(held(returnKey, 1000));
    QVERIFY(!held(downKey, 2000));

    returnNow = downKey;
    xcb_mapping_notify_event_t notify {};
    notify.response_type = XCB_MAPPING_NOTIFY;
    notify.request = XCB_MAPPING_KEYBOARD;
    qintptr result = 0;
    QVERIFY(!filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &notify, &result));
    QVERIFY(held(downKey, 3000));
    QVERIFY(!held(returnKey, 4000));
    QCOMPARE(asked, 2);
}

// Where the platform hands over no events of its own (Wayland; here the offscreen platform), the
// application's filter goes by the repeat flag Qt sets on each key event a window is sent.
void EnterRepeatsTest::qtRepeatFlag_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("Return pressed")
        << int(QEvent::KeyPress) << int(Qt::Key_Return) << false << false;
    QTest::newRow("Return repeating")
        << int(QEvent::KeyPress) << int(Qt::Key_Return) << true << true;
    QTest::newRow("keypad Enter repeating")
        << int(QEvent::KeyPress) << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Return's repeated release")
        << int(QEvent::KeyRelease) << int(Qt::Key_Return) << true << false;
    QTest::newRow("an arrow key repeating")
        << int(QEvent::KeyPress) << int(Qt::Key_Down) << true << false;
}

void EnterRepeatsTest::qtRepeatFlag()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(bool, repeat);
    QFETCH(bool, dropped);
    static int argc = 1;
    static char name[] = "tst_heldenter";
    static char *argv[] = { name, nullptr };
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    platform::HeldEnterFilter::install();
    platform::HeldEnterFilter::install();

    class Window : public QWindow
    {
    public:
        int keys = 0;

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
                ++keys;
            return QWindow::event(event);
        }
    } window;
    QKeyEvent event(QEvent::Type(type), key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&window, &event);
    QCOMPARE(window.keys, dropped ? 0 : 1);
}

#endif

QTEST_APPLESS_MAIN(EnterRepeatsTest)
#include "tst_heldenter.moc"
