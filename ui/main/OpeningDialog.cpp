// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/OpeningDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

OpeningDialog::OpeningDialog(QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_step(new QLabel(QStringLiteral("正在打开食物数据库……"), this)), m_bar(new QProgressBar(this)),
      m_quit(new QPushButton(QStringLiteral("退出程序(&Q)"), this))
{
    setObjectName(QStringLiteral("openingDialog"));
    setWindowTitle(QStringLiteral("正在打开食物数据库"));
    setWindowModality(Qt::WindowModal);
    m_step->setObjectName(QStringLiteral("openingStep"));
    m_step->setMinimumWidth(m_step->fontMetrics().horizontalAdvance(QStringLiteral("正在打开食物数据库……")) *
                            3 / 2);
    m_bar->setObjectName(QStringLiteral("openingProgress"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setAccessibleName(QStringLiteral("打开进度"));
    m_quit->setObjectName(QStringLiteral("quitButton"));
    m_quit->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_quit, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    connect(m_quit, &QPushButton::clicked, this, &OpeningDialog::quitChosen);
}

void OpeningDialog::showProgress(const QString& step, int percent)
{
    m_step->setText(step);
    m_bar->setValue(qBound(0, percent, 100));
}

void OpeningDialog::showQuitting()
{
    m_step->setText(QStringLiteral("正在退出……"));
    m_quit->setEnabled(false);
}

// Only the end of the opening closes the dialog: the window behind it has nothing to show before.
void OpeningDialog::reject() {}

void OpeningDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
