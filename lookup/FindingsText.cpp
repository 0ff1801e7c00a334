// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/FindingsText.h"

#include "food/Nutrients.h"
#include "food/Schema.h"

#include <QStringList>

namespace {

// The caption and unit the details panel gives the column: "钙", "mg".
std::pair<QString, QString> captionOf(const QString& column)
{
    if (column.compare(Schema::SheB, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("可食部"), QStringLiteral("%")};
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (column.compare(QString::fromLatin1(nutrient.column), Qt::CaseInsensitive) == 0 ||
            column.compare(QString::fromLatin1(nutrient.rankingColumn), Qt::CaseInsensitive) == 0)
            return {QString::fromUtf8(nutrient.caption), QString::fromUtf8(nutrient.unitSymbol)};
    }
    return {column, QString()};
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString line(const FoodTableProblem& problem)
{
    using Kind = FoodTableProblem::Kind;
    const auto [caption, unit] = captionOf(problem.columns.value(0));
    if (problem.moreRows > 0)
        return QStringLiteral("%1：另有%2行的%3同样不可信")
            .arg(problem.table, QString::number(problem.moreRows),
                 problem.columns.isEmpty() ? QStringLiteral("数值") : caption);
    QString place = QStringLiteral("%1 第%2行").arg(problem.table, QString::number(problem.row));
    if (!problem.name.isEmpty())
        place += QStringLiteral("（%1）").arg(problem.name);
    const QString value = problem.value.toText();
    switch (problem.kind) {
    case Kind::EmptyName:
        return QStringLiteral("%1：食物没有名称").arg(place);
    case Kind::NotFinite:
        return QStringLiteral("%1：%2 不是有限的数").arg(place, caption);
    case Kind::NegativeAmount:
        return QStringLiteral("%1：%2 %3 %4，含量不能为负").arg(place, caption, value, unit);
    case Kind::MoreThanTheFood:
        return QStringLiteral("%1：%2 %3 克，超过食物本身的重量").arg(place, caption, value);
    case Kind::SumMoreThanTheFood:
        return QStringLiteral("%1：水份、蛋白质、脂肪和糖类共 %2 克，超过食物本身的重量").arg(place, value);
    case Kind::MassMoreThanTheFood:
        return QStringLiteral("%1：水份、蛋白质、脂肪、糖类与矿物质、维生素共 %2 克，超过食物本身的重量")
            .arg(place, value);
    case Kind::EnergyMoreThanItsParts:
        return QStringLiteral("%1：热能 %2 kJ，超过其蛋白质、脂肪和糖类所能提供的 %3 kJ")
            .arg(place, value, number(problem.bound));
    case Kind::AboveCeiling:
        return QStringLiteral("%1：%2 %3 %4，超过任何食物的含量（至多 %5 %4）")
            .arg(place, caption, value, unit, number(problem.bound));
    case Kind::PortionOutOfRange:
        return QStringLiteral("%1：可食部 %2 %，不在 0 到 100 % 之间").arg(place, value);
    default:
        return QStringLiteral("%1：%2 %3").arg(place, caption, value);
    }
}

} // namespace

FindingsText FindingsText::of(const Database::Findings& findings)
{
    QStringList text;
    QStringList details;
    if (findings.digest.state == DigestVerdict::State::Differs) {
        text.append(QStringLiteral("食物数据库在生成后被修改或损坏，与生成时不符的表：%1")
                        .arg(findings.digest.differing.join(QStringLiteral("、"))));
    }
    if (!findings.untrustedValues.isEmpty()) {
        text.append(QStringLiteral("食物数据库中有不可信的数值，这些食物的数据可能有误"));
        for (const FoodTableProblem& problem : findings.untrustedValues)
            details.append(line(problem));
    }
    return {text.join(QLatin1Char('\n')), details.join(QLatin1Char('\n'))};
}
