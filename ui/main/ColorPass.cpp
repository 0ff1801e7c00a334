// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/ColorPass.h"

#include "ui/common/Toolkit.h"
#include "ui/main/FormBuilder.h"
#include "ui/main/HyperlinkLabel.h"
#include "ui/main/MainWindow.h"

#include <QLabel>

namespace {

using M = MainControl;

constexpr ControlName links[] = {M::超级链接框7, M::超级链接框6, M::超级链接框5,
                                 M::超级链接框4, M::超级链接框3, M::超级链接框2,
                                 M::超级链接框1, M::超级链接框8, M::超级链接框9};
constexpr ControlName laterLinks[] = {M::超级链接框10, M::超级链接框11, M::超级链接框12};
constexpr int labelTags = 55;

void setBackground(QWidget* widget, QRgb color)
{
    if (!widget)
        return;
    if (auto* link = qobject_cast<HyperlinkLabel*>(widget)) {
        link->setBackgroundColor(QColor::fromRgb(color));
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QObject* controlWithTag(const MainWindow& window, int tag)
{
    const QString wanted = QString::number(tag);
    const auto children = window.children();
    for (QObject* child : children) {
        if (child->property(tagProperty).toString() == wanted)
            return child;
    }
    return nullptr;
}

} // namespace

void applyColorPass(MainWindow& window, QRgb color)
{
    window.setBackgroundColor(QColor::fromRgb(color));
    for (ControlName name : links)
        setBackground(window.control<QWidget>(name), color);
    setBackground(window.control<QWidget>(M::分组框1), color);
    for (ControlName name : laterLinks)
        setBackground(window.control<QWidget>(name), color);
    for (int tag = 1; tag <= labelTags; ++tag) {
        QObject* control = controlWithTag(window, tag);
        if (!control)
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        if (!label)
            Toolkit::fatalError(Toolkit::FatalError::TypeMismatch);
        setBackground(label, color);
    }
}
