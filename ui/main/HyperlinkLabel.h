// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QUrl>

/// A label that opens its address in the desktop's web browser when clicked, or when Enter or Space is
/// pressed on it. Tab reaches it; a click leaves the focus where it was.
class HyperlinkLabel : public QLabel
{
    Q_OBJECT

public:
    HyperlinkLabel(const QString& caption, const QUrl& address, QWidget* parent);

    QUrl address() const { return m_address; }
    /// Points the link at another address; its tooltip shows it.
    void setAddress(const QUrl& address);

    /// Sets the colour painted behind the link's text.
    void setBackgroundColor(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl m_address;
};
