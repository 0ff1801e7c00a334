// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/PagodaText.h"

#include <QTest>

Q_DECLARE_METATYPE(PagodaMapError)
Q_DECLARE_METATYPE(PagodaStatus)

/// The words the windows show for the pagoda groups.
class PagodaTextTest : public QObject
{
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
    void ranges_data();
    void ranges();
    void amounts_data();
    void amounts();
    void statuses_data();
    void statuses();
};

void PagodaTextTest::failures_data()
{
    QTest::addColumn<PagodaMapError>("error");
    QTest::addColumn<QString>("text");
    const QString path = QStringLiteral("/opt/platewise/pagoda-groups.csv");
    QTest::newRow("missing")
        << PagodaMapError{PagodaMapError::Kind::Missing, path, 0, {}}
        << "膳食宝塔分组文件不存在：/opt/platewise/pagoda-groups.csv\n食物数据库中的食物都未分组。";
    QTest::newRow("not UTF-8") << PagodaMapError{PagodaMapError::Kind::Unreadable, path, 0, {}}
                               << "膳食宝塔分组文件不是 UTF-8 文本：/opt/platewise/pagoda-groups.csv\n"
                                  "食物数据库中的食物都未分组。";
    QTest::newRow("unreadable") << PagodaMapError{PagodaMapError::Kind::Unreadable, path, 0,
                                                  QStringLiteral("权限不足")}
                                << "膳食宝塔分组文件无法读取：/opt/platewise/pagoda-groups.csv（权限不足）\n"
                                   "食物数据库中的食物都未分组。";
    QTest::newRow("a bad line")
        << PagodaMapError{PagodaMapError::Kind::BadLine, path, 7, QStringLiteral("乳品类,,milk")}
        << "膳食宝塔分组文件第 7 "
           "行有误：/opt/platewise/pagoda-groups.csv\n“乳品类,,milk”\n食物数据库中的食物都未分组。";
}

void PagodaTextTest::failures()
{
    QFETCH(PagodaMapError, error);
    QTEST(PagodaText::mapFailure(error), "text");
}

void PagodaTextTest::ranges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("grains") << "grains"
                            << "200～300 克";
    QTest::newRow("eggs") << "eggs"
                          << "40～50 克";
    QTest::newRow("salt") << "salt"
                          << "不超过 5 克";
    QTest::newRow("other") << "other"
                           << "—";
}

void PagodaTextTest::ranges()
{
    QFETCH(QString, key);
    const PagodaGroup* group = Pagoda::byKey(key);
    QVERIFY(group);
    QTEST(PagodaText::range(*group), "text");
}

void PagodaTextTest::amounts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("grams");
    QTest::addColumn<bool>("lowerBound");
    QTest::addColumn<QString>("text");
    QTest::newRow("grams") << "grains" << 260.0 << false << "260 克";
    QTest::newRow("a part of a gram") << "vegetables" << 62.54 << false << "62.5 克";
    QTest::newRow("a lower bound") << "eggs" << 31.875 << true << "≥ 31.9 克";
    QTest::newRow("salt, an estimate") << "salt" << 4.134612 << false << "约 4.1 克（由钠估算）";
    QTest::newRow("salt, at least") << "salt" << 4.134612 << true << "≥ 4.1 克（由钠估算）";
}

void PagodaTextTest::amounts()
{
    QFETCH(QString, key);
    QFETCH(double, grams);
    QFETCH(bool, lowerBound);
    PagodaGroupTotal total;
    total.group = Pagoda::byKey(key);
    QVERIFY(total.group);
    total.grams = grams;
    if (lowerBound)
        total.foodsWithoutAmount << QStringLiteral("菠菜（蔬菜类）");
    QTEST(PagodaText::amount(total), "text");
}

void PagodaTextTest::statuses_data()
{
    QTest::addColumn<PagodaStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("below") << PagodaStatus::Below << "偏低";
    QTest::newRow("within") << PagodaStatus::Within << "适宜";
    QTest::newRow("above") << PagodaStatus::Above << "偏高";
    QTest::newRow("no range") << PagodaStatus::NoRange << "";
}

void PagodaTextTest::statuses()
{
    QFETCH(PagodaStatus, status);
    QTEST(PagodaText::status(status), "text");
}

QTEST_GUILESS_MAIN(PagodaTextTest)
#include "PagodaTextTest.moc"
