// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/AboutWindow.h"

#include "ui/main/FormBuilder.h"
#include "ui/main/Publisher.h"

#include <QLabel>

namespace {

// 380 × 250 with its frame: less a 3-pixel border each side and a 26-pixel title bar.
constexpr QSize clientSize(374, 221);
constexpr QPoint designPosition(50, 50);

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("关于"));
    setModal(true);
    setFixedSize(clientSize);
    move(designPosition);
    buildForm(this, aboutWindowLayout());
    auto* text = findChild<QLabel*>(AboutControl::标签1.toString());
    text->setText(aboutText());
}
