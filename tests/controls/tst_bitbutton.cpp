// SPDX-License-Identifier: MIT
// A stock button's glyph where the desktop has an icon theme: the theme's own, as the style asks
// the theme for it by its freedesktop name, here a theme of the test's whose "dialog-ok" and
// "window-close" are plain colours.

#include "bitbutton.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

class BitButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void glyphComesFromTheDesktopsTheme_data();
    void glyphComesFromTheDesktopsTheme();
};

void BitButtonTest::glyphComesFromTheDesktopsTheme_data()
{
    QTest::addColumn<platform::BitButton::Kind>("kind");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("OK") << platform::BitButton::Kind::OK << QStringLiteral("dialog-ok");
    QTest::newRow("Close") << platform::BitButton::Kind::Close << QStringLiteral("window-close");
}

void BitButtonTest::glyphComesFromTheDesktopsTheme()
{
    QFETCH(platform::BitButton::Kind, kind);
    QFETCH(QString, iconName);
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("plain/16x16/actions"));
    QVERIFY(QDir().mkpath(theme));
    QFile index(themes.filePath(QStringLiteral("plain/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    QVERIFY(index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
                        "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n")
        > 0);
    index.close();
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(QColor(255, 0, 255));
    QVERIFY(glyph.save(theme + QLatin1Char('/') + iconName + QStringLiteral(".png")));
    QIcon::setThemeSearchPaths({ themes.path() });
    QIcon::setThemeName(QStringLiteral("plain"));

    QWidget window;
    platform::BitButton button(&window);
    button.setKind(kind);
    const QImage shown = button.icon().pixmap(QSize(16, 16)).toImage();
    QIcon::setThemeName(QString());
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(8, 8), QColor(255, 0, 255));
}

QTEST_MAIN(BitButtonTest)
#include "tst_bitbutton.moc"
