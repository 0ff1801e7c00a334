// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include "ui/AboutWindow.h"
#include "ui/FormBuilder.h"
#include "ui/HyperlinkLabel.h"
#include "ui/Layout.h"
#include "ui/Publisher.h"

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

// What a screen reader says before each value of the details panel: its nutrient and unit in words.
struct ValueName
{
    ControlName label;
    const char* spoken;
};
constexpr ValueName valueNames[] = {
    {M::标签32, "热能（千焦）"},     {M::标签33, "维生素E（毫克）"},    {M::标签34, "水份（克）"},
    {M::标签35, "胆固醇（毫克）"},   {M::标签36, "蛋白质（克）"},       {M::标签37, "钾（毫克）"},
    {M::标签38, "脂肪（克）"},       {M::标签39, "钠（毫克）"},         {M::标签40, "糖类（克）"},
    {M::标签41, "钙（毫克）"},       {M::标签42, "纤维素（克）"},       {M::标签43, "镁（毫克）"},
    {M::标签44, "胡萝卜素（微克）"}, {M::标签45, "铁（毫克）"},         {M::标签46, "VA当量（微克）"},
    {M::标签47, "锰（毫克）"},       {M::标签48, "视黄醇当量（微克）"}, {M::标签49, "锌（毫克）"},
    {M::标签50, "维生素B1（毫克）"}, {M::标签51, "铜（毫克）"},         {M::标签52, "维生素B2（毫克）"},
    {M::标签53, "磷（毫克）"},       {M::标签54, "维生素PP（毫克）"},   {M::标签55, "硒（毫克）"},
};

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
    for (const ValueName& value : valueNames)
        control<QLabel>(value.label)->setAccessibleName(QString::fromUtf8(value.spoken));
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
