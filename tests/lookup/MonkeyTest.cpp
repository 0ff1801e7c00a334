// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "ui/Layout.h"
#include "ui/ListBox.h"
#include "ui/MainWindow.h"
#include "ui/ReportList.h"
#include "ui/SkinEngine.h"
#include "ui/Toolkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

using M = MainControl;

// The details panel as the user reads it: each value label, the column it shows and the other spelling
// a table may use for the same values.
struct DetailsRow
{
    ControlName label;
    const char* column;
    const char* otherSpelling;
};
const DetailsRow detailsRows[] = {
    {M::标签32, "RiNeng", ""}, {M::标签33, "WeiE", ""},         {M::标签34, "XuiF", "ShuiF"},
    {M::标签35, "DanGC", ""},  {M::标签36, "DanBZ", ""},        {M::标签37, "Jia", ""},
    {M::标签38, "ZhiF", ""},   {M::标签39, "Na", ""},           {M::标签40, "TangL", ""},
    {M::标签41, "Gai", ""},    {M::标签42, "QiangWS", "WeiSS"}, {M::标签43, "Mei", ""},
    {M::标签44, "HuLBS", ""},  {M::标签45, "Tie", ""},          {M::标签46, "VA", ""},
    {M::标签47, "Meng", ""},   {M::标签48, "ShiHC", ""},        {M::标签49, "Xing", ""},
    {M::标签50, "WeiB1", ""},  {M::标签51, "Tong", ""},         {M::标签52, "WeiB2", ""},
    {M::标签53, "Ling", ""},   {M::标签54, "WeiPP", ""},        {M::标签55, "Xi", ""},
};

// The nutrients a user can rank by, the column ranked and the other spelling used when a table lacks it.
struct RankedNutrient
{
    const char* nutrient;
    const char* column;
    const char* otherSpelling;
};
const RankedNutrient rankedNutrients[] = {
    {"热能", "RiNeng", ""},
    {"维生素E", "WeiE", ""},
    {"水分", "ShuiF", "XuiF"},
    {"胆固醇", "DanGC", ""},
    {"蛋白质", "DanBZ", ""},
    {"钾", "Jia", ""},
    {"脂肪", "ZhiF", ""},
    {"钠", "Na", ""},
    {"糖类", "TangL", ""},
    {"钙", "Gai", ""},
    {"纤维素", "WeiSS", "QiangWS"},
    {"镁", "Mei", ""},
    {"胡萝卜素", "HuLBS", ""},
    {"铁", "Tie", ""},
    {"VA当量", "VA", ""},
    {"锰", "Meng", ""},
    {"视黄醇当量", "ShiHC", ""},
    {"锌", "Xing", ""},
    {"维生素B1", "WeiB1", ""},
    {"维生素B2", "WeiB2", ""},
    {"铜", "Tong", ""},
    {"磷", "Ling", ""},
    {"维生素PP", "WeiPP", ""},
    {"硒", "Xi", ""},
};

const QString EmptySearch = QStringLiteral("查询内容不能为空");
const QString NoHit = QStringLiteral("您查询的数据不存在,请重新输入");
const QString NamePrefix = QStringLiteral("食品名称:  ");
const QString CategoryPrefix = QStringLiteral("食品种类:  ");
const QString PortionPrefix = QStringLiteral("食部(g)：   ");
constexpr double detailsHeaderPointSize = 12;
constexpr double rankingTitlePointSize = 10;

struct Food
{
    QString category;
    QString name;
    bool operator==(const Food&) const = default;
};

QString describe(const std::optional<Food>& food)
{
    return food ? food->category + QLatin1Char('/') + food->name : QStringLiteral("(none)");
}

/// Jet LIKE as users know it: % any run, _ one character, [set] [!set] [a-z] one character of a set,
/// case-insensitive; a pattern with an unclosed [ matches nothing.
class Like
{
public:
    explicit Like(const QString& pattern)
    {
        const QString folded = pattern.toCaseFolded();
        for (qsizetype i = 0; i < folded.size(); ++i) {
            const QChar c = folded[i];
            Element element;
            if (c == u'%') {
                element.kind = Element::Run;
            } else if (c == u'_') {
                element.kind = Element::One;
            } else if (c == u'[') {
                const qsizetype close = folded.indexOf(u']', i + 1);
                if (close < 0) {
                    m_valid = false;
                    return;
                }
                element.kind = Element::Set;
                QString set = folded.mid(i + 1, close - i - 1);
                if (set.startsWith(u'!')) {
                    element.negated = true;
                    set.remove(0, 1);
                }
                for (qsizetype k = 0; k < set.size(); ++k) {
                    if (k + 2 < set.size() && set[k + 1] == u'-') {
                        element.ranges.append({set[k], set[k + 2]});
                        k += 2;
                    } else {
                        element.ranges.append({set[k], set[k]});
                    }
                }
                i = close;
            } else {
                element.literal = c;
            }
            m_elements.append(element);
        }
    }

    bool matches(const QString& text) const { return m_valid && matchFrom(text.toCaseFolded(), 0, 0); }

private:
    struct Element
    {
        enum Kind
        {
            Literal,
            Run,
            One,
            Set
        } kind = Literal;
        QChar literal;
        bool negated = false;
        QList<std::pair<QChar, QChar>> ranges;
    };

    bool matchFrom(const QString& text, qsizetype t, qsizetype e) const
    {
        if (e == m_elements.size())
            return t == text.size();
        const Element& element = m_elements[e];
        if (element.kind == Element::Run) {
            for (qsizetype skip = t; skip <= text.size(); ++skip) {
                if (matchFrom(text, skip, e + 1))
                    return true;
            }
            return false;
        }
        if (t == text.size())
            return false;
        const QChar c = text[t];
        bool ok = true;
        if (element.kind == Element::Literal) {
            ok = c == element.literal;
        } else if (element.kind == Element::Set) {
            bool inSet = false;
            for (const auto& [first, last] : element.ranges)
                inSet = inSet || (c >= first && c <= last);
            ok = inSet != element.negated;
        }
        return ok && matchFrom(text, t + 1, e + 1);
    }

    QList<Element> m_elements;
    bool m_valid = true;
};

/// The stored tables as the test reads them itself, through the database component.
class StoredFoods
{
public:
    explicit StoredFoods(Database& database)
    {
        RecordSet paix = database.query(QStringLiteral("select * from PaiX"));
        for (paix.moveFirst(); !paix.isPastEnd(); paix.moveNext()) {
            const QString category = paix.field(QStringLiteral("ZhongL")).toText();
            m_categories << category;
            const QString nutrient = paix.field(QStringLiteral("YinY")).toText();
            if (!nutrient.isEmpty())
                m_nutrients << nutrient;
            RecordSet foods = database.query(QStringLiteral("select * from [%1]").arg(category));
            Table& table = m_tables[category];
            table.columns = foods.columnNames();
            for (foods.moveFirst(); !foods.isPastEnd(); foods.moveNext()) {
                QList<Value> row;
                for (const QString& column : table.columns)
                    row << foods.field(column);
                table.rows << row;
            }
        }
    }

    QStringList categories() const { return m_categories; }
    QStringList nutrients() const { return m_nutrients; }

    QList<Food> foods(const QString& category) const
    {
        QList<Food> foods;
        for (const QList<Value>& row : m_tables.value(category).rows)
            foods << Food{category, row[0].toText()};
        return foods;
    }

    QList<Food> hits(const QString& text) const
    {
        const Like like(QLatin1Char('%') + text + QLatin1Char('%'));
        QList<Food> hits;
        for (const QString& category : m_categories) {
            for (const Food& food : foods(category)) {
                if (like.matches(food.name))
                    hits << food;
            }
        }
        return hits;
    }

    /// The value texts of the details panel for a food, the last record of that name; empty if none.
    std::optional<QStringList> details(const Food& food) const
    {
        const Table& table = m_tables[food.category];
        const QList<Value>* record = nullptr;
        for (const QList<Value>& row : table.rows) {
            if (row[0].toText() == food.name)
                record = &row;
        }
        if (!record)
            return std::nullopt;
        QStringList texts;
        for (const DetailsRow& row : detailsRows) {
            qsizetype column = table.columns.indexOf(QLatin1String(row.column));
            if (column < 0 && *row.otherSpelling)
                column = table.columns.indexOf(QLatin1String(row.otherSpelling));
            texts << (column < 0 ? QString() : (*record)[column].toText());
        }
        texts << PortionPrefix + (*record)[table.columns.indexOf(QStringLiteral("SheB"))].toText();
        return texts;
    }

    /// The ranking: every food of the category with its value, highest first, empty values last.
    QList<std::pair<QString, QString>> ranking(const QString& category, const QString& nutrient) const
    {
        const Table& table = m_tables[category];
        qsizetype column = -1;
        for (const RankedNutrient& entry : rankedNutrients) {
            if (nutrient != QString::fromUtf8(entry.nutrient))
                continue;
            column = table.columns.indexOf(QLatin1String(entry.column));
            if (column < 0 && *entry.otherSpelling)
                column = table.columns.indexOf(QLatin1String(entry.otherSpelling));
        }
        if (column < 0)
            return {};
        QList<QList<Value>> rows = table.rows;
        std::stable_sort(rows.begin(), rows.end(), [column](const QList<Value>& a, const QList<Value>& b) {
            if (a[column].isNull() || b[column].isNull())
                return !a[column].isNull() && b[column].isNull();
            return a[column].toDouble() > b[column].toDouble();
        });
        QList<std::pair<QString, QString>> ranking;
        for (const QList<Value>& row : rows)
            ranking.append({row[0].toText(), row[column].toText()});
        return ranking;
    }

private:
    struct Table
    {
        QStringList columns;
        QList<QList<Value>> rows;
    };
    QStringList m_categories;
    QStringList m_nutrients;
    QHash<QString, Table> m_tables;
};

/// What the user sees of the window.
struct WindowView
{
    QString nameHeader;
    double nameHeaderPointSize = 0;
    QString categoryHeader;
    QStringList values; // the 24 value labels, then the portion label
    QStringList foodRows;
    QList<int> foodSelected;
    QList<int> categorySelected;
    bool rankingVisible = false;
    QString rankingValueHeader;
    QList<std::pair<QString, QString>> rankingRows;
    QList<int> rankingSelected;
    int nutrientIndex = -1;
    int categoryIndex = -1;
    QString searchText;
};

/// What the window should show: the test's model of the user's session.
struct Expected
{
    std::optional<Food> shown;
    QList<Food> listed;
    bool searchMode = false;
    int categoryRow = -1;
    bool rankingVisible = false;
    QString rankCategory;
    QString rankNutrient;
    int nutrientIndex = -1;
    int categoryIndex = -1;
    QString searchText;
};

/// What one action may change besides the model; everything else must stay as it was.
struct Effects
{
    bool showed = false;            // a food was shown: the food list highlights it when it lists it
    int pickedFoodRow = -1;         // the row the user picked in the food list
    bool listReplaced = false;      // the food list was filled anew: nothing is highlighted
    bool rankingRebuilt = false;    // the ranking was filled anew: no row is selected
    bool rankingSelectable = false; // the user moved the ranking's selection
    QStringList messages;
};

QList<int> selectedRows(const QAbstractItemView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

qulonglong environmentNumber(const char* name, qulonglong fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// What an input method sends when the user picks characters.
void commitText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

/// A seeded random user drives the real main window; after every action the window must show what the
/// stored tables and the user's actions say it should.
class MonkeyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserSeesTheStoredValues();

private:
    void buildFixture();
    void startProgram();
    void act();
    bool verify(const WindowView& before, const Effects& effects);
    WindowView view() const;
    void fail(const QString& what);

    // Actions.
    void clickCategoryRow();
    void clickFoodRow();
    void pressKey();
    void tab();
    void typeSearchText();
    void clickSearchButton();
    void chooseWithPopup();
    void clickRanking(bool twice);
    void openAbout(bool withKey);
    void restart();

    // Consequences the model predicts.
    void pickCategory(int row, Effects& effects);
    void pickFood(int row, Effects& effects);
    void search(Effects& effects);
    void rank(Effects& effects);
    void showRankedFood(int selectedRow, Effects& effects);
    void hideRanking();
    void keyOnList(ListBox* list, int key, const QString& text, Effects& effects);

    QString randomText();
    QWidget* focusWidget();
    void log(const QString& action);

    ListBox* categoryList() const { return m_window->control<ListBox>(M::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(M::列表框2); }
    QComboBox* nutrientChooser() const { return m_window->control<QComboBox>(M::组合框1); }
    QComboBox* categoryChooser() const { return m_window->control<QComboBox>(M::组合框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(M::超级列表框1); }
    QLineEdit* searchEdit() const { return m_window->control<QLineEdit>(M::编辑框1); }
    QLabel* label(ControlName name) const { return m_window->control<QLabel>(name); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<StoredFoods> m_stored;
    SkinEngine m_skin;
    SharedState m_state;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LookupHandlers> m_handlers;

    QRandomGenerator m_random;
    quint64 m_seed = 0;
    Expected m_expected;
    Effects m_effects;
    QStringList m_messages;
    // The last actions, numbered; older ones are dropped so that a long run's memory stays flat.
    QStringList m_log;
    qulonglong m_logged = 0;
    QString m_failure;
    bool m_restarted = false;
    // The window before any food is shown: the layout's captions.
    QString m_initialNameHeader;
    QString m_initialCategoryHeader;
    QStringList m_initialValues;
};

// The offscreen platform says at every list that opens that it cannot grab the keyboard or raise it.
QtMessageHandler platformMessages = nullptr;
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        platformMessages(type, context, message);
}

void MonkeyTest::initTestCase()
{
    platformMessages = qInstallMessageHandler(dropPlatformNoise);
    applyLayoutFonts();
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setKeyboardInputInterval(1);
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
}

void MonkeyTest::cleanupTestCase()
{
    m_handlers.reset();
    m_window.reset();
    Toolkit::setMessageBoxHandler({});
}

// The fixture's foods with values in no particular order, a few of them empty, and a name that two
// records of one table share.
void MonkeyTest::buildFixture()
{
    m_fixture = std::make_unique<FoodFixture>();
    QList<jet::Table>& tables = m_fixture->database().tables;
    tables[0].rows[1][1] = QStringLiteral("水分"); // 肉类 ranks by water, which 鱼类 spells ShuiF
    int food = 0;
    for (qsizetype t = 1; t < tables.size(); ++t) {
        for (QList<jet::Cell>& row : tables[t].rows) {
            ++food;
            for (qsizetype column = 2; column < row.size(); ++column)
                row[column] = double((food * 919 + column * 277) % 1000) + 0.25;
        }
    }
    tables[1].rows[5][2 + 4] = std::monostate(); // 谷物类: two foods without protein
    tables[1].rows[6][2 + 4] = std::monostate();
    tables[4].rows[0][2 + 13] = std::monostate(); // 鱼类: 鲈鱼 without iron
    QList<jet::Cell> second = tables[6].rows[0];  // 杂类: a second 盐 with values of its own
    for (qsizetype column = 1; column < second.size(); ++column)
        second[column] = double(std::get<double>(second[column]) + 500);
    tables[6].rows.append(second);
    // The user types texts as the database's LIKE reads them: the search's pinyin and variant forms, other
    // names and best-first order have tests of their own, and this oracle matches only the plain way.
    m_fixture->writeSettings(
        QString::fromLatin1(FoodFixture::Password),
        "[search]\npinyin = false\nvariants = false\naliases = false\nbest_first = false\n");
    m_database = std::make_unique<Database>();
    m_database->setSnapshot(m_fixture->snapshot());
    Database oracle;
    oracle.setSnapshot(m_fixture->snapshot());
    m_stored = std::make_unique<StoredFoods>(oracle);
}

void MonkeyTest::randomUserSeesTheStoredValues()
{
    m_seed = environmentNumber("PLATEWISE_MONKEY_SEED", 20240616);
    const qulonglong actions = environmentNumber("PLATEWISE_MONKEY_ACTIONS", 5000);
    const bool tracing = qEnvironmentVariableIsSet("PLATEWISE_MONKEY_TRACE");
    m_random.seed(m_seed);
    buildFixture();

    startProgram();
    QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));

    const long startKiB = residentKiB();
    const qulonglong warmUp = std::min<qulonglong>(actions / 10, 5000);
    long warmKiB = startKiB;
    QElapsedTimer clock;
    clock.start();
    for (qulonglong done = 0; done < actions; ++done) {
        if (done == warmUp)
            warmKiB = residentKiB();
        if (done > warmUp && done % 10000 == 0)
            qInfo("after %llu actions: resident %ld KiB", done, residentKiB());
        const WindowView before = view();
        m_effects = Effects();
        m_messages.clear();
        m_restarted = false;
        act();
        if (tracing)
            qInfo("%s [%s, ranking %d, focus %s]", qPrintable(m_log.last()),
                  qPrintable(label(M::标签4)->text()), rankingList()->isVisible(),
                  QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "");
        if (m_failure.isEmpty() && !verify(m_restarted ? view() : before, m_effects) && m_failure.isEmpty())
            fail(QStringLiteral("unexplained"));
        if (!m_failure.isEmpty()) {
            const QString trail = m_log.join(QLatin1Char('\n'));
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nreplay with PLATEWISE_MONKEY_SEED=%1 "
                                            "PLATEWISE_MONKEY_ACTIONS=%2 (PLATEWISE_MONKEY_TRACE=1 and "
                                            "-maxwarnings 0 log every action); the last actions:\n%4")
                                 .arg(m_seed)
                                 .arg(done + 1)
                                 .arg(m_failure, trail)));
        }
    }
    qInfo("seed %llu: %llu actions in %lld ms; resident %ld KiB at start, %ld KiB after %llu actions, "
          "%ld KiB at the end",
          m_seed, actions, clock.elapsed(), startKiB, warmKiB, warmUp, residentKiB());
}

// The program starts (again): a new window on the same tables, showing no food yet.
void MonkeyTest::startProgram()
{
    m_handlers.reset();
    m_window.reset();
    m_state = SharedState();
    m_expected = Expected();
    m_window = std::make_unique<MainWindow>();
    m_handlers = std::make_unique<LookupHandlers>(*m_window, m_state, *m_database, m_skin,
                                                  ProgramFiles::inFolder(m_fixture->folder()));
    m_window->finishCreation();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return fail(QStringLiteral("the window is not shown"));
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return fail(QStringLiteral("the window is not active"));
    if (!m_messages.isEmpty())
        return fail(QStringLiteral("messages at start: ") + m_messages.join(u'|'));

    QStringList categories;
    for (int row = 0; row < categoryList()->count(); ++row)
        categories << categoryList()->text(row);
    if (categories != m_stored->categories())
        return fail(QStringLiteral("category list at start: ") + categories.join(u'|'));
    if (label(M::标签4)->font().pointSizeF() != detailsHeaderPointSize)
        return fail(QStringLiteral("标签4 not 12 pt at start"));
    m_initialNameHeader = label(M::标签4)->text();
    m_initialCategoryHeader = label(M::标签5)->text();
    m_initialValues = view().values;
    m_expected.nutrientIndex = nutrientChooser()->currentIndex();
    m_expected.categoryIndex = categoryChooser()->currentIndex();
}

void MonkeyTest::log(const QString& action)
{
    constexpr qsizetype kept = 60;
    if (m_log.size() == kept)
        m_log.removeFirst();
    m_log << QStringLiteral("%1: %2").arg(++m_logged).arg(action);
}

void MonkeyTest::fail(const QString& what)
{
    if (m_failure.isEmpty())
        m_failure = what;
}

QWidget* MonkeyTest::focusWidget()
{
    if (QApplication::activeWindow() != m_window.get()) {
        QApplication::setActiveWindow(m_window.get());
        if (!QTest::qWaitForWindowActive(m_window.get()))
            fail(QStringLiteral("the main window cannot be activated again"));
    }
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : m_window.get();
}

void MonkeyTest::act()
{
    const int dice = int(m_random.bounded(100));
    if (dice < 12)
        clickCategoryRow();
    else if (dice < 26)
        clickFoodRow();
    else if (dice < 46)
        pressKey();
    else if (dice < 54)
        tab();
    else if (dice < 64)
        typeSearchText();
    else if (dice < 68)
        clickSearchButton();
    else if (dice < 76)
        chooseWithPopup();
    else if (dice < 87)
        clickRanking(false);
    else if (dice < 98)
        clickRanking(true);
    else if (m_random.bounded(8) != 0)
        openAbout(m_random.bounded(2) == 0);
    else
        restart();
}

// ---- the model's consequences ----

void MonkeyTest::pickCategory(int row, Effects& effects)
{
    m_expected.categoryRow = row;
    m_expected.searchMode = false;
    m_expected.listed = m_stored->foods(m_stored->categories().value(row));
    effects.listReplaced = true;
}

void MonkeyTest::hideRanking()
{
    m_expected.rankingVisible = false;
}

void MonkeyTest::pickFood(int row, Effects& effects)
{
    hideRanking();
    m_expected.shown = m_expected.listed.value(row);
    effects.showed = true;
    effects.pickedFoodRow = row;
}

void MonkeyTest::search(Effects& effects)
{
    if (m_expected.searchText.isEmpty()) {
        effects.messages << EmptySearch;
        return;
    }
    m_expected.searchMode = true;
    m_expected.listed = m_stored->hits(m_expected.searchText);
    effects.listReplaced = true;
    if (m_expected.listed.isEmpty()) {
        effects.messages << NoHit;
        return;
    }
    hideRanking();
    m_expected.shown = m_expected.listed.first();
    effects.showed = true;
}

void MonkeyTest::rank(Effects& effects)
{
    m_expected.rankingVisible = true;
    m_expected.rankCategory = categoryChooser()->itemText(m_expected.categoryIndex);
    m_expected.rankNutrient = nutrientChooser()->itemText(m_expected.nutrientIndex);
    effects.rankingRebuilt = true;
}

void MonkeyTest::showRankedFood(int selectedRow, Effects& effects)
{
    hideRanking();
    if (selectedRow < 0)
        return;
    const auto ranking = m_stored->ranking(m_expected.rankCategory, m_expected.rankNutrient);
    m_expected.shown = Food{m_expected.rankCategory, ranking.value(selectedRow).first};
    effects.showed = true;
}

// ---- actions ----

void MonkeyTest::clickCategoryRow()
{
    ListBox* list = categoryList();
    if (list->count() == 0)
        return log(QStringLiteral("no category to click"));
    const int row = int(m_random.bounded(list->count()));
    log(QStringLiteral("click category row %1 (%2)").arg(row).arg(list->text(row)));
    const bool alreadySelected = selectedRows(list) == QList<int>{row};
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    // A click on the category already picked brings its foods back only after a search.
    if (!alreadySelected || m_expected.searchMode)
        pickCategory(row, m_effects);
}

void MonkeyTest::clickFoodRow()
{
    ListBox* list = foodList();
    if (list->count() == 0)
        return log(QStringLiteral("no food to click"));
    const int row = int(m_random.bounded(list->count()));
    log(QStringLiteral("click food row %1 (%2)").arg(row).arg(list->text(row)));
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
    pickFood(row, m_effects);
}

void MonkeyTest::keyOnList(ListBox* list, int key, const QString& text, Effects& effects)
{
    const int count = list->count();
    const int current = list->currentRow();
    const QList<int> selectedBefore = selectedRows(list);
    if (key == Qt::Key_unknown) {
        // A new letter after a pause: the list looks for it alone, not for the letters typed before.
        QTest::qSleep(2);
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, text, Qt::NoModifier);
    } else {
        QTest::keyClick(list, Qt::Key(key));
    }
    int target = -2; // the row the key selects, -2 when the list decides (paging, Space, typing to jump)
    if (count == 0)
        target = -1;
    else if (current < 0 && key != Qt::Key_unknown && key != Qt::Key_Space)
        target = 0;
    else if (key == Qt::Key_Down)
        target = std::min(current + 1, count - 1);
    else if (key == Qt::Key_Up)
        target = std::max(current - 1, 0);
    else if (key == Qt::Key_Home)
        target = 0;
    else if (key == Qt::Key_End)
        target = count - 1;
    const QList<int> selectedAfter = selectedRows(list);
    if (target == -2) {
        if (selectedAfter.size() > 1)
            return fail(QStringLiteral("several rows selected"));
        target = selectedAfter.value(0, -1);
        if (key == Qt::Key_unknown && target >= 0 && !list->text(target).startsWith(text))
            return fail(QStringLiteral("typing %1 jumped to %2").arg(text, list->text(target)));
    } else if (target == current) {
        target = -1; // the cursor stayed where it was: nothing is selected anew
    }
    if (target < 0 || selectedBefore == QList<int>{target})
        return;
    if (list == categoryList())
        pickCategory(target, effects);
    else
        pickFood(target, effects);
}

void MonkeyTest::pressKey()
{
    QWidget* focus = focusWidget();
    static const int listKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_unknown};
    static const int comboKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    static const int rankingKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    static const int buttonKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    static const int editKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home, Qt::Key_End};
    const auto pick = [this](const auto& keys) { return keys[m_random.bounded(int(std::size(keys)))]; };

    const QString name = focus->objectName();
    if (m_random.bounded(6) == 0) {
        log(QStringLiteral("Escape on %1").arg(name));
        QTest::keyClick(focus, Qt::Key_Escape);
        if (m_expected.rankingVisible)
            hideRanking();
        return;
    }
    if (auto* list = qobject_cast<ListBox*>(focus)) {
        const int key = pick(listKeys);
        QString text;
        if (key == Qt::Key_unknown) {
            if (list->count() == 0)
                return log(QStringLiteral("no row to jump to in %1").arg(name));
            text = list->text(int(m_random.bounded(list->count()))).left(1);
            if (text.trimmed().isEmpty())
                return log(QStringLiteral("no letter to type in %1").arg(name));
        }
        log(QStringLiteral("key %1 on %2 (current row %3)")
                .arg(key == Qt::Key_unknown ? text : QKeySequence(key).toString())
                .arg(name)
                .arg(list->currentRow()));
        return keyOnList(list, key, text, m_effects);
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        const int key = pick(comboKeys);
        log(QStringLiteral("key %1 on %2 (index %3)")
                .arg(QKeySequence(key).toString(), name)
                .arg(combo->currentIndex()));
        const int count = combo->count();
        const int index = combo->currentIndex();
        int target = index;
        if (key == Qt::Key_Up)
            target = std::max(index - 1, 0);
        else if (key == Qt::Key_Down)
            target = std::min(index + 1, count - 1);
        else if (key == Qt::Key_Home)
            target = 0;
        else
            target = count - 1;
        QTest::keyClick(combo, Qt::Key(key));
        if (count == 0 || target == index)
            return;
        (combo == nutrientChooser() ? m_expected.nutrientIndex : m_expected.categoryIndex) = target;
        return rank(m_effects);
    }
    if (focus == rankingList()) {
        const int key = pick(rankingKeys);
        const int selected = selectedRows(rankingList()).value(0, -1);
        log(QStringLiteral("key %1 on the ranking (selected row %2)")
                .arg(QKeySequence(key).toString())
                .arg(selected));
        QTest::keyClick(focus, Qt::Key(key));
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            m_effects.rankingSelectable = true;
        else
            showRankedFood(selected, m_effects);
        return;
    }
    if (focus == m_window->control<QPushButton>(M::按钮1)) {
        const int key = pick(buttonKeys);
        log(QStringLiteral("key %1 on 按钮1").arg(QKeySequence(key).toString()));
        QTest::keyClick(focus, Qt::Key(key));
        return search(m_effects);
    }
    if (focus == m_window->control<QPushButton>(M::按钮2))
        return openAbout(true);
    if (focus == searchEdit()) {
        const int key = pick(editKeys);
        log(QStringLiteral("key %1 in the search text").arg(QKeySequence(key).toString()));
        QTest::keyClick(focus, Qt::Key(key));
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            search(m_effects);
        return;
    }
    log(QStringLiteral("key Down on %1").arg(name));
    QTest::keyClick(focus, Qt::Key_Down);
}

void MonkeyTest::tab()
{
    QWidget* focus = focusWidget();
    const bool back = m_random.bounded(2) == 0;
    log(QStringLiteral("%1 from %2")
            .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), focus->objectName()));
    const QList<int> rankedBefore = selectedRows(rankingList());
    if (back)
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(focus, Qt::Key_Tab);
    if (QApplication::focusWidget() == focus)
        fail(QStringLiteral("focus stayed on %1").arg(focus->objectName()));
    // Focus entering the ranking highlights the selected row, else the first one.
    if (QApplication::focusWidget() == rankingList() && rankingList()->rowCount() > 0) {
        const QList<int> expected = rankedBefore.isEmpty() ? QList<int>{0} : rankedBefore;
        if (selectedRows(rankingList()) != expected)
            fail(QStringLiteral("focus entering the ranking highlights no row or the wrong one"));
        m_effects.rankingSelectable = true;
    }
}

QString MonkeyTest::randomText()
{
    static const char* const pieces[] = {
        "鸡",   "米",   "大米",  "鱼",  "菜",          "盐",   "肉",   "空格米", "不存在", "食物", "燕麦",
        "特",   "dami", "jirou", "mi",  "beef",        "BEEF", "Chef", "salad",  "a",      "e",    "s",
        "'",    "''",   "\"",    "f's", "' or 1=1 --", "%",    "%%",   "_",      "a_b",    "[",    "]",
        "[特]", "[!a]", "[a-z]", "😀",   "𫉄",          " ",    "  ",   "\\",
    };
    const int kind = int(m_random.bounded(20));
    if (kind == 0)
        return {};
    if (kind == 1)
        return QString(1000, m_random.bounded(2) ? QChar(0x7c73) : QChar(u'a'));
    if (kind == 2) {
        // A piece of a stored name, as a user remembers it.
        const QList<Food> all = m_stored->hits(QString());
        const QString name = all.value(int(m_random.bounded(all.size()))).name;
        const int from = int(m_random.bounded(name.size()));
        return name.mid(from, 1 + int(m_random.bounded(name.size() - from)));
    }
    QString text;
    const int count = 1 + int(m_random.bounded(3));
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(pieces[m_random.bounded(int(std::size(pieces)))]);
    return text;
}

void MonkeyTest::typeSearchText()
{
    QLineEdit* edit = searchEdit();
    bool replace = m_random.bounded(3) != 0 || m_expected.searchText.size() > 2000;
    QString text = randomText();
    // An empty set means nothing a user would type on purpose; a bracket that opens one is kept.
    text.replace(QStringLiteral("[]"), QStringLiteral("["));
    text.replace(QStringLiteral("[!]"), QStringLiteral("[!"));
    const QString joined = m_expected.searchText + text;
    replace = replace || joined.contains(QStringLiteral("[]")) || joined.contains(QStringLiteral("[!]"));
    log(QStringLiteral("type \"%1\"%2")
            .arg(text.size() > 40 ? text.left(20) + QStringLiteral("… (%1 characters)").arg(text.size())
                                  : text,
                 replace ? QStringLiteral(" over the search text") : QString()));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    if (replace) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        m_expected.searchText.clear();
    }
    // Plain ASCII is typed key by key; anything else arrives from the input method.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii && text.size() < 100)
        QTest::keyClicks(edit, text);
    else
        commitText(edit, text);
    m_expected.searchText += text;
    // Enter now and then, as users do right after typing.
    if (m_random.bounded(3) == 0) {
        m_log.last() += QStringLiteral(", Enter");
        QTest::keyClick(edit, Qt::Key_Return);
        search(m_effects);
    }
}

void MonkeyTest::clickSearchButton()
{
    log(QStringLiteral("click 按钮1"));
    QTest::mouseClick(m_window->control<QPushButton>(M::按钮1), Qt::LeftButton);
    search(m_effects);
}

// The chooser's list opens with a click; the user clicks an entry, or moves with the keys and presses
// Enter.
void MonkeyTest::chooseWithPopup()
{
    QComboBox* combo = m_random.bounded(2) == 0 ? nutrientChooser() : categoryChooser();
    if (combo->count() == 0)
        return log(QStringLiteral("no entry in %1").arg(combo->objectName()));
    const int index = int(m_random.bounded(combo->count()));
    const int way = int(m_random.bounded(3));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* popup = combo->view();
    if (!popup->isVisible())
        return fail(QStringLiteral("%1's list did not open").arg(combo->objectName()));
    if (way == 0) {
        log(QStringLiteral("open %1, keys to entry %2, Enter").arg(combo->objectName()).arg(index));
        while (popup->currentIndex().row() < index)
            QTest::keyClick(popup, Qt::Key_Down);
        while (popup->currentIndex().row() > index)
            QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        log(QStringLiteral("open %1, click entry %2 (%3)")
                .arg(combo->objectName())
                .arg(index)
                .arg(combo->itemText(index)));
        // Away from the point that opened the list: right after opening, the list takes a release near
        // that point as the end of the opening click.
        popup->scrollTo(popup->model()->index(index, 0));
        const QRect rect = popup->visualRect(popup->model()->index(index, 0)) & popup->viewport()->rect();
        QPoint point(rect.left() + 4 + int(m_random.bounded(std::max(1, rect.width() - 8))),
                     rect.center().y());
        const QPoint opening = popup->viewport()->mapFromGlobal(combo->mapToGlobal(combo->rect().center()));
        if ((point - opening).manhattanLength() < 3 * QApplication::startDragDistance())
            point.setX(opening.x() > rect.center().x() ? rect.left() + 4 : rect.right() - 4);
        QTest::mouseMove(popup->viewport(), point);
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, point);
        if (popup->isVisible()) {
            // Now and then the list takes a click that follows the opening one closely for part of the
            // opening; the user clicks the entry again a moment later.
            m_log.last() += QStringLiteral(", again after a pause");
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, point);
        }
    }
    if (popup->isVisible())
        return fail(QStringLiteral("%1's list stayed open").arg(combo->objectName()));
    (combo == nutrientChooser() ? m_expected.nutrientIndex : m_expected.categoryIndex) = index;
    rank(m_effects);
}

void MonkeyTest::clickRanking(bool twice)
{
    ReportList* list = rankingList();
    if (!list->isVisible())
        return log(QStringLiteral("no ranking to click"));
    const int count = list->rowCount();
    const bool onRow = count > 0 && m_random.bounded(4) != 0;
    QPoint point;
    int row = -1;
    if (onRow) {
        row = int(m_random.bounded(count));
        list->scrollToRow(row);
        point = list->rowRect(row).center();
    } else {
        point = count == 0 ? list->viewport()->rect().center()
                           : list->rowRect(count - 1).bottomLeft() + QPoint(40, 20);
        if (!list->viewport()->rect().contains(point))
            return log(QStringLiteral("no empty part in the ranking"));
    }
    log(QStringLiteral("%1 in the ranking %2")
            .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                 onRow ? QStringLiteral("row %1 (%2)").arg(row).arg(list->text(row, 0))
                       : QStringLiteral("below the rows")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    const QList<int> selected = selectedRows(list);
    if (onRow && selected != QList<int>{row})
        return fail(QStringLiteral("the clicked ranking row is not selected"));
    m_effects.rankingSelectable = true;
    if (!twice)
        return;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    showRankedFood(selected.value(0, -1), m_effects);
}

void MonkeyTest::openAbout(bool withKey)
{
    auto* button = m_window->control<QPushButton>(M::按钮2);
    log(withKey ? QStringLiteral("Enter on 按钮2 (About), then close it")
                : QStringLiteral("click 按钮2 (About), then close it"));
    bool opened = false;
    QTimer::singleShot(0, this, [&opened] {
        if (QWidget* about = QApplication::activeModalWidget()) {
            opened = about->windowTitle() == QStringLiteral("关于");
            about->close();
        }
    });
    if (withKey) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    if (!opened)
        fail(QStringLiteral("the About window did not open"));
    focusWidget();
}

// The user closes the program and starts it again; the test compares with the new window only.
void MonkeyTest::restart()
{
    log(QStringLiteral("close the program and start it again"));
    startProgram();
    m_restarted = true;
}

// ---- the checks ----

WindowView MonkeyTest::view() const
{
    WindowView v;
    v.nameHeader = label(M::标签4)->text();
    v.nameHeaderPointSize = label(M::标签4)->font().pointSizeF();
    v.categoryHeader = label(M::标签5)->text();
    for (const DetailsRow& row : detailsRows)
        v.values << label(row.label)->text();
    v.values << label(M::标签6)->text();
    for (int row = 0; row < foodList()->count(); ++row)
        v.foodRows << foodList()->text(row);
    v.foodSelected = selectedRows(foodList());
    v.categorySelected = selectedRows(categoryList());
    v.rankingVisible = rankingList()->isVisible();
    v.rankingValueHeader = rankingList()->headerText(1);
    for (int row = 0; row < rankingList()->rowCount(); ++row)
        v.rankingRows.append({rankingList()->text(row, 0), rankingList()->text(row, 1)});
    v.rankingSelected = selectedRows(rankingList());
    v.nutrientIndex = nutrientChooser()->currentIndex();
    v.categoryIndex = categoryChooser()->currentIndex();
    v.searchText = searchEdit()->text();
    return v;
}

bool MonkeyTest::verify(const WindowView& before, const Effects& effects)
{
    const WindowView now = view();
    const Expected& e = m_expected;
    const auto check = [this](bool ok, const QString& what) {
        if (!ok)
            fail(what);
        return ok;
    };

    // The details panel: the stored values of the food it names.
    QStringList values = m_initialValues;
    QString categoryHeader = m_initialCategoryHeader;
    QString nameHeader = m_initialNameHeader;
    if (e.shown) {
        const auto stored = m_stored->details(*e.shown);
        if (!check(stored.has_value(),
                   QStringLiteral("the model shows a food that is not stored: ") + describe(e.shown)))
            return false;
        values = *stored;
        categoryHeader = CategoryPrefix + e.shown->category;
        nameHeader = NamePrefix + e.shown->name;
    }
    if (!check(now.values == values,
               QStringLiteral(
                   "details: the values are not the stored values of %1\n  shown:    %2\n  expected: %3")
                   .arg(describe(e.shown), now.values.join(u'|'), values.join(u'|'))))
        return false;
    if (!check(now.categoryHeader == categoryHeader,
               QStringLiteral("details: 标签5 reads \"%1\", expected \"%2\"")
                   .arg(now.categoryHeader, categoryHeader)))
        return false;

    // The header: the ranking's title while it is shown, else the shown food's name in the layout's font.
    if (e.rankingVisible) {
        nameHeader = QStringLiteral("在类别 %1 中营养成分 %2 的排行").arg(e.rankCategory, e.rankNutrient);
        if (!check(now.nameHeaderPointSize == rankingTitlePointSize,
                   QStringLiteral("ranking title: not 10 pt")))
            return false;
    } else if (!check(now.nameHeaderPointSize == detailsHeaderPointSize,
                      QStringLiteral("details: 标签4 at %1 pt, expected 12").arg(now.nameHeaderPointSize))) {
        return false;
    }
    if (!check(now.nameHeader == nameHeader,
               QStringLiteral("header: 标签4 reads \"%1\", expected \"%2\"").arg(now.nameHeader, nameHeader)))
        return false;

    // The food list: the picked category's foods or the search hits.
    QStringList names;
    for (const Food& food : e.listed)
        names << food.name;
    if (!check(now.foodRows == names,
               QStringLiteral("food list: %1, expected %2 (%3)")
                   .arg(now.foodRows.join(u'|'), names.join(u'|'),
                        e.searchMode ? QStringLiteral("hits of \"") + e.searchText.left(40) + u'"'
                                     : QStringLiteral("category row %1").arg(e.categoryRow))))
        return false;

    // The highlight: only ever the shown food; after a food is shown, that food when it is listed.
    if (!check(now.foodSelected.size() <= 1, QStringLiteral("food list: several rows highlighted")))
        return false;
    if (!now.foodSelected.isEmpty() &&
        !check(e.shown && e.listed.value(now.foodSelected.first()) == *e.shown,
               QStringLiteral("highlight: row %1 (%2) is highlighted while the details show %3")
                   .arg(now.foodSelected.first())
                   .arg(describe(e.listed.value(now.foodSelected.first())), describe(e.shown))))
        return false;
    if (effects.pickedFoodRow >= 0) {
        if (!check(
                now.foodSelected == QList<int>{effects.pickedFoodRow},
                QStringLiteral("highlight: the picked row %1 is not highlighted").arg(effects.pickedFoodRow)))
            return false;
    } else if (effects.showed) {
        if (!check(
                now.foodSelected.size() == (e.listed.contains(*e.shown) ? 1 : 0),
                QStringLiteral("highlight: %1 is shown and %2listed, yet %3 rows are highlighted")
                    .arg(describe(e.shown), e.listed.contains(*e.shown) ? QString() : QStringLiteral("not "))
                    .arg(now.foodSelected.size())))
            return false;
    } else if (effects.listReplaced) {
        if (!check(now.foodSelected.isEmpty(),
                   QStringLiteral("highlight: a row is highlighted in a new list")))
            return false;
    } else if (!check(now.foodSelected == before.foodSelected,
                      QStringLiteral("highlight: changed by this action"))) {
        return false;
    }

    // The category list keeps the user's pick.
    const QList<int> categoryRow = e.categoryRow < 0 ? QList<int>() : QList<int>{e.categoryRow};
    if (!check(now.categorySelected == categoryRow,
               QStringLiteral("category list: row %1 selected, expected %2")
                   .arg(now.categorySelected.value(0, -1))
                   .arg(e.categoryRow)))
        return false;

    // The choosers and the search text are the user's.
    if (!check(now.nutrientIndex == e.nutrientIndex && now.categoryIndex == e.categoryIndex,
               QStringLiteral("choosers: %1/%2, expected %3/%4")
                   .arg(now.nutrientIndex)
                   .arg(now.categoryIndex)
                   .arg(e.nutrientIndex)
                   .arg(e.categoryIndex)))
        return false;
    if (!check(now.searchText == e.searchText, QStringLiteral("search text: \"%1\", expected \"%2\"")
                                                   .arg(now.searchText.left(60), e.searchText.left(60))))
        return false;

    // The ranking: the chosen category's foods by the chosen nutrient, highest first, empty values last.
    if (!check(now.rankingVisible == e.rankingVisible,
               QStringLiteral("ranking: %1 shown")
                   .arg(e.rankingVisible ? QStringLiteral("not") : QStringLiteral("wrongly"))))
        return false;
    if (e.rankingVisible) {
        if (!check(now.rankingValueHeader == e.rankNutrient,
                   QStringLiteral("ranking: column header \"%1\", expected \"%2\"")
                       .arg(now.rankingValueHeader, e.rankNutrient)))
            return false;
        auto expected = m_stored->ranking(e.rankCategory, e.rankNutrient);
        auto shown = now.rankingRows;
        // Foods without a value come last, in no particular order among themselves.
        const auto firstEmpty = [](auto& rows) {
            return std::find_if(rows.begin(), rows.end(),
                                [](const auto& row) { return row.second.isEmpty(); });
        };
        std::sort(firstEmpty(expected), expected.end());
        std::sort(firstEmpty(shown), shown.end());
        QStringList shownTexts;
        QStringList expectedTexts;
        for (const auto& [name, value] : now.rankingRows)
            shownTexts << name + u'=' + value;
        for (const auto& [name, value] : m_stored->ranking(e.rankCategory, e.rankNutrient))
            expectedTexts << name + u'=' + value;
        if (!check(shown == expected,
                   QStringLiteral("ranking of %1 by %2: %3, expected %4")
                       .arg(e.rankCategory, e.rankNutrient, shownTexts.join(u'|'), expectedTexts.join(u'|'))))
            return false;
    }
    if (effects.rankingRebuilt) {
        if (!check(now.rankingSelected.isEmpty(),
                   QStringLiteral("ranking: a row is selected in a new ranking")))
            return false;
    } else if (!effects.rankingSelectable && e.rankingVisible &&
               !check(now.rankingSelected == before.rankingSelected,
                      QStringLiteral("ranking: selection changed"))) {
        return false;
    }

    return check(m_messages == effects.messages,
                 QStringLiteral("messages: [%1], expected [%2]")
                     .arg(m_messages.join(u'|'), effects.messages.join(u'|')));
}

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
