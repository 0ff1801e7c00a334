// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/Layout.h"

#include <QApplication>
#include <QFont>

// Like the font it stands for, Noto Sans Mono CJK gives Latin letters half the width of a Chinese
// character, so the captions fit the fixed widths of the layout.
void applyLayoutFonts()
{
    QFont::insertSubstitutions(QString::fromUtf8(layoutFontFamily),
                               {QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                                QStringLiteral("WenQuanYi Micro Hei")});
    // Controls without a font of their own use the layout's font at the toolkit's usual 9 points.
    QApplication::setFont(QFont(QString::fromUtf8(layoutFontFamily), 9));
}
