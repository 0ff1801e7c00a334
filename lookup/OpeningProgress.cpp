// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/OpeningProgress.h"

#include "sql/Database.h"
#include "ui/main/OpeningDialog.h"

namespace {

QString stepText(Database::OpenStage stage)
{
    switch (stage) {
    case Database::OpenStage::Checking:
        return QStringLiteral("正在检查数据库文件……");
    case Database::OpenStage::Reading:
        return QStringLiteral("正在读取食物数据……");
    case Database::OpenStage::Indexing:
        return QStringLiteral("正在准备按名称查询……");
    case Database::OpenStage::Done:
        break;
    }
    return QStringLiteral("食物数据库已打开");
}

} // namespace

OpeningProgress::OpeningProgress(Database& database, QWidget* window)
    : QObject(window), m_database(database), m_dialog(new OpeningDialog(window))
{
    connect(m_dialog, &OpeningDialog::quitChosen, this, [this] {
        m_quitting = true;
        m_dialog->showQuitting();
        m_database.stopOpening();
    });
    connect(&m_timer, &QTimer::timeout, this, &OpeningProgress::follow);
    m_timer.start(100);
    follow();
    // Queued: the window is shown by then, and the dialog opens over it.
    QMetaObject::invokeMethod(m_dialog, &QWidget::show, Qt::QueuedConnection);
}

OpeningProgress::~OpeningProgress()
{
    delete m_dialog;
}

void OpeningProgress::follow()
{
    if (m_database.isOpening()) {
        if (!m_quitting) {
            const Database::OpenProgress progress = m_database.openProgress();
            m_dialog->showProgress(stepText(progress.stage), progress.percent);
        }
        return;
    }
    m_timer.stop();
    m_dialog->hide();
    if (m_quitting)
        emit quitChosen();
    else
        emit ended();
    deleteLater();
}
