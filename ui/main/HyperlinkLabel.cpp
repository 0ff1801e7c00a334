// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/HyperlinkLabel.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

HyperlinkLabel::HyperlinkLabel(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent), m_address(address)
{
    setToolTip(address.toDisplayString());
    setFocusPolicy(Qt::TabFocus);
}

void HyperlinkLabel::setAddress(const QUrl& address)
{
    m_address = address;
    setToolTip(address.toDisplayString());
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(m_address);
    QLabel::mouseReleaseEvent(event);
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        QDesktopServices::openUrl(m_address);
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void HyperlinkLabel::setBackgroundColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

// Only the text's own extent is painted opaque: a link hides the caption beneath it that names the
// same nutrient, but never the unit caption beside it that its box happens to reach into. The focus
// frame goes round that same extent.
void HyperlinkLabel::paintEvent(QPaintEvent* event)
{
    const QSize textSize(fontMetrics().horizontalAdvance(text()), contentsRect().height());
    const QRect textRect = QStyle::alignedRect(layoutDirection(), alignment(), textSize, contentsRect());
    {
        QPainter painter(this);
        painter.fillRect(textRect, palette().color(QPalette::Window));
    }
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = textRect.intersected(rect());
        frame.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}
