// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/PagodaText.h"

#include "plate/PlateTotals.h"

#include <QDir>

QString PagodaText::mapFailure(const PagodaMapError& error)
{
    const QString path = QDir::toNativeSeparators(error.path);
    QString reason;
    switch (error.kind) {
    case PagodaMapError::Kind::Missing:
        reason = QStringLiteral("膳食宝塔分组文件不存在：%1").arg(path);
        break;
    case PagodaMapError::Kind::Unreadable:
        reason = error.text.isEmpty()
                     ? QStringLiteral("膳食宝塔分组文件不是 UTF-8 文本：%1").arg(path)
                     : QStringLiteral("膳食宝塔分组文件无法读取：%1（%2）").arg(path, error.text);
        break;
    case PagodaMapError::Kind::BadLine:
        reason = QStringLiteral("膳食宝塔分组文件第 %1 行有误：%2").arg(error.line).arg(path);
        if (!error.text.isEmpty())
            reason += QStringLiteral("\n“%1”").arg(error.text);
        break;
    }
    return reason + QStringLiteral("\n食物数据库中的食物都未分组。");
}

QString PagodaText::range(const PagodaGroup& group)
{
    const auto grams = [](double value) { return PlateMath::formatNumber(value, 1); };
    if (group.low && group.high)
        return QStringLiteral("%1～%2 克").arg(grams(*group.low), grams(*group.high));
    if (group.high)
        return QStringLiteral("不超过 %1 克").arg(grams(*group.high));
    if (group.low)
        return QStringLiteral("至少 %1 克").arg(grams(*group.low));
    return QStringLiteral("—");
}

QString PagodaText::amount(const PagodaGroupTotal& total)
{
    const QString number = PlateMath::formatNumber(total.grams, 1) + QStringLiteral(" 克");
    if (total.isLowerBound())
        return QStringLiteral("≥ ") + number +
               (total.isEstimate() ? QStringLiteral("（由钠估算）") : QString());
    return total.isEstimate() ? QStringLiteral("约 ") + number + QStringLiteral("（由钠估算）") : number;
}

QString PagodaText::status(PagodaStatus status)
{
    switch (status) {
    case PagodaStatus::Below:
        return QStringLiteral("偏低");
    case PagodaStatus::Within:
        return QStringLiteral("适宜");
    case PagodaStatus::Above:
        return QStringLiteral("偏高");
    case PagodaStatus::NoRange:
        break;
    }
    return {};
}
