// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

/// Draws a cell's share of a daily reference as a bar: full width is 100 %. A limit past 100 % is
/// drawn hatched in red across the whole cell; a target past 100 % simply fills it.
class ShareBarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The share in percent (a double) the bar draws; no value draws nothing.
    static constexpr int ShareRole = Qt::UserRole;
    /// True when the share is of a limit.
    static constexpr int LimitRole = Qt::UserRole + 1;

    explicit ShareBarDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    /// Draws a share as a bar filling frame at 100 %; the same drawing on screen, on paper and in images.
    /// A pattern other than solid fills the bar with that pattern over a lighter tint, so that bars side by
    /// side (the foods of a comparison) are told apart in black and white too.
    static void paintBar(QPainter* painter, const QRect& frame, double percent, bool limit,
                         const QColor& frameColor, Qt::BrushStyle pattern = Qt::SolidPattern);
    /// A share as the bar's label reads it: "174%", "<1%", "≥ 12%" for a lower bound, "177% 超出上限" for
    /// a limit past 100 %.
    static QString shareText(double percent, bool lowerBound, bool limit);
};
