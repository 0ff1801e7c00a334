// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

class Database;
class OpeningDialog;
class QWidget;

/// Follows an open of the database that takes more than a moment: shows its progress over the window,
/// blocking it, until the open ends; the user may quit instead of waiting.
class OpeningProgress : public QObject
{
    Q_OBJECT

public:
    /// The dialog shows once the window does; database must be opening ahead.
    OpeningProgress(Database& database, QWidget* window);
    ~OpeningProgress() override;

signals:
    /// The open has ended, well or not; the dialog is gone.
    void ended();
    /// The user chose to quit and the open has stopped; the dialog is gone.
    void quitChosen();

private:
    void follow();

    Database& m_database;
    OpeningDialog* m_dialog;
    QTimer m_timer;
    bool m_quitting = false;
};
