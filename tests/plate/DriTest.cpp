// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"
#include "plate/DailyReferences.h"
#include "plate/DailyTargets.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(DailyReference)
Q_DECLARE_METATYPE(DriSex)
Q_DECLARE_METATYPE(DriAges)
Q_DECLARE_METATYPE(DriKind)

/// The adult DRIs by sex and age group: each figure's amount and edition, how a figure is found for a
/// group, the names the window shows, and the keys an earlier version stored the choice by.
class DriTest : public QObject
{
    Q_OBJECT

private slots:
    void amountsAndEditions_data();
    void amountsAndEditions();
    void aFigureIsFoundForItsGroup_data();
    void aFigureIsFoundForItsGroup();
    void eachFigureIsThereOnce();
    void names_data();
    void names();
    void vitaminAIsComparedWithANote_data();
    void vitaminAIsComparedWithANote();
    void storedKeys_data();
    void storedKeys();
};

namespace {

constexpr DailyReference driReferences[] = {DailyReference::AdultMan18To29, DailyReference::AdultMan30To49,
                                            DailyReference::AdultWoman18To29,
                                            DailyReference::AdultWoman30To49};

} // namespace

void DriTest::amountsAndEditions_data()
{
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("amount"); // NaN: none
    QTest::addColumn<int>("edition");   // 0: none said
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("source");

    const double none = NAN;
    const QString dri2013 = QStringLiteral("中国居民膳食营养素参考摄入量 2013 版（18～49 岁组）");
    QTest::newRow("men 18-29 protein 65 g, 2013") << DailyReference::AdultMan18To29 << "DanBZ" << 65.0 << 2013
                                                  << "成年男性 18～29 岁 DRIs 2013 版" << dri2013;
    QTest::newRow("men 30-49 protein: the same 65 g") << DailyReference::AdultMan30To49 << "DanBZ" << 65.0
                                                      << 2013 << "成年男性 30～49 岁 DRIs 2013 版" << dri2013;
    // The 2023 figures that circulate (men 9000 / 8580 kJ) are not confirmed: 2013's 9410 kJ for both.
    QTest::newRow("men 30-49 energy stays 2013's 9410 kJ")
        << DailyReference::AdultMan30To49 << "RiNeng" << 9410.0 << 2013 << "成年男性 30～49 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("women 18-29 energy 7530 kJ") << DailyReference::AdultWoman18To29 << "RiNeng" << 7530.0
                                                << 2013 << "成年女性 18～29 岁 DRIs 2013 版" << dri2013;
    QTest::newRow("women 18-29 iron stays 2013's 20 mg")
        << DailyReference::AdultWoman18To29 << "Tie" << 20.0 << 2013 << "成年女性 18～29 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("women 30-49 zinc stays 2013's 7.5 mg")
        << DailyReference::AdultWoman30To49 << "Xing" << 7.5 << 2013 << "成年女性 30～49 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("men 30-49 zinc stays 2013's 12.5 mg")
        << DailyReference::AdultMan30To49 << "Xing" << 12.5 << 2013 << "成年男性 30～49 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("men 30-49 magnesium stays 2013's 330 mg")
        << DailyReference::AdultMan30To49 << "Mei" << 330.0 << 2013 << "成年男性 30～49 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("women 30-49 vitamin A 700 µg RAE") << DailyReference::AdultWoman30To49 << "VA" << 700.0
                                                      << 2013 << "成年女性 30～49 岁 DRIs 2013 版" << dri2013;
    QTest::newRow("fibre for either sex, as the ranking spells it")
        << DailyReference::AdultWoman30To49 << "WeiSS" << 25.0 << 2013 << "成年女性 30～49 岁 DRIs 2013 版"
        << dri2013;
    QTest::newRow("women 30-49 sodium 1500 mg") << DailyReference::AdultWoman30To49 << "Na" << 1500.0 << 2013
                                                << "成年女性 30～49 岁 DRIs 2013 版" << dri2013;
    QTest::newRow("the DRIs set no fat: no edition")
        << DailyReference::AdultMan18To29 << "ZhiF" << none << 0 << "成年男性 18～29 岁 DRIs" << QString();
    QTest::newRow("nor vitamin C") << DailyReference::AdultWoman18To29 << "WeiC" << none << 0
                                   << "成年女性 18～29 岁 DRIs" << QString();
    QTest::newRow("the NRV 2025's zinc: no edition of the DRIs")
        << DailyReference::Nrv2025 << "Xing" << 11.0 << 0 << "NRV 2025" << QString();
    QTest::newRow("own targets: no edition")
        << DailyReference::Own << "DanBZ" << none << 0 << "我的目标" << QString();
}

void DriTest::amountsAndEditions()
{
    QFETCH(DailyReference, reference);
    QFETCH(QString, column);
    QFETCH(double, amount);
    QFETCH(int, edition);
    QFETCH(QString, shortName);
    QFETCH(QString, source);
    QCOMPARE(DailyReferences::amount(reference, column),
             std::isnan(amount) ? std::optional<double>() : std::optional(amount));
    QCOMPARE(DailyReferences::edition(reference, column), edition ? std::optional(edition) : std::nullopt);
    QCOMPARE(DailyReferences::shortName(reference, column), shortName);
    QCOMPARE(DailyReferences::amountSource(reference, column), source);
}

void DriTest::aFigureIsFoundForItsGroup_data()
{
    QTest::addColumn<DriSex>("sex");
    QTest::addColumn<DriAges>("ages");
    QTest::addColumn<QString>("column");
    QTest::addColumn<DriKind>("kind");
    QTest::addColumn<double>("amount"); // NaN: none found
    QTest::addColumn<int>("edition");

    using enum DriSex;
    using enum DriAges;
    const double none = NAN;
    QTest::newRow("men 18-29: the figure of their age group")
        << Male << From18To29 << "Xing" << DriKind::Amount << 12.5 << 2023;
    QTest::newRow("men 30-49: the figure of theirs")
        << Male << From30To49 << "Xing" << DriKind::Amount << 12.0 << 2023;
    QTest::newRow("women 30-49: the figure both groups share")
        << Female << From30To49 << "Xing" << DriKind::Amount << 8.5 << 2023;
    QTest::newRow("women 18-29: a 2013 figure for either sex")
        << Female << From18To29 << "Tong" << DriKind::Amount << 0.8 << 2013;
    QTest::newRow("a ceiling is not an amount") << Male << From18To29 << "Na" << DriKind::Amount << none << 0;
    QTest::newRow("the ceiling") << Female << From30To49 << "Na" << DriKind::Ceiling << 2000.0 << 2013;
    QTest::newRow("a nutrient without a figure")
        << Male << From18To29 << "Tie" << DriKind::Amount << none << 0;
    QTest::newRow("a column no nutrient has") << Male << From18To29 << "Zn" << DriKind::Amount << none << 0;
}

void DriTest::aFigureIsFoundForItsGroup()
{
    QFETCH(DriSex, sex);
    QFETCH(DriAges, ages);
    QFETCH(QString, column);
    QFETCH(DriKind, kind);
    QFETCH(double, amount);
    QFETCH(int, edition);
    using enum DriSex;
    using enum DriAges;
    using enum DriKind;
    // A table as one with confirmed figures of 2023 looks: zinc by age group for men, one for women.
    const DriFigure figures[] = {
        {"Xing", Male, From18To29, Amount, 12.5, 2023, "a"},
        {"Xing", Male, From30To49, Amount, 12.0, 2023, "a"},
        {"Xing", Female, From18To49, Amount, 8.5, 2023, "a"},
        {"Tong", Either, From18To49, Amount, 0.8, 2013, "b"},
        {"Na", Either, From18To49, Ceiling, 2000, 2013, "b"},
    };
    const std::optional<DriFigure> found = DailyReferences::findFigure(figures, {sex, ages}, column, kind);
    QCOMPARE(found.has_value(), !std::isnan(amount));
    if (!found)
        return;
    QCOMPARE(found->amount, amount);
    QCOMPARE(found->edition, edition);
}

void DriTest::eachFigureIsThereOnce()
{
    const std::span<const DriFigure> figures = DailyReferences::driFigures();
    for (const DailyReference reference : driReferences) {
        const DriGroup group = *DailyReferences::driGroup(reference);
        for (const Nutrient& nutrient : Nutrients::all()) {
            for (const DriKind kind : {DriKind::Amount, DriKind::Ceiling}) {
                int matches = 0;
                for (const DriFigure& figure : figures) {
                    const bool sex = figure.sex == group.sex || figure.sex == DriSex::Either;
                    const bool ages = figure.ages == group.ages || figure.ages == DriAges::From18To49;
                    matches += sex && ages && figure.kind == kind &&
                               QLatin1String(figure.column) == QLatin1String(nutrient.column);
                }
                QVERIFY2(matches <= 1, nutrient.column);
            }
        }
    }
    for (const DriFigure& figure : figures) {
        // Every column is one the catalogue names as such; a nutrient the DRIs set has an NRV too.
        QCOMPARE(DailyReferences::canonicalColumn(QLatin1String(figure.column)),
                 QLatin1String(figure.column));
        QVERIFY2(DailyReferences::covers(QLatin1String(figure.column)), figure.column);
        QVERIFY(figure.edition == 2013 || figure.edition == 2023);
        // The 2013 edition's adults are one group, 18 to 49.
        QVERIFY(figure.edition == 2023 || figure.ages == DriAges::From18To49);
        QVERIFY(figure.amount > 0);
        QVERIFY(QByteArray(figure.source).contains(QByteArray::number(figure.edition)));
    }
}

void DriTest::names_data()
{
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("name");

    QTest::newRow("men 18-29") << DailyReference::AdultMan18To29
                               << "中国居民膳食营养素参考摄入量 成年男性 18～29 岁"
                               << "成年男性 18～29 岁 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；"
                                  "各项数值均出自 2013 版的 18～49 岁组）";
    QTest::newRow("men 30-49") << DailyReference::AdultMan30To49
                               << "中国居民膳食营养素参考摄入量 成年男性 30～49 岁"
                               << "成年男性 30～49 岁 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；"
                                  "各项数值均出自 2013 版的 18～49 岁组）";
    QTest::newRow("women 18-29") << DailyReference::AdultWoman18To29
                                 << "中国居民膳食营养素参考摄入量 成年女性 18～29 岁"
                                 << "成年女性 18～29 岁 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；"
                                    "各项数值均出自 2013 版的 18～49 岁组）";
    QTest::newRow("women 30-49") << DailyReference::AdultWoman30To49
                                 << "中国居民膳食营养素参考摄入量 成年女性 30～49 岁"
                                 << "成年女性 30～49 岁 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；"
                                    "各项数值均出自 2013 版的 18～49 岁组）";
    QTest::newRow("the label of 2011") << DailyReference::Nrv << "营养素参考值 NRV（GB 28050-2011）"
                                       << "营养素参考值 NRV（GB 28050-2011）";
    QTest::newRow("own targets") << DailyReference::Own << "我的每日目标"
                                 << "我的每日目标（未设定的项目按施行中的 NRV）";
}

void DriTest::names()
{
    QFETCH(DailyReference, reference);
    QFETCH(QString, choice);
    QFETCH(QString, name);
    QCOMPARE(DailyReferences::choiceName(reference), choice);
    QCOMPARE(DailyReferences::name(reference), name);
}

void DriTest::vitaminAIsComparedWithANote_data()
{
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<bool>("note");

    QTest::newRow("men 18-29") << DailyReference::AdultMan18To29 << true;
    QTest::newRow("men 30-49") << DailyReference::AdultMan30To49 << true;
    QTest::newRow("women 18-29") << DailyReference::AdultWoman18To29 << true;
    QTest::newRow("women 30-49") << DailyReference::AdultWoman30To49 << true;
    QTest::newRow("the NRV is µg RE as the tables are") << DailyReference::Nrv2025 << false;
}

void DriTest::vitaminAIsComparedWithANote()
{
    QFETCH(DailyReference, reference);
    QFETCH(bool, note);
    const QString text = DailyReferences::note(reference, QStringLiteral("VA"));
    QCOMPARE(text.contains(QStringLiteral("µg RAE")) && text.contains(QStringLiteral("未换算")), note);
    QCOMPARE(text.isEmpty(), !note);
    QCOMPARE(DailyReferences::note(reference, QStringLiteral("DanBZ")), QString());
}

void DriTest::storedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<QString>("written"); // the key the reference is stored by now

    // Before the DRIs were split at 30 a choice of 18 to 49 was stored as adult-man or adult-woman.
    QTest::newRow("an earlier version's men 18-49: 18-29")
        << "adult-man" << DailyReference::AdultMan18To29 << "adult-man-18-29";
    QTest::newRow("an earlier version's women 18-49: 18-29")
        << "adult-woman" << DailyReference::AdultWoman18To29 << "adult-woman-18-29";
    QTest::newRow("men 18-29") << "adult-man-18-29" << DailyReference::AdultMan18To29 << "adult-man-18-29";
    QTest::newRow("men 30-49") << "adult-man-30-49" << DailyReference::AdultMan30To49 << "adult-man-30-49";
    QTest::newRow("women 18-29") << "adult-woman-18-29" << DailyReference::AdultWoman18To29
                                 << "adult-woman-18-29";
    QTest::newRow("women 30-49") << "adult-woman-30-49" << DailyReference::AdultWoman30To49
                                 << "adult-woman-30-49";
    QTest::newRow("the label of 2025") << "nrv-2025" << DailyReference::Nrv2025 << "nrv-2025";
}

void DriTest::storedKeys()
{
    QFETCH(QString, key);
    QFETCH(DailyReference, reference);
    QFETCH(QString, written);
    QCOMPARE(DailyTargets::referenceOf(key), std::optional(reference));
    QCOMPARE(QString(DailyTargets::referenceKey(reference)), written);
    // An earlier version's targets file reads the same way.
    PlateFileError error;
    const std::optional<DailyTargets> read = DailyTargets::fromJson(
        QStringLiteral(R"({"format": "platewise-targets", "version": 1, "reference": "%1", "targets": {}})")
            .arg(key)
            .toUtf8(),
        &error);
    QVERIFY(read);
    QCOMPARE(read->reference, reference);
    QVERIFY(read->toJson().contains(QByteArray("\"") + written.toUtf8() + "\""));
}

QTEST_GUILESS_MAIN(DriTest)
#include "DriTest.moc"
