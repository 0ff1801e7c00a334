// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/DataExport.h"

#include "food/Nutrients.h"
#include "lookup/DataSource.h"
#include "lookup/DetailsLabels.h"
#include "lookup/SharedState.h"
#include "plate/PlateFile.h"
#include "plate/UserFile.h"
#include "store/TextTable.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

namespace {

using M = MainControl;

// The credit for the data, last in every menu of the window.
void addSourceItem(QMenu* menu)
{
    menu->addSeparator();
    menu->addAction(QStringLiteral("数据来源"), menu, [] { Toolkit::messageBox(dataSourceText()); });
}

using Anchor = DataExport::MenuAnchor;
constexpr Anchor menuAnchors[] = {Anchor::Food, Anchor::Open, Anchor::History, Anchor::End};

// Each place ends where the next begins: at a separator of the builder's, found by its name.
QString anchorName(Anchor anchor)
{
    return QStringLiteral("menuAnchor%1").arg(int(anchor));
}

QAction* anchorMarker(QMenu* menu, Anchor anchor)
{
    return menu->findChild<QAction*>(anchorName(anchor), Qt::FindDirectChildrenOnly);
}

// The places' markers go before the menu opens; a place's separator stays when entries follow it.
void settleAnchors(QMenu* menu)
{
    if (!anchorMarker(menu, Anchor::Food))
        return;
    QList<QAction*> markers;
    for (const Anchor anchor : menuAnchors)
        markers.append(anchorMarker(menu, anchor));
    const QList<QAction*> actions = menu->actions();
    QList<QAction*> dropped;
    for (const Anchor anchor : menuAnchors) {
        QAction* marker = markers[int(anchor)];
        const qsizetype next = actions.indexOf(marker) + 1;
        const bool separated = anchor == Anchor::Food || anchor == Anchor::History;
        if (separated && next < actions.size() && !markers.contains(actions[next]))
            marker->setObjectName({});
        else
            dropped.append(marker);
    }
    qDeleteAll(dropped);
}

} // namespace

void DataExport::insertAt(QMenu* menu, MenuAnchor anchor, QAction* action)
{
    if (!anchorMarker(menu, MenuAnchor::Food)) {
        for (const Anchor place : menuAnchors)
            menu->addSeparator()->setObjectName(anchorName(place));
    }
    if (anchor == MenuAnchor::End)
        menu->addAction(action);
    else
        menu->insertAction(anchorMarker(menu, MenuAnchor(int(anchor) + 1)), action);
}

DataExport::DataExport(MainWindow& window, const SharedState& state)
    : m_window(window), m_state(state), m_rankingList(window.control<ReportList>(M::超级列表框1)),
      m_foodList(window.control<ListBox>(M::列表框2))
{
    m_window.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_window, &QWidget::customContextMenuRequested, this, &DataExport::showWindowMenu);
    m_rankingList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_rankingList, &QWidget::customContextMenuRequested, this, &DataExport::showRankingMenu);
    m_foodList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_foodList, &QWidget::customContextMenuRequested, this, &DataExport::showFoodListMenu);
    auto* copy = new QShortcut(QKeySequence::Copy, &m_window);
    connect(copy, &QShortcut::activated, this, &DataExport::copyShortcut);
}

void DataExport::setShownFood(const QString& category, const QString& food, const QString& portion,
                              const QList<std::pair<std::size_t, QString>>& further)
{
    m_category = category;
    m_food = food;
    m_portion = portion;
    m_further = further;
    m_foodShown = true;
}

QString DataExport::detailsText() const
{
    return TextTable::toTsv(detailsRows());
}

TextTable::Rows DataExport::detailsRows() const
{
    if (!m_foodShown)
        return {};
    const auto withUnit = [](const QString& value, const char* unit) {
        return value.isEmpty() ? value : value + QLatin1Char(' ') + QString::fromUtf8(unit);
    };
    // Copied text writes units as symbols (kJ, µg); the edible portion is a percentage.
    TextTable::Rows rows{{QStringLiteral("食品名称"), m_food},
                         {QStringLiteral("食品种类"), m_category},
                         {QStringLiteral("食部"), withUnit(m_portion, "%")}};
    const auto nutrients = Nutrients::mainWindow();
    for (size_t i = 0; i < nutrients.size(); ++i)
        rows.append(
            {QString::fromUtf8(nutrients[i].caption),
             withUnit(m_window.control<QLabel>(detailsLabels()[i])->text(), nutrients[i].unitSymbol)});
    for (const auto& [index, text] : m_further) {
        const Nutrient& nutrient = Nutrients::all()[index];
        rows.append({QString::fromUtf8(nutrient.caption), withUnit(text, nutrient.unitSymbol)});
    }
    return rows;
}

QString DataExport::rankingText(bool allRows) const
{
    return TextTable::toTsv(rankingRows(allRows));
}

TextTable::Rows DataExport::rankingRows(bool allRows) const
{
    const ReportList& list = *m_rankingList;
    TextTable::Rows rows{{list.headerText(0), list.headerText(1)}};
    const int selected = list.selectedRow();
    if (!allRows && selected >= 0) {
        rows.append({list.text(selected, 0), list.text(selected, 1)});
    } else {
        for (int row = 0; row < list.rowCount(); ++row)
            rows.append({list.text(row, 0), list.text(row, 1)});
    }
    return rows;
}

QString DataExport::foodListText() const
{
    return TextTable::toTsv(foodListRows());
}

TextTable::Rows DataExport::foodListRows() const
{
    TextTable::Rows rows{{QStringLiteral("食品名称"), QStringLiteral("食品种类")}};
    for (int row = 0; row < m_foodList->count(); ++row)
        rows.append({m_foodList->text(row), m_state.SearchMode == FoodListMode::SearchHits
                                                ? m_state.ResultCategories.value(row)
                                                : m_state.CurrentCategory});
    return rows;
}

void DataExport::showWindowMenu(const QPoint& position)
{
    // The details panel: the frame of the nutrient rows and the three header labels above it.
    const QRect panel = m_window.control<QWidget>(M::分组框1)
                            ->geometry()
                            .united(m_window.control<QWidget>(M::标签4)->geometry());
    if (!panel.contains(position) || m_rankingList->isVisible())
        return;
    auto* menu = new QMenu(&m_window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("复制"), this,
                                    [this] { QGuiApplication::clipboard()->setText(detailsText()); });
    copy->setEnabled(m_foodShown);
    emit menuOpening(Menu::Details, menu);
    settleAnchors(menu);
    addSourceItem(menu);
    menu->popup(m_window.mapToGlobal(position));
}

void DataExport::showRankingMenu(const QPoint& position)
{
    auto* menu = new QMenu(m_rankingList);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("复制"), this,
                    [this] { QGuiApplication::clipboard()->setText(rankingText(false)); });
    menu->addAction(QStringLiteral("复制全部"), this,
                    [this] { QGuiApplication::clipboard()->setText(rankingText(true)); });
    menu->addAction(QStringLiteral("导出 CSV…"), this, [this] {
        exportCsv(QStringLiteral("%1排行.csv").arg(m_rankingList->headerText(1)), rankingRows(true));
    });
    emit menuOpening(Menu::Ranking, menu);
    settleAnchors(menu);
    addSourceItem(menu);
    menu->popup(m_rankingList->viewport()->mapToGlobal(position));
}

void DataExport::showFoodListMenu(const QPoint& position)
{
    auto* menu = new QMenu(m_foodList);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("复制"), this,
                    [this] { QGuiApplication::clipboard()->setText(foodListText()); });
    menu->addAction(QStringLiteral("导出 CSV…"), this,
                    [this] { exportCsv(QStringLiteral("食品名称.csv"), foodListRows()); });
    emit menuOpening(Menu::FoodList, menu);
    settleAnchors(menu);
    addSourceItem(menu);
    menu->popup(m_foodList->viewport()->mapToGlobal(position));
}

void DataExport::copyShortcut()
{
    // A selection in the search box is the user's to copy.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && edit->hasSelectedText()) {
        edit->copy();
        return;
    }
    // The ranking lies over the details: its selected row is what the user sees.
    if (m_rankingList->isVisible())
        QGuiApplication::clipboard()->setText(rankingText(false));
    else if (m_foodShown)
        QGuiApplication::clipboard()->setText(detailsText());
}

void DataExport::exportCsv(const QString& suggestedName, const TextTable::Rows& rows)
{
    const QString path = Toolkit::chooseSaveFile(QStringLiteral("导出 CSV"), suggestedName,
                                                 QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (!UserFile::replace(path, TextTable::toCsv(rows), &error))
        Toolkit::messageBox(QStringLiteral("导出失败"),
                            QDir::toNativeSeparators(path) + QStringLiteral("：") + error.detail);
}
