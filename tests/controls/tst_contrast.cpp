// SPDX-License-Identifier: MIT
// Whether a colour reads, as WCAG 2 computes it. The oracle is not this code: Debian's
// python3-wcag-contrast-ratio gives every expected ratio, for every grey against black and
// white, the primaries, and a fixed set of random pairs; and the label's choice of colour on
// each grey page follows its word on 4.5:1.

#include "contrast.h"
#include "label.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {

struct Pair
{
    QColor one;
    QColor other;
};

// The ratios the WCAG library gives for the pairs, in their order; empty if it could not run.
QList<double> wcagRatios(const QList<Pair> &pairs)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import sys, wcag_contrast_ratio as w\n"
                           "for line in sys.stdin:\n"
                           "    v = [int(x) / 255 for x in line.split()]\n"
                           "    print(repr(w.rgb(v[0:3], v[3:6])))\n") });
    if (!python.waitForStarted(10000))
        return {};
    QByteArray input;
    for (const Pair &pair : pairs) {
        input += QByteArray::number(pair.one.red()) + ' ' + QByteArray::number(pair.one.green())
            + ' ' + QByteArray::number(pair.one.blue()) + ' ' + QByteArray::number(pair.other.red())
            + ' ' + QByteArray::number(pair.other.green()) + ' '
            + QByteArray::number(pair.other.blue()) + '\n';
    }
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    QList<double> ratios;
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            ratios.append(line.toDouble());
    }
    return ratios;
}

QList<Pair> greys(const QColor &against)
{
    QList<Pair> pairs;
    for (int level = 0; level < 256; ++level)
        pairs.append({ QColor(level, level, level), against });
    return pairs;
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void ratioAsWcagComputesIt();
    void blackShownWhereWcagSaysItReads();
};

void ContrastTest::ratioAsWcagComputesIt()
{
    QList<Pair> pairs = greys(Qt::black) + greys(Qt::white);
    for (const Qt::GlobalColor primary :
        { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow }) {
        pairs.append({ primary, Qt::black });
        pairs.append({ primary, Qt::white });
    }
    QRandomGenerator random(20261218);
    for (int i = 0; i < 500; ++i)
        pairs.append({ QColor::fromRgb(random.generate() & 0xffffff),
            QColor::fromRgb(random.generate() & 0xffffff) });
    const QList<double> expected = wcagRatios(pairs);
    QCOMPARE(expected.size(), pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const double ratio = platform::contrastRatio(pairs[i].one, pairs[i].other);
        // The channels are single floats here, doubles in the library.
        if (std::abs(ratio - expected[i]) > 1e-5 * expected[i])
            QFAIL(qPrintable(QStringLiteral("%1 against %2: %3, WCAG %4")
                                 .arg(pairs[i].one.name(), pairs[i].other.name())
                                 .arg(ratio, 0, 'g', 10)
                                 .arg(expected[i], 0, 'g', 10)));
    }
}

void ContrastTest::blackShownWhereWcagSaysItReads()
{
    const QList<Pair> pairs = greys(Qt::black);
    const QList<double> expected = wcagRatios(pairs);
    QCOMPARE(expected.size(), pairs.size());
    QWidget page;
    auto *label = new platform::Label(&page);
    const QColor schemes(0xee, 0xee, 0xec);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        QPalette scheme = page.palette();
        scheme.setColor(QPalette::Window, pairs[i].one);
        scheme.setColor(QPalette::WindowText, schemes);
        page.setPalette(scheme);
        label->setTextColor(Qt::black);
        const QColor shown = label->palette().color(QPalette::WindowText);
        QCOMPARE(shown.name() + ' ' + pairs[i].one.name(),
            (expected[i] >= 4.5 ? QColor(Qt::black) : schemes).name() + ' ' + pairs[i].one.name());
    }
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
