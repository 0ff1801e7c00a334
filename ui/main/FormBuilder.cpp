// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/FormBuilder.h"

#include "ui/main/HyperlinkLabel.h"
#include "ui/main/ListBox.h"
#include "ui/main/Publisher.h"
#include "ui/main/ReportList.h"
#include "ui/main/WrappingLabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

constexpr QRgb linkBlue = 0x0000ff;

QFont layoutFont(const QFont& base, double pointSize)
{
    QFont font = base;
    font.setFamily(QString::fromUtf8(layoutFontFamily));
    font.setPointSizeF(pointSize);
    return font;
}

void setTextColor(QWidget* widget, QRgb rgb)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    widget->setPalette(palette);
}

QLabel* createLabel(const LayoutRow& row, QWidget* parent)
{
    QLabel* label = row.wordWrap ? new WrappingLabel(parent) : new QLabel(parent);
    label->setText(QString::fromUtf8(row.caption));
    label->setAlignment(row.alignment ? row.alignment : (Qt::AlignLeft | Qt::AlignVCenter));
    label->setProperty(tagProperty, row.tag ? QString::number(row.tag) : QString());
    return label;
}

QLabel* createHyperlinkLabel(const LayoutRow& row, QWidget* parent)
{
    const QString caption = row.caption ? QString::fromUtf8(row.caption) : linkCaption(row.link);
    auto* label = new HyperlinkLabel(caption, linkAddress(row.link), parent);
    QFont font = layoutFont(label->font(), 9);
    font.setUnderline(true);
    font.setBold(false);
    label->setFont(font);
    setTextColor(label, linkBlue);
    label->setAlignment(row.alignment ? row.alignment : (Qt::AlignLeft | Qt::AlignVCenter));
    if (row.handCursor)
        label->setCursor(Qt::PointingHandCursor);
    return label;
}

ReportList* createReportList(QWidget* parent)
{
    auto* list = new ReportList(parent);
    list->setHeaderText(0, QStringLiteral("食物名称"));
    list->setHeaderText(1, QStringLiteral("蛋白质"));
    list->setColumnWidth(0, 160);
    list->setColumnWidth(1, 160);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    return list;
}

QObject* createControl(const LayoutRow& row, QWidget* window)
{
    switch (row.kind) {
    case ControlKind::Label:
        return createLabel(row, window);
    case ControlKind::HyperlinkLabel:
        return createHyperlinkLabel(row, window);
    case ControlKind::Button: {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), window);
        // Enter on a focused button clicks it, as Space does.
        button->setAutoDefault(true);
        return button;
    }
    case ControlKind::EditBox:
        return new QLineEdit(window);
    case ControlKind::ListBox:
        return new ListBox(window);
    case ControlKind::ComboBox:
        return new QComboBox(window);
    case ControlKind::ReportList:
        return createReportList(window);
    case ControlKind::GroupBox:
        return new QGroupBox(window);
    case ControlKind::DatabaseComponent:
        // The database connection has no visible presence: a plain object that names it.
        return new QObject(window);
    }
    return nullptr;
}

} // namespace

void buildForm(QWidget* window, std::span<const LayoutRow> layout)
{
    std::vector<QWidget*> widgets;
    for (const LayoutRow& row : layout) {
        QObject* object = createControl(row, window);
        object->setObjectName(row.name.toString());
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        widget->setGeometry(row.geometry());
        if (row.pointSize > 0 && row.kind != ControlKind::HyperlinkLabel)
            widget->setFont(layoutFont(widget->font(), row.pointSize));
        if (row.textColor != 0)
            setTextColor(widget, row.textColor);
        widget->setVisible(!row.hidden);
        // What a screen reader speaks: the caption of a label, link or button.
        if (row.caption && *row.caption)
            widget->setAccessibleName(QString::fromUtf8(row.caption));
        else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            widget->setAccessibleName(label->text());
        widgets.push_back(widget);
    }
    for (const LayoutRow& row : layout) {
        if (row.parent) {
            auto* child = window->findChild<QWidget*>(row.name.toString(), Qt::FindDirectChildrenOnly);
            auto* container = window->findChild<QWidget*>(row.parent->toString());
            child->setParent(container);
            child->setGeometry(row.geometry());
            child->setVisible(!row.hidden);
        }
    }
    // Later siblings paint over earlier ones; raising from the last row up puts the first row on top.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        (*it)->raise();
}
