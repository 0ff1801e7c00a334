// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

/// A label whose text wraps at its width, set with the tight line spacing of a Song typeface so that
/// a paragraph written for one fits in the same height. CR LF ends a line.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineSpacing() const;
};
