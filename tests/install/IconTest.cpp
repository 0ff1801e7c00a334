// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon as the window gets it: every drawn size from the resources, each a round plate
// (opaque middle, transparent corners), not a missing or blank image.

#include "app/icons/AppIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

class IconTest : public QObject
{
    Q_OBJECT

private slots:
    void everySizeIsDrawn_data();
    void everySizeIsDrawn();
};

void IconTest::everySizeIsDrawn_data()
{
    QTest::addColumn<int>("size");
    for (int size : platewiseIconSizes())
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void IconTest::everySizeIsDrawn()
{
    QFETCH(int, size);
    const QIcon icon = platewiseIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    // Read the resource itself, so a scaled neighbour cannot stand in for a missing size.
    const QImage image(QStringLiteral(":/platewise/platewise-%1.png").arg(size));
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
}

QTEST_MAIN(IconTest)
#include "IconTest.moc"
