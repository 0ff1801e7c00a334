// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include "ui/AboutWindow.h"
#include "ui/FormBuilder.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using M = MainControl;

constexpr QSize clientSize(776, 496);
constexpr QPoint designPosition(50, 50);

// Keyboard order follows the way the window is read: search, browse, rank, About.
// The controls that have no caption of their own are named by the label above them.
struct Caption
{
    ControlName control;
    ControlName label;
    const char* description;
};
constexpr Caption captions[] = {
    {M::编辑框1, M::标签1, ""},       {M::列表框1, M::标签27, ""},        {M::列表框2, M::标签2, ""},
    {M::组合框1, M::标签3, "营养素"}, {M::组合框2, M::标签3, "食品种类"}, {M::超级列表框1, M::标签3, ""},
};

constexpr ControlName tabOrder[] = {M::编辑框1, M::按钮1,   M::列表框1,     M::列表框2,
                                    M::组合框1, M::组合框2, M::超级列表框1, M::按钮2};

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("食物营养查询 Platewise V1.0"));
    setFixedSize(clientSize);
    move(designPosition);
    buildForm(this, mainWindowLayout());
    nameInputControls();
    setTabOrder();
    connect(control<QPushButton>(M::按钮2), &QPushButton::clicked, this, &MainWindow::openAboutWindow);
}

void MainWindow::finishCreation()
{
    if (m_created)
        return;
    m_created = true;
    emit created();
}

bool MainWindow::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        emit firstActivated();
    }
    return result;
}

// A palette colour would spread to every control; the window paints its own background instead.
void MainWindow::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    if (m_background.isValid())
        QPainter(this).fillRect(rect(), m_background);
    QWidget::paintEvent(event);
}

void MainWindow::openAboutWindow()
{
    AboutWindow about(this);
    about.exec();
}

void MainWindow::nameInputControls()
{
    for (const Caption& caption : captions) {
        QString name = control<QLabel>(caption.label)->text();
        while (name.endsWith(u':') || name.endsWith(u'：'))
            name.chop(1);
        auto* widget = control<QWidget>(caption.control);
        widget->setAccessibleName(name);
        widget->setAccessibleDescription(QString::fromUtf8(caption.description));
    }
}

void MainWindow::setTabOrder()
{
    QWidget* previous = nullptr;
    for (ControlName name : tabOrder) {
        auto* widget = control<QWidget>(name);
        if (previous) {
            QWidget::setTabOrder(previous, widget);
        } else {
            widget->setFocus();
        }
        previous = widget;
    }
}
