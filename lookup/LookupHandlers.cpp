// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/LookupHandlers.h"

#include "food/FoodCatalogue.h"
#include "food/Nutrients.h"
#include "food/Schema.h"
#include "lookup/DetailsLabels.h"
#include "lookup/FindingsText.h"
#include "lookup/OpeningProgress.h"
#include "lookup/SharedState.h"
#include "plate/PlateTotals.h"
#include "search/OtherNames.h"
#include "sql/Database.h"
#include "sql/NameSearch.h"
#include "sql/Statements.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ColorPass.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/main/SkinEngine.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using M = MainControl;

/// What the user is told, under the failure message, about why the database did not open.
QString openFailureReason(Database::OpenFailure failure)
{
    switch (failure) {
    case Database::OpenFailure::Missing:
        return QStringLiteral("文件不存在");
    case Database::OpenFailure::Unreadable:
        return QStringLiteral("无法读取文件");
    case Database::OpenFailure::NotAccess:
        return QStringLiteral("不是 Access 数据库");
    case Database::OpenFailure::BadCredentials:
        return QStringLiteral("密码或用户名错误");
    case Database::OpenFailure::TimedOut:
        return QStringLiteral("读取超时");
    case Database::OpenFailure::BadSetting:
        return QStringLiteral("代码页设置无效");
    case Database::OpenFailure::Incomplete:
        return QStringLiteral("程序不完整：缺少读取数据库的 platewise-loader");
    case Database::OpenFailure::Stopped:
        return QStringLiteral("打开已取消");
    case Database::OpenFailure::Damaged:
    case Database::OpenFailure::None:
        break;
    }
    return QStringLiteral("文件已损坏");
}

/// Why the settings file, which holds the database's user and password, was not read.
QString settingsFailureReason(SettingsFile::ReadFailure failure)
{
    switch (failure) {
    case SettingsFile::ReadFailure::Missing:
        return QStringLiteral("设置文件不存在");
    case SettingsFile::ReadFailure::NotAFile:
        return QStringLiteral("设置文件不是普通文件或过大");
    case SettingsFile::ReadFailure::Unreadable:
        break;
    }
    return QStringLiteral("无法读取设置文件");
}

/// The values of the settings file its settings do not take, one line each, under a line naming the file.
QString badSettingsText(const QList<BadSetting>& bad)
{
    QStringList lines{QStringLiteral("设置文件 %1 中有无效的设置，已使用默认值：")
                          .arg(QDir::toNativeSeparators(bad.first().file))};
    for (const BadSetting& setting : bad) {
        lines.append(QStringLiteral("第 %1 行：[%2] %3=%4 无效，可取的值为 %5；已使用 %6")
                         .arg(QString::number(setting.line), setting.section, setting.key, setting.value,
                              setting.accepted.join(QStringLiteral("、")), setting.defaultValue));
    }
    return lines.join(QLatin1Char('\n'));
}

constexpr double rankingTitlePointSize = 10;

/// A column the program stores as text: null reads as the empty text, any other type is fatal.
QString textField(const RecordSet& records, const QString& column)
{
    const Value value = records.field(column);
    if (value.isNull())
        return {};
    if (!value.isText())
        Toolkit::fatalError(Toolkit::FatalError::TypeMismatch);
    return value.toText();
}

bool hasColumn(const QStringList& columns, const QString& column)
{
    return columns.contains(column, Qt::CaseInsensitive);
}

/// The column as the table spells it: the other spelling of water or fibre when only that one exists.
QString columnAsSpelled(const QStringList& columns, const QString& column)
{
    if (hasColumn(columns, column))
        return column;
    const QString other = Nutrients::otherSpelling(column);
    return !other.isEmpty() && hasColumn(columns, other) ? other : column;
}

} // namespace

LookupHandlers::LookupHandlers(MainWindow& window, SharedState& state, Database& database, SkinEngine& skin,
                               LookupFiles files)
    : m_window(window), m_state(state), m_database(database), m_skin(skin), m_files(std::move(files)),
      m_categoryList(window.control<ListBox>(M::列表框1)), m_foodList(window.control<ListBox>(M::列表框2)),
      m_nutrientChooser(window.control<QComboBox>(M::组合框1)),
      m_categoryChooser(window.control<QComboBox>(M::组合框2)),
      m_searchText(window.control<QLineEdit>(M::编辑框1)),
      m_searchButton(window.control<QPushButton>(M::按钮1)),
      m_rankingList(window.control<ReportList>(M::超级列表框1)),
      m_nameLabel(window.control<QLabel>(M::标签4)), m_categoryLabel(window.control<QLabel>(M::标签5)),
      m_portionLabel(window.control<QLabel>(M::标签6)), m_nameLabelFont(m_nameLabel->font()),
      m_shownFoodCaption(m_nameLabel->text()), m_shownFoodSpoken(m_nameLabel->accessibleName()),
      m_export(window, state)
{
    // What a screen reader says before each value of the details panel: its nutrient and unit in words.
    const auto nutrients = Nutrients::mainWindow();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        window.control<QLabel>(detailsLabels()[i])
            ->setAccessibleName(QString::fromUtf8(nutrients[i].caption) + QStringLiteral("（") +
                                QString::fromUtf8(nutrients[i].unitWord) + QStringLiteral("）"));
    }
    connect(&m_window, &MainWindow::created, this, &LookupHandlers::onCreated);
    connect(&m_window, &MainWindow::firstActivated, this, &LookupHandlers::onFirstActivated);

    // A list's handler follows its selection, which only the user changes: clicks, arrow keys, Home,
    // End, paging and typing to jump all select. Focus entering a list makes a row current without
    // selecting it, and the program's own selections are made with signals blocked.
    connect(m_categoryList, &ListBox::rowSelectionChanged, this, [this] {
        if (!m_categoryList->selectedRows().isEmpty())
            onCategoryPicked();
    });
    connect(m_foodList, &ListBox::rowSelectionChanged, this, [this] {
        if (!m_foodList->selectedRows().isEmpty())
            onFoodPicked();
    });
    // A click on the row that is already selected changes no selection, yet the user expects it to
    // bring back what it stands for: the category's foods after a search, the food under a ranking.
    connect(m_categoryList, &ListBox::rowClicked, this, [this] {
        if (m_state.SearchMode == FoodListMode::SearchHits)
            onCategoryPicked();
    });
    connect(m_foodList, &ListBox::rowClicked, this, [this] {
        if (m_rankingList->isVisible())
            onFoodPicked();
    });
    connect(m_searchButton, &QPushButton::clicked, this, &LookupHandlers::onSearchClicked);
    connect(m_searchText, &QLineEdit::returnPressed, m_searchButton, &QPushButton::click);
    // The chooser's nutrient, once picked, replaces one chosen from the ranking's menu.
    connect(m_nutrientChooser, &QComboBox::activated, this, [this] { m_menuNutrient = -1; });
    connect(m_nutrientChooser, &QComboBox::activated, this, &LookupHandlers::onRankingChosen);
    connect(m_categoryChooser, &QComboBox::activated, this, &LookupHandlers::onRankingChosen);
    // Any double-click in the ranking list counts, on a row or on its empty part; Enter and Space on a
    // row do what a double-click does.
    m_rankingList->viewport()->installEventFilter(this);
    m_rankingList->installEventFilter(this);
    // Escape that no control took for itself (an open chooser list closes on it) reaches the window.
    m_window.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &LookupHandlers::onFocusChanged);
    connect(&m_export, &DataExport::menuOpening, this, &LookupHandlers::extendMenu);
}

void LookupHandlers::onFocusChanged(QWidget* old, QWidget* now)
{
    if (now == m_rankingList && old && old != m_rankingList && old->window() == &m_window)
        m_focusBeforeRanking = old;
}

bool LookupHandlers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onEscape();
        return true;
    }
    if (watched == m_rankingList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        onRankingDoubleClicked();
        return true;
    }
    if (watched == m_rankingList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            onRankingDoubleClicked();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LookupHandlers::onEscape()
{
    if (m_rankingList->isVisible())
        hideRanking();
}

// The details panel under the list comes back with its own header. A focus in the ranking goes back
// to where the user was before it (a chooser or a list), never on to the next control in the chain.
void LookupHandlers::hideRanking()
{
    if (QApplication::focusWidget() == m_rankingList) {
        QWidget* back = m_focusBeforeRanking;
        if (!back || !back->isVisible() || !back->isEnabled() || qobject_cast<QAbstractButton*>(back))
            back = m_categoryChooser;
        back->setFocus(Qt::OtherFocusReason);
    }
    m_rankingList->hide();
    showDetailsHeader();
}

void LookupHandlers::onCreated()
{
    m_skin.load(m_files.skin);
    if (!m_files.badSettings.isEmpty())
        Toolkit::messageBox(badSettingsText(m_files.badSettings));
    // A file that opens in a moment is in the window's first picture; a longer open shows its progress
    // over the window, which is filled when the open ends.
    constexpr int momentMs = 500;
    if (m_database.waitForOpen(momentMs)) {
        openDatabase();
        return;
    }
    auto* progress = new OpeningProgress(m_database, &m_window);
    connect(progress, &OpeningProgress::ended, this, &LookupHandlers::openDatabase);
    connect(progress, &OpeningProgress::quitChosen, &m_window, &QWidget::close);
}

void LookupHandlers::openDatabase()
{
    const Credentials credentials = m_files.databaseSettings.credentials();
    m_database.setCodePage(m_files.databaseSettings.codePage.value_or(QString()));
    if (!m_database.isOpen() && !m_database.open(m_files.database, credentials.user, credentials.password)) {
        // Without its settings file the program has no password: that, not the password, is the reason.
        const bool noSettings =
            m_database.lastOpenFailure() == Database::OpenFailure::BadCredentials && m_files.settingsFailure;
        const Database::OpenFailure failure = m_database.lastOpenFailure();
        const QString reason = noSettings
                                   ? settingsFailureReason(*m_files.settingsFailure) + QStringLiteral("：") +
                                         QDir::toNativeSeparators(m_files.settings)
                               : failure == Database::OpenFailure::BadSetting
                                   ? openFailureReason(failure) + QStringLiteral("：") + codePageSettingText()
                                   : openFailureReason(failure) + QStringLiteral("：") +
                                         QDir::toNativeSeparators(m_files.database);
        Toolkit::messageBox(QStringLiteral("数据库打开失败"), reason);
    } else if (const FindingsText findings = FindingsText::of(m_database.findings()); !findings.isEmpty()) {
        // The file opened: the window works, with the foods and values named here not to be trusted.
        Toolkit::messageBox(findings.text, findings.details);
    }
    FillCategoryLists();
    emit databaseOpened();
}

QString LookupHandlers::codePageSettingText() const
{
    const QString value = m_files.databaseSettings.codePage.value_or(QString());
    if (m_files.databaseSettings.origins.codePage == DatabaseSettings::Origin::File)
        return QStringLiteral("设置文件 %1 第 %2 行：[database] codepage=%3")
            .arg(QDir::toNativeSeparators(m_files.settings), QString::number(m_files.codePageLine), value);
    return QStringLiteral("环境变量 PLATEWISE_DB_CODEPAGE=%1").arg(value);
}

void LookupHandlers::onFirstActivated()
{
    applyColorPass(m_window, m_skin.backgroundColor());
}

void LookupHandlers::FillCategoryLists()
{
    RecordSet records = m_database.query(Statements::categories());
    records.moveFirst();
    QStringList categories;
    while (!records.isPastEnd()) {
        categories.append(textField(records, Schema::ZhongL));
        const QString nutrient = textField(records, Schema::YinY);
        if (!nutrient.isEmpty())
            m_nutrientChooser->addItem(nutrient);
        records.moveNext();
    }
    records.close();
    m_categoryList->setTexts(categories);
    m_categoryChooser->addItems(categories);
    const QSignalBlocker nutrientBlocker(m_nutrientChooser);
    const QSignalBlocker categoryBlocker(m_categoryChooser);
    m_nutrientChooser->setCurrentIndex(m_nutrientChooser->count() > 0 ? 0 : -1);
    m_categoryChooser->setCurrentIndex(m_categoryChooser->count() > 0 ? 0 : -1);
}

void LookupHandlers::onCategoryPicked()
{
    const int row = m_categoryList->currentRow();
    if (row < 0)
        return;
    m_state.SearchMode = FoodListMode::CategoryFoods;
    m_state.CurrentCategory = m_categoryList->text(row);
    ListCategoryFoods();
}

void LookupHandlers::ListCategoryFoods()
{
    RecordSet records = m_database.query(Statements::categoryFoods(m_state.CurrentCategory));
    records.moveFirst();
    QStringList names;
    names.reserve(records.rowCount());
    while (!records.isPastEnd()) {
        names.append(textField(records, Schema::Name));
        records.moveNext();
    }
    records.close();
    m_foodList->setTexts(std::move(names));
}

void LookupHandlers::onFoodPicked()
{
    hideRanking();
    const int row = m_foodList->currentRow();
    if (m_state.SearchMode == FoodListMode::SearchHits) {
        if (row < 0 || row >= m_state.ResultCategories.size())
            Toolkit::fatalError(Toolkit::FatalError::IndexOutOfRange);
        m_state.CurrentCategory = m_state.ResultCategories.at(row);
    }
    m_state.CurrentFood = row >= 0 ? m_foodList->text(row) : QString();
    ShowFoodDetails(m_state.CurrentCategory, m_state.CurrentFood);
}

void LookupHandlers::ShowFoodDetails(const QString& category, const QString& food)
{
    RecordSet records = m_database.query(Statements::oneFood(category, food));
    const QStringList columns = records.columnNames();
    records.moveFirst();
    bool shown = false;
    QString portion;
    QList<std::pair<size_t, QString>> further;
    while (!records.isPastEnd()) {
        const auto nutrients = Nutrients::mainWindow();
        for (size_t i = 0; i < nutrients.size(); ++i) {
            const QString column = columnAsSpelled(columns, QString::fromLatin1(nutrients[i].column));
            auto* label = m_window.control<QLabel>(detailsLabels()[i]);
            label->setText(records.field(column).toText());
            // A screen reader says the label's name (nutrient and unit), then this: the value.
            label->setAccessibleDescription(label->text());
        }
        further.clear();
        const auto every = Nutrients::all();
        for (size_t i = nutrients.size(); i < every.size(); ++i) {
            const QString column = QString::fromLatin1(every[i].column);
            if (columns.contains(column, Qt::CaseInsensitive))
                further.append({i, records.field(column).toText()});
        }
        portion = records.field(Schema::SheB).toText();
        const QStringList otherNames = OtherNames::split(records.field(Schema::BieM).toText());
        m_shownFoodOtherNames =
            otherNames.isEmpty() ? QString() : QStringLiteral("俗名：") + otherNames.join(u'、');
        m_portionLabel->setText(QStringLiteral("食部(g)：   ") + portion);
        m_shownFoodCaption = QStringLiteral("食品名称:  ") + food;
        m_shownFoodSpoken = QStringLiteral("食物名称 ") + food;
        m_categoryLabel->setText(QStringLiteral("食品种类:  ") + category);
        m_categoryLabel->setAccessibleName(QStringLiteral("食品种类 ") + category);
        m_portionLabel->setAccessibleName(QStringLiteral("食部（百分比） ") + portion);
        shown = true;
        records.moveNext();
    }
    records.close();
    if (!shown)
        return;
    m_export.setShownFood(category, food, portion, further);
    showDetailsHeader();
    highlightShownFood(category, food);
    emit foodShown(category, food);
}

bool LookupHandlers::pickFood(const QString& category, const QString& food)
{
    const int categoryRow = int(m_categoryList->texts().indexOf(category));
    if (categoryRow < 0 || m_database.query(Statements::oneFood(category, food)).rowCount() == 0)
        return false;
    {
        const QSignalBlocker blocker(m_categoryList);
        m_categoryList->setCurrentRow(categoryRow, QItemSelectionModel::ClearAndSelect);
        m_categoryList->scrollToRow(categoryRow);
    }
    onCategoryPicked();
    const int foodRow = int(m_foodList->texts().indexOf(food));
    if (foodRow < 0)
        return false;
    {
        const QSignalBlocker blocker(m_foodList);
        m_foodList->setCurrentRow(foodRow, QItemSelectionModel::ClearAndSelect);
        m_foodList->scrollToRow(foodRow);
    }
    onFoodPicked();
    return true;
}

void LookupHandlers::showDetailsHeader()
{
    m_nameLabel->setFont(m_nameLabelFont);
    m_nameLabel->setText(m_shownFoodCaption);
    m_nameLabel->setAccessibleName(m_shownFoodSpoken);
    m_nameLabel->setToolTip(m_shownFoodOtherNames);
}

// The food list highlights the food the details show when it lists it (the row the user picked when
// several rows name it), and nothing otherwise; this is the program's own selection.
void LookupHandlers::highlightShownFood(const QString& category, const QString& food)
{
    const auto shows = [&](int row) {
        if (row < 0 || row >= m_foodList->count() || m_foodList->text(row) != food)
            return false;
        if (m_state.SearchMode == FoodListMode::SearchHits)
            return row < m_state.ResultCategories.size() && m_state.ResultCategories.at(row) == category;
        return m_state.CurrentCategory == category;
    };
    int row = m_foodList->currentRow();
    for (int candidate = 0; !shows(row) && candidate < m_foodList->count(); ++candidate)
        row = candidate;
    const QSignalBlocker blocker(m_foodList);
    if (shows(row))
        m_foodList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    else
        m_foodList->clearSelection();
}

void LookupHandlers::onSearchClicked()
{
    // Hits are grouped by category in PaiX order; the same search serves platewise-query --search.
    const NameSearch::Result result = NameSearch::run(m_database, m_searchText->text(), m_files.search);
    switch (result.status) {
    case NameSearch::Result::Status::EmptyText:
        Toolkit::messageBox(QStringLiteral("查询内容不能为空"));
        return;
    case NameSearch::Result::Status::NotText:
        Toolkit::fatalError(Toolkit::FatalError::TypeMismatch);
    case NameSearch::Result::Status::Done:
        break;
    }
    QStringList names;
    QStringList toolTips; // a food found by another name shows that name; one of the second pass, so
    names.reserve(result.hits.size());
    toolTips.reserve(result.hits.size());
    m_state.ResultCategories.clear();
    m_state.ResultCategories.reserve(result.hits.size());
    m_state.SearchMode = FoodListMode::SearchHits;
    for (const NameSearch::Hit& hit : result.hits) {
        names.append(hit.name);
        toolTips.append(SearchNotes::hitNote(hit.otherName, hit.region, hit.soundsLike));
        m_state.ResultCategories.append(hit.category);
    }

    {
        const QSignalBlocker blocker(m_foodList);
        m_foodList->setTexts(std::move(names));
        m_foodList->setToolTips(std::move(toolTips));
        // The best hit is shown, wherever its category puts it in the list.
        if (const int best = int(std::min<qsizetype>(result.best, m_foodList->count() - 1)); best >= 0) {
            m_foodList->setCurrentRow(best);
            m_foodList->scrollToRow(best);
        }
    }
    if (m_foodList->count() > 0)
        onFoodPicked();
    else
        Toolkit::messageBox(QStringLiteral("您查询的数据不存在,请重新输入"));
}

void LookupHandlers::onRankingChosen()
{
    ShowRanking();
}

QString LookupHandlers::rankingColumn(const QString& table, const QString& nutrient)
{
    const Nutrient* known = Nutrients::byRankingName(nutrient);
    const QString column = known ? QString::fromLatin1(known->rankingColumn) : QString();
    if (Nutrients::otherSpelling(column).isEmpty())
        return column;
    RecordSet records = m_database.query(Statements::categoryFoods(table));
    return columnAsSpelled(records.columnNames(), column);
}

void LookupHandlers::ShowRanking()
{
    m_rankingList->show();
    QFont titleFont = m_nameLabel->font();
    titleFont.setPointSizeF(rankingTitlePointSize);
    m_nameLabel->setFont(titleFont);
    const QString category = m_categoryChooser->currentText();
    const Nutrient* chosen = menuNutrient();
    const QString nutrient = chosen ? QString::fromUtf8(chosen->caption) : m_nutrientChooser->currentText();
    m_nameLabel->setToolTip(QString());
    const QString where = m_rankingAllCategories ? QStringLiteral("在所有类别中")
                                                 : QStringLiteral("在类别 %1 中").arg(category);
    m_nameLabel->setText(where + QStringLiteral("营养成分 ") + nutrient + QStringLiteral(" 的排行"));
    m_nameLabel->setAccessibleName(m_nameLabel->text());
    m_rankedFoods.reset();

    if (m_rankingPerEnergy || chosen || m_rankingAllCategories) {
        const QString column =
            chosen ? QString::fromLatin1(chosen->rankingColumn) : rankingColumn(category, nutrient);
        // A nutrient of the menu, or every category, says what the values are per.
        const QString per =
            m_rankingPerEnergy ? QStringLiteral("（每100千卡）") : QStringLiteral("（每100克）");
        QStringList categories{category};
        if (m_rankingAllCategories) {
            categories.clear();
            for (int i = 0; i < m_categoryChooser->count(); ++i)
                categories.append(m_categoryChooser->itemText(i));
        }
        rankFoods(categories, column, nutrient + per);
        return;
    }
    const QString column = rankingColumn(category, nutrient);
    // The list reads a ranked row when it shows it, so ranking thousands of foods costs the rows on
    // screen; the record set shares the tables, which never change while the program runs.
    auto records = std::make_shared<RecordSet>(m_database.query(Statements::ranking(category, column)));
    const int rows = int(records->rowCount());
    // The value column is headed by the nutrient being ranked.
    m_rankingList->setHeaderText(1, nutrient);
    m_rankingList->setRows(rows, [records, column](int row, int field) {
        records->moveTo(row);
        return records->field(field == 0 ? Schema::Name : column).toText();
    });
}

const Nutrient* LookupHandlers::menuNutrient() const
{
    const auto nutrients = Nutrients::all();
    return m_menuNutrient >= 0 && size_t(m_menuNutrient) < nutrients.size()
               ? &nutrients[size_t(m_menuNutrient)]
               : nullptr;
}

// Per 100 g, the stored values, highest first; per 100 kcal, nutrient density: the value per 100 kcal of
// the food's energy (kJ / 4.184). Foods without a value come after those with one, and per 100 kcal foods
// without energy last, each saying why. Every category at once leaves out the tables without the column.
void LookupHandlers::rankFoods(const QStringList& categories, const QString& column, const QString& header)
{
    struct Ranked
    {
        const Table* table = nullptr;
        int valueColumn = -1;
        int nameColumn = -1;
        qsizetype row = 0;
        double value = 0;
        int group = 0; // 0: a value, 1: no value, 2: no energy
    };
    const std::shared_ptr<const Snapshot> snapshot = m_database.snapshot();
    const QString otherSpelling = Nutrients::otherSpelling(column);
    const bool perEnergy = m_rankingPerEnergy;
    const bool named = categories.size() > 1;
    std::vector<Ranked> ranked;
    auto foods = std::make_shared<QList<FoodKey>>();
    for (const QString& category : categories) {
        const auto table = snapshot ? snapshot->table(category) : nullptr;
        if (!table)
            continue;
        int valueColumn = table->columnIndex(column);
        if (valueColumn < 0 && !otherSpelling.isEmpty())
            valueColumn = table->columnIndex(otherSpelling);
        if (valueColumn < 0 && named)
            continue;
        const int energyColumn = table->columnIndex(QString::fromLatin1(Nutrients::all().front().column));
        const int nameColumn = table->columnIndex(Schema::Name);
        for (qsizetype row = 0; row < table->rowCount(); ++row) {
            Ranked food{table.get(), valueColumn, nameColumn, row, 0, 0};
            const Value value = valueColumn >= 0 ? table->value(row, valueColumn) : Value();
            if (perEnergy) {
                const Value energy = energyColumn >= 0 ? table->value(row, energyColumn) : Value();
                if (!energy.isNumeric() || !PlateMath::perEnergy(1, energy.toDouble()))
                    food.group = 2;
                else if (!value.isNumeric())
                    food.group = 1;
                else
                    food.value = *PlateMath::perEnergy(value.toDouble(), energy.toDouble());
            } else if (!value.isNumeric()) {
                food.group = 1;
            } else {
                food.value = value.toDouble();
            }
            ranked.push_back(food);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.group != b.group ? a.group < b.group : a.value > b.value;
    });
    for (const Ranked& food : ranked)
        foods->append({food.table->name(), food.nameColumn >= 0
                                               ? food.table->value(food.row, food.nameColumn).toText()
                                               : QString()});
    m_rankedFoods = foods;
    m_rankingList->setHeaderText(1, header);
    auto rows = std::make_shared<std::vector<Ranked>>(std::move(ranked));
    m_rankingList->setRows(int(rows->size()), [rows, snapshot, foods, named, perEnergy](int row, int field) {
        const Ranked& food = (*rows)[size_t(row)];
        if (field == 0) {
            const FoodKey& key = (*foods)[row];
            return named ? key.name + QStringLiteral("（") + key.category + QStringLiteral("）") : key.name;
        }
        if (food.group == 2)
            return QStringLiteral("无热能数值");
        if (food.group == 1)
            return QString();
        return perEnergy ? PlateMath::formatNumber(food.value, 4)
                         : food.table->value(food.row, food.valueColumn).toText();
    });
}

void LookupHandlers::setRankingPerEnergy(bool perEnergy)
{
    m_rankingPerEnergy = perEnergy;
    if (m_rankingList->isVisible())
        ShowRanking();
}

void LookupHandlers::setRankingNutrient(int nutrient)
{
    m_menuNutrient = nutrient;
    if (m_rankingList->isVisible())
        ShowRanking();
}

void LookupHandlers::setRankingAllCategories(bool all)
{
    m_rankingAllCategories = all;
    if (m_rankingList->isVisible())
        ShowRanking();
}

void LookupHandlers::extendMenu(DataExport::Menu which, QMenu* menu)
{
    if (which != DataExport::Menu::Ranking)
        return;
    menu->addSeparator();
    QAction* perEnergy = menu->addAction(QStringLiteral("按每100千卡排行（营养密度）"));
    perEnergy->setCheckable(true);
    perEnergy->setChecked(m_rankingPerEnergy);
    connect(perEnergy, &QAction::toggled, this, &LookupHandlers::setRankingPerEnergy);
    QAction* all = menu->addAction(QStringLiteral("排行所有类别"));
    all->setCheckable(true);
    all->setChecked(m_rankingAllCategories);
    connect(all, &QAction::toggled, this, &LookupHandlers::setRankingAllCategories);
    // Every nutrient of the catalogue, the label's first; the chooser keeps its own list.
    QMenu* nutrients = menu->addMenu(QStringLiteral("按营养素排行(&N)"));
    auto* group = new QActionGroup(nutrients);
    const auto add = [&](const QString& text, int nutrient) {
        QAction* action = nutrients->addAction(text);
        action->setCheckable(true);
        action->setChecked(m_menuNutrient == nutrient);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, nutrient] { setRankingNutrient(nutrient); });
    };
    add(QStringLiteral("所选营养素（%1）").arg(m_nutrientChooser->currentText()), -1);
    nutrients->addSeparator();
    for (const size_t index : Nutrients::labelOrder()) {
        const Nutrient& nutrient = Nutrients::all()[index];
        add(QString::fromUtf8(nutrient.caption), int(index));
    }
}

void LookupHandlers::onRankingDoubleClicked()
{
    hideRanking();
    const int row = m_rankingList->selectedRow();
    if (m_rankedFoods) {
        const FoodKey food = row >= 0 && row < m_rankedFoods->size() ? (*m_rankedFoods)[row] : FoodKey{};
        if (food.category.isEmpty())
            ShowFoodDetails(m_categoryChooser->currentText(), QString());
        else
            ShowFoodDetails(food.category, food.name);
        return;
    }
    const QString food = row < 0 ? QString() : m_rankingList->text(row, 0);
    ShowFoodDetails(m_categoryChooser->currentText(), food);
}
