// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/WrappingLabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <vector>

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

int WrappingLabel::lineSpacing() const
{
    return QFontInfo(font()).pixelSize() + 2;
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    QString body = text();
    if (body.endsWith(QLatin1String("\r\n")))
        body.chop(2);
    const int spacing = lineSpacing();
    const QFontMetrics metrics(font());
    // Each line's text sits in the middle of its slot.
    const int lineTop = (spacing - metrics.height()) / 2;

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    int height = 0;
    for (const QString& paragraph : body.split(QStringLiteral("\r\n"))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, height + lineTop));
            height += spacing;
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int top = area.top() + ((alignment() & Qt::AlignVCenter) ? (area.height() - height) / 2 : 0);
    for (const auto& layout : layouts)
        layout->draw(&painter, QPointF(area.left(), top));
}
