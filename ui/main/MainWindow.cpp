// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/MainWindow.h"

#include "ui/main/AboutWindow.h"
#include "ui/main/FormBuilder.h"
#include "ui/main/HyperlinkLabel.h"
#include "ui/main/Layout.h"
#include "ui/main/Publisher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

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

// After the ranking come the nutrient links as the details panel reads, row by row and left before
// right, then the bottom edge from left to right.
constexpr ControlName tabOrder[] = {M::编辑框1,      M::按钮1,        M::列表框1,     M::列表框2,
                                    M::组合框1,      M::组合框2,      M::超级列表框1, M::超级链接框10,
                                    M::超级链接框11, M::超级链接框1,  M::超级链接框2, M::超级链接框3,
                                    M::超级链接框6,  M::超级链接框12, M::超级链接框7, M::超级链接框4,
                                    M::超级链接框5,  M::超级链接框8,  M::超级链接框9, M::按钮2};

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
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &MainWindow::openFocusedMenu);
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

void MainWindow::setEncyclopedia(Encyclopedia encyclopedia)
{
    for (const LayoutRow& row : mainWindowLayout()) {
        if (row.kind == ControlKind::HyperlinkLabel && row.link)
            control<HyperlinkLabel>(row.name)->setAddress(linkAddress(row.link, encyclopedia));
    }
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

// Shift+F10 does what the Menu key does: the focused control's menu opens at its focused item (a list's
// current row), or in its middle.
void MainWindow::openFocusedMenu()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    const QPoint position = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, position, focused->mapToGlobal(position));
    QApplication::sendEvent(focused, &event);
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
