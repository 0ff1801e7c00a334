// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

/// Shows over its window that the food table is being opened and how far it is, with a way to quit. It
/// blocks the window until it is closed; Escape and the title bar's close do not close it.
class OpeningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpeningDialog(QWidget* window);

    /// Shows the step under way and the share done, 0 to 100.
    void showProgress(const QString& step, int percent);
    /// Says that the program is quitting and no longer offers to quit.
    void showQuitting();

signals:
    /// The user chose to quit instead of waiting.
    void quitChosen();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_step;
    QProgressBar* m_bar;
    QPushButton* m_quit;
};
