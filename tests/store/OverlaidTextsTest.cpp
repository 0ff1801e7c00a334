// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/OverlaidTexts.h"

#include <QTest>

// Checks texts held as a packed base plus the rows that case folding alters. The helper packed
// turns sample names into a base, folded derives the changes from it, and an OverlaidTexts laid
// over the two is then read by row number or searched for a needle. Each test builds its own base
// and changes, so nothing passes from one test to another. The last test keeps the changes whole
// and reads them over an empty base. The declaration here lets lists of row numbers be a column of
// test data.
Q_DECLARE_METATYPE(QList<qsizetype>)

/// The case-folded form of a column kept as the rows folding changes: read row by row and searched
/// as a whole, it gives what a folded copy of every text would.
class OverlaidTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsOnlyTheChangedRows();
    void readsEveryRowFolded();
    void containing_data();
    void containing();
    void wholeChangesNeedNoBase();
};

namespace {

// Folding alters rows 0, 3 and 5: the ASCII capitals of AD and VC and the full-width Ａ. Rows 1 and
// 4 hold no cased letters, and row 2 is lower case already, so it equals row 3 once that is
// folded. The tests below write these row numbers out, so a name inserted here shifts their
// expectations.
const QStringList names{QStringLiteral("AD钙奶"), QStringLiteral("鸡蛋"),     QStringLiteral("vc饮料"),
                        QStringLiteral("VC饮料"), QStringLiteral("全脂奶粉"), QStringLiteral("Ａ级鸡蛋")};

PackedTexts packed(const QStringList& texts)
{
    PackedTexts result;
    for (const QString& text : texts)
        result.append(text);
    return result;
}

// The function handed over gives the folded text of a row. With whole set, the result can be read
// without its base.
TextChanges folded(const PackedTexts& texts, bool whole = false)
{
    return TextChanges::of(
        texts, [&texts](qsizetype row) { return texts.rawText(row).toCaseFolded(); }, whole);
}

} // namespace

void OverlaidTextsTest::keepsOnlyTheChangedRows()
{
    const PackedTexts texts = packed(names);
    const TextChanges changes = folded(texts);
    QCOMPARE(changes.rows(), (std::vector<quint32>{0, 3, 5}));
    // The changed texts are indexed by their place among the changes, not by row: place 1 is row
    // 3.
    QCOMPARE(changes.texts().at(0), u"ad钙奶");
    QCOMPARE(changes.texts().at(1), u"vc饮料");
    QCOMPARE(changes.texts().at(2), u"ａ级鸡蛋");
    // The size counts the rows of the base, six here, not the three texts kept.
    QCOMPARE(changes.size(), 6);
}

void OverlaidTextsTest::readsEveryRowFolded()
{
    const PackedTexts texts = packed(names);
    const TextChanges changes = folded(texts);
    const OverlaidTexts overlaid(texts, changes);
    QCOMPARE(overlaid.size(), 6);
    const QStringList expected{QStringLiteral("ad钙奶"),   QStringLiteral("鸡蛋"),
                               QStringLiteral("vc饮料"),   QStringLiteral("vc饮料"),
                               QStringLiteral("全脂奶粉"), QStringLiteral("ａ级鸡蛋")};
    for (qsizetype row = 0; row < expected.size(); ++row)
        QCOMPARE(overlaid.at(row), expected[row]);
}

void OverlaidTextsTest::containing_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<qsizetype>>("rows");
    // Row 2 matches through the base and row 3 through its folded text, and the two must come out
    // merged in row order.
    QTest::newRow("in changed and unchanged rows, in row order")
        << QStringLiteral("vc") << QList<qsizetype>{2, 3};
    QTest::newRow("a changed row before an unchanged one") << QStringLiteral("奶") << QList<qsizetype>{0, 4};
    QTest::newRow("only in unchanged rows") << QStringLiteral("鸡蛋") << QList<qsizetype>{1, 5};
    QTest::newRow("only in a changed row, first") << QStringLiteral("ad") << QList<qsizetype>{0};
    // The base still holds "AD钙奶" for row 0, so a search that looked at the base of a changed row
    // would wrongly find it.
    QTest::newRow("a changed row's text before folding is not its text")
        << QStringLiteral("AD") << QList<qsizetype>{};
    // The needle is compared as given; a caller who wants to ignore case has to fold it first.
    QTest::newRow("capitals every holder folded away") << QStringLiteral("VC") << QList<qsizetype>{};
    QTest::newRow("a changed row last") << QStringLiteral("ａ级") << QList<qsizetype>{5};
    QTest::newRow("nowhere") << QStringLiteral("牛肉") << QList<qsizetype>{};
}

void OverlaidTextsTest::containing()
{
    QFETCH(QString, needle);
    QFETCH(QList<qsizetype>, rows);
    const PackedTexts texts = packed(names);
    const TextChanges changes = folded(texts);
    QList<qsizetype> found;
    OverlaidTexts(texts, changes).forEachContaining(needle, [&](qsizetype row) { found << row; });
    QCOMPARE(found, rows);
}

void OverlaidTextsTest::wholeChangesNeedNoBase()
{
    // The packed base is a temporary that is gone after this statement, so the reads below can
    // draw on nothing but the changes themselves.
    const TextChanges changes = folded(packed(names), true);
    QVERIFY(changes.isWhole());
    const PackedTexts none;
    const OverlaidTexts overlaid(none, changes);
    QCOMPARE(overlaid.size(), 6);
    QCOMPARE(overlaid.at(1), u"鸡蛋");
    QCOMPARE(overlaid.at(3), u"vc饮料");
    QList<qsizetype> found;
    overlaid.forEachContaining(u"vc", [&](qsizetype row) { found << row; });
    QCOMPARE(found, (QList<qsizetype>{2, 3}));
}

// Nothing here needs an application object, so the test runs without one.
QTEST_APPLESS_MAIN(OverlaidTextsTest)
#include "OverlaidTextsTest.moc"
