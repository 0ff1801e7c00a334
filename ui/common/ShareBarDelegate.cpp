// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/ShareBarDelegate.h"

#include "plate/PlateTotals.h"

#include <QPainter>

namespace {

const QColor targetColor(0x4c, 0x9a, 0x5e);
const QColor limitColor(0xd9, 0xa4, 0x41);
const QColor overLimitColor(0xc6, 0x28, 0x28);

} // namespace

ShareBarDelegate::ShareBarDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant share = index.data(ShareRole);
    if (!share.isValid())
        return;
    paintBar(painter, option.rect.adjusted(3, 4, -3, -4), share.toDouble(), index.data(LimitRole).toBool(),
             option.palette.color(QPalette::Mid));
}

void ShareBarDelegate::paintBar(QPainter* painter, const QRect& frame, double percent, bool limit,
                                const QColor& frameColor, Qt::BrushStyle pattern)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    painter->save();
    const int filled = int(frame.width() * std::clamp(percent, 0.0, 100.0) / 100.0);
    const QRect bar(frame.topLeft(), QSize(filled, frame.height()));
    if (limit && percent > 100) {
        painter->fillRect(frame, overLimitColor.lighter(170));
        painter->fillRect(frame,
                          QBrush(overLimitColor, pattern == Qt::SolidPattern ? Qt::BDiagPattern : pattern));
        painter->setPen(QPen(overLimitColor, 2));
        painter->drawRect(frame.adjusted(1, 1, -1, -1));
    } else {
        const QColor color = limit ? limitColor : targetColor;
        if (pattern == Qt::SolidPattern) {
            painter->fillRect(bar, color);
        } else {
            painter->fillRect(bar, color.lighter(150));
            painter->fillRect(bar, QBrush(color.darker(250), pattern));
        }
        painter->setPen(frameColor);
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QString ShareBarDelegate::shareText(double percent, bool lowerBound, bool limit)
{
    QString text = percent > 0 && percent < 0.5 ? QStringLiteral("<1%")
                                                : PlateMath::formatNumber(percent, 0) + QLatin1Char('%');
    if (lowerBound)
        text = QStringLiteral("≥ ") + text;
    if (limit && percent > 100)
        text += QStringLiteral(" 超出上限");
    return text;
}
