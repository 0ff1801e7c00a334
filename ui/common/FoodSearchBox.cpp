// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/FoodSearchBox.h"

#include "food/FoodCatalogue.h"
#include "ui/common/FoodHitsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

FoodSearchBox::FoodSearchBox(const FoodCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue), m_hitsModel(new FoodHitsModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_text->setAccessibleName(QStringLiteral("查找食物"));
    m_text->setPlaceholderText(QStringLiteral("食物名称、拼音或俗名，回车查找"));
    auto* label = new QLabel(QStringLiteral("查找食物(&F)："), this);
    label->setObjectName(QStringLiteral("searchLabel"));
    label->setBuddy(m_text);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    layout->addLayout(row);

    m_hits = new QListView(this);
    m_hits->setModel(m_hitsModel);
    m_hits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hits->setObjectName(QStringLiteral("searchHits"));
    m_hits->setAccessibleName(QStringLiteral("查找结果"));
    // A search can list tens of thousands of foods: rows of one height are laid out without measuring each.
    m_hits->setUniformItemSizes(true);
    layout->addWidget(m_hits, 1);
    setFocusProxy(m_text);
    setTabOrder(m_text, m_hits);

    connect(m_text, &QLineEdit::returnPressed, this, &FoodSearchBox::search);
    connect(m_hits, &QListView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_hitsModel->hits().size())
            emit foodChosen(m_hitsModel->hits()[index.row()].food());
    });
    setAction(QStringLiteral("加入"));
}

void FoodSearchBox::setAction(const QString& action)
{
    m_action = action;
    m_hits->setAccessibleDescription(QStringLiteral("回车把所选食物%1").arg(action));
}

QString FoodSearchBox::status() const
{
    return m_status;
}

void FoodSearchBox::setStatus(const QString& status)
{
    m_status = status;
    emit statusChanged(status);
}

void FoodSearchBox::search()
{
    const QString text = m_text->text();
    if (text.trimmed().isEmpty()) {
        m_hitsModel->setHits({});
        setStatus(QStringLiteral("请输入要查找的食物名称。"));
        return;
    }
    m_hitsModel->setHits(m_catalogue.search(text));
    const QList<FoodSearchHit>& hits = m_hitsModel->hits();
    if (hits.isEmpty()) {
        setStatus(QStringLiteral("没有找到“%1”。").arg(text));
        return;
    }
    if (hits.first().soundsLike)
        setStatus(QStringLiteral("没有找到“%1”；以下 %2 种食物%3，选中后按回车%4。")
                      .arg(text)
                      .arg(hits.size())
                      .arg(SearchNotes::soundsLike(), m_action));
    else
        setStatus(QStringLiteral("找到 %1 种食物；选中后按回车%2。").arg(hits.size()).arg(m_action));
    m_hits->setCurrentIndex(m_hitsModel->index(0));
    m_hits->setFocus();
}
