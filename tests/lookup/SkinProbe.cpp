// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads the skin file named on the command line, shows a label and a button styled by it (which loads
// every image its style sheet names), and prints the style sheet applied. SkinTest runs it as a child
// process, so that a skin that blocks fails the test on a timeout instead of hanging it.

#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    SkinEngine skin;
    if (!skin.load(QString::fromLocal8Bit(argv[1])))
        return 1;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("标签")));
    layout->addWidget(new QPushButton(QStringLiteral("按钮")));
    window.show();
    window.grab();
    const QByteArray styleSheet = application.styleSheet().toUtf8();
    std::fwrite(styleSheet.constData(), 1, size_t(styleSheet.size()), stdout);
    return 0;
}
