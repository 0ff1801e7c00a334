// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/PackedTexts.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<qsizetype>)

/// Finding texts in one packed buffer: every text that holds the needle, once, in order, whether the
/// holders lie next to each other or thousands of texts apart.
class PackedTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void containing_data();
    void containing();
    void containingAtCapital();
};

namespace {

// 5,000 texts; those at the holders' indexes hold "鲤鱼" (twice in text 4,999), the others "米饭".
PackedTexts textsHolding(const QList<qsizetype>& holders)
{
    PackedTexts texts;
    for (qsizetype i = 0; i < 5000; ++i) {
        if (!holders.contains(i))
            texts.append(u"米饭");
        else
            texts.append(i == 4999 ? QStringView(u"鲤鱼鲤鱼") : QStringView(u"鲤鱼"));
    }
    return texts;
}

} // namespace

void PackedTextsTest::containing_data()
{
    QTest::addColumn<QList<qsizetype>>("holders");
    QTest::newRow("none") << QList<qsizetype>{};
    QTest::newRow("the first and the last") << QList<qsizetype>{0, 4999};
    QTest::newRow("neighbours") << QList<qsizetype>{10, 11, 12, 13};
    QTest::newRow("far apart") << QList<qsizetype>{1, 2048, 2049, 4095, 4096, 4998};
    QTest::newRow("one in the middle") << QList<qsizetype>{2500};
}

void PackedTextsTest::containing()
{
    QFETCH(QList<qsizetype>, holders);
    const PackedTexts texts = textsHolding(holders);
    QList<qsizetype> found;
    texts.forEachContaining(u"鲤鱼", [&](qsizetype index) { found << index; });
    QCOMPARE(found, holders);
    // A match may not run from one text into the next: "饭米" spans two texts everywhere.
    found.clear();
    texts.forEachContaining(u"饭米", [&](qsizetype index) { found << index; });
    QCOMPARE(found, QList<qsizetype>{});
}

void PackedTextsTest::containingAtCapital()
{
    PackedLetters readings;
    for (const char* reading : {"JiDan", "Ya", "YuMi", "HuangYu", "DaYu", "Yu", "Xyu"})
        readings.append(QByteArrayView(reading));
    QList<qsizetype> found;
    readings.forEachContainingAtCapital("yu", [&](qsizetype index) { found << index; });
    // Not "Ya" followed by "YuMi" read across the two, not the lower-case "yu" of "Xyu".
    QCOMPARE(found, (QList<qsizetype>{2, 3, 4, 5}));
}

QTEST_GUILESS_MAIN(PackedTextsTest)
#include "PackedTextsTest.moc"
