// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HyperlinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

HyperlinkLabel::HyperlinkLabel(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent), m_address(address)
{
    setToolTip(address.toDisplayString());
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(m_address);
    QLabel::mouseReleaseEvent(event);
}

void HyperlinkLabel::setBackgroundColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

// Only the text's own extent is painted opaque: a link hides the caption beneath it that names the
// same nutrient, but never the unit caption beside it that its box happens to reach into.
void HyperlinkLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QSize textSize(fontMetrics().horizontalAdvance(text()), contentsRect().height());
        painter.fillRect(QStyle::alignedRect(layoutDirection(), alignment(), textSize, contentsRect()),
                         palette().color(QPalette::Window));
    }
    QLabel::paintEvent(event);
}
