// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "app/SecondaryWindows.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareWindow.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/main/SkinEngine.h"
#include "ui/plate/PlateWindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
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
// The order here is shared by index: details() builds its texts in it, view() reads the labels in
// it, bestOf follows it and totalsRow() maps it to table rows. Entry 0 has to stay the energy
// value, since the kcal conversions read index 0. A row added or moved here needs the same change
// in bestOf.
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
    // Compared with the text chosen in the nutrient chooser, so it must match that entry character
    // for character. A text found in no row leaves ranking() without a column, and it returns an
    // empty ranking.
    const char* nutrient;
    const char* column;
    const char* otherSpelling;
};
// Order does not matter here, unlike in detailsRows, because ranking() finds an entry by its
// nutrient text. The water and fibre rows name their two spellings the other way round than
// detailsRows does; for a table that has one of the two, both tables lead to the same column.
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

// The messages are compared whole with what the message box handler collected, punctuation
// included, so a change of wording in the program has to be repeated here.
const QString EmptySearch = QStringLiteral("查询内容不能为空");
const QString NoHit = QStringLiteral("您查询的数据不存在,请重新输入");
// The label is expected to read exactly this prefix followed by the name, trailing spaces
// included; the same holds for the category and portion prefixes below.
const QString NamePrefix = QStringLiteral("食品名称:  ");
const QString CategoryPrefix = QStringLiteral("食品种类:  ");
const QString PortionPrefix = QStringLiteral("食部(g)：   ");
// 标签4 serves two purposes and its font size tells them apart: this size while it names the food
// shown, the smaller one below while it carries the ranking's title. Both are compared exactly,
// without a tolerance.
constexpr double detailsHeaderPointSize = 12;
constexpr double rankingTitlePointSize = 10;

// A food is known to the model by category and name alone. Two records of one table with the same
// name are therefore equal here, and the checks that must tell them apart go by row number
// instead.
struct Food
{
    QString category;
    QString name;
    bool operator==(const Food&) const = default;
};

// Used for log and failure texts only; an absent food is written out, so a message can say that
// the details should show nothing.
QString describe(const std::optional<Food>& food)
{
    return food ? food->category + QLatin1Char('/') + food->name : QStringLiteral("(none)");
}

/// Jet LIKE as users know it: % any run, _ one character, [set] [!set] [a-z] one character of a set,
/// case-insensitive; a pattern with an unclosed [ matches nothing.
class Like
{
public:
    // Turns the pattern into a list of elements once, so that matching many names does not parse
    // it again. The pattern is case-folded here and the text in matches(), which is what makes the
    // comparison case-insensitive.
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
                // The search for the closing bracket starts right behind the opening one, so "[]"
                // gives a set without ranges, which no character is in, and "[!]" gives its
                // negation, which takes any character. typeSearchText() keeps both out of the
                // search text.
                const qsizetype close = folded.indexOf(u']', i + 1);
                if (close < 0) {
                    // Elements gathered before the unclosed bracket stay in the list; matches()
                    // looks at this flag first, so they are not used.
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
                    // A dash makes a range only with a character on both sides. "a-z" becomes one
                    // range from a to z and the index jumps over the dash and the z; in "a-" the
                    // condition k + 2 < 2 fails, so a and the dash are added as two single
                    // characters.
                    if (k + 2 < set.size() && set[k + 1] == u'-') {
                        element.ranges.append({set[k], set[k + 2]});
                        k += 2;
                    } else {
                        element.ranges.append({set[k], set[k]});
                    }
                }
                // Continues behind the closing bracket, as the loop's own increment steps over it.
                // A closing bracket met without an opening one falls to the branch below and
                // stands for itself.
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
        // Inclusive pairs; a single character is stored as a range that starts and ends with it,
        // so matching needs one kind of comparison.
        QList<std::pair<QChar, QChar>> ranges;
    };

    // Answers whether the text from position t on is matched completely by the elements from e on.
    // The match is anchored at both ends; hits() gets a search anywhere in the name by putting a %
    // on each side of what the user typed.
    bool matchFrom(const QString& text, qsizetype t, qsizetype e) const
    {
        if (e == m_elements.size())
            return t == text.size();
        const Element& element = m_elements[e];
        if (element.kind == Element::Run) {
            // A run tries to swallow nothing first, then one character more each time, up to the
            // whole rest. The bound includes text.size(), so a trailing % also matches where
            // nothing is left: for "%米%" and the text "米" the first run takes nothing, the literal
            // takes 米, and the last run starts at the end of the text.
            for (qsizetype skip = t; skip <= text.size(); ++skip) {
                if (matchFrom(text, skip, e + 1))
                    return true;
            }
            return false;
        }
        // This test has to come after the one for a run. The other kinds each consume one
        // character, so with the text used up they fail, while a run may still match the empty
        // rest.
        if (t == text.size())
            return false;
        const QChar c = text[t];
        // Stays true for an element of kind One, which accepts whatever character is there.
        bool ok = true;
        if (element.kind == Element::Literal) {
            ok = c == element.literal;
        } else if (element.kind == Element::Set) {
            bool inSet = false;
            for (const auto& [first, last] : element.ranges)
                inSet = inSet || (c >= first && c <= last);
            // Membership and negation must differ: for [a-z] a letter b gives true against false
            // and passes; for [!a] the letter a gives true against true and fails.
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
    // Reads everything at construction: PaiX first, then the table named by each of its records.
    // Nothing is read from the database afterwards, so the object passed in may be destroyed as
    // soon as the constructor returns, as buildFixture() does with it.
    explicit StoredFoods(Database& database)
    {
        RecordSet paix = database.query(QStringLiteral("select * from PaiX"));
        for (paix.moveFirst(); !paix.isPastEnd(); paix.moveNext()) {
            const QString category = paix.field(QStringLiteral("ZhongL")).toText();
            m_categories << category;
            const QString nutrient = paix.field(QStringLiteral("YinY")).toText();
            // A PaiX record may carry a category without a nutrient; its empty cell is not taken
            // into the list.
            if (!nutrient.isEmpty())
                m_nutrients << nutrient;
            // The category is used as a table name, and the square brackets quote it for the
            // query.
            RecordSet foods = database.query(QStringLiteral("select * from [%1]").arg(category));
            Table& table = m_tables[category];
            // Kept per table, because the tables do not all spell or place their columns alike.
            // Cells are stored in the same order, so columns.indexOf(name) is also the index into
            // a row. The first column is taken as the food's name throughout this class.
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

    // One entry per record in stored order, duplicates included, since the food list is expected
    // to show two rows for a name that two records share. A category that is not known gives an
    // empty list.
    QList<Food> foods(const QString& category) const
    {
        QList<Food> foods;
        for (const QList<Value>& row : m_tables.value(category).rows)
            foods << Food{category, row[0].toText()};
        return foods;
    }

    QList<Food> hits(const QString& text) const
    {
        // The user's text is put in as it is, so wildcards in it work: "a_b" finds names with one
        // character between a and b. An empty text gives "%%" and thereby every stored food, which
        // randomText() uses to draw from all names.
        const Like like(QLatin1Char('%') + text + QLatin1Char('%'));
        QList<Food> hits;
        // Hits come in category order and within a category in record order. The order matters,
        // because search() expects the first hit to be the food shown.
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
        // The const lookup in a QHash returns a copy, not a reference into the hash. Binding it to
        // a const reference keeps that copy alive to the end of the method, and with it the row
        // that the record pointer below refers to.
        const Table& table = m_tables[food.category];
        const QList<Value>* record = nullptr;
        // The loop runs on after a match, so the last record of the name wins. For the doubled 盐
        // in 杂类 that is the record with the values raised by 500.
        for (const QList<Value>& row : table.rows) {
            if (row[0].toText() == food.name)
                record = &row;
        }
        // Also reached for an unknown category, whose table is empty. verify() reports it as a
        // food the model should not have come up with.
        if (!record)
            return std::nullopt;
        QStringList texts;
        for (const DetailsRow& row : detailsRows) {
            // When neither spelling is a column of the table, an empty text is still added.
            // Leaving it out would shift the later texts away from their labels and from the
            // indices in bestOf.
            qsizetype column = table.columns.indexOf(QLatin1String(row.column));
            if (column < 0 && *row.otherSpelling)
                column = table.columns.indexOf(QLatin1String(row.otherSpelling));
            texts << (column < 0 ? QString() : (*record)[column].toText());
        }
        // Goes last because view() appends the portion label after the value labels. The column is
        // not checked for here, so each food table has to have a SheB column.
        texts << PortionPrefix + (*record)[table.columns.indexOf(QStringLiteral("SheB"))].toText();
        return texts;
    }

    /// The edible portion (SheB, %) of a food's last record of that name; empty when it holds none.
    std::optional<double> ediblePortion(const Food& food) const
    {
        const Table& table = m_tables[food.category];
        const qsizetype column = table.columns.indexOf(QStringLiteral("SheB"));
        std::optional<double> portion;
        for (const QList<Value>& row : table.rows) {
            // A later record of the same name replaces the portion even when its own cell is
            // empty, so that the portion and the values from details() come from the same record.
            if (row[0].toText() == food.name)
                portion = row[column].isNull() ? std::nullopt : std::optional<double>(row[column].toDouble());
        }
        return portion;
    }

    /// The ranking: every food of the category with its value, highest first, empty values last.
    QList<std::pair<QString, QString>> ranking(const QString& category, const QString& nutrient) const
    {
        const Table& table = m_tables[category];
        qsizetype column = -1;
        // Finds the column for the nutrient's display text in the spelling this table uses. An
        // unknown nutrient or a table without the column leaves -1, and the ranking is then empty.
        for (const RankedNutrient& entry : rankedNutrients) {
            if (nutrient != QString::fromUtf8(entry.nutrient))
                continue;
            column = table.columns.indexOf(QLatin1String(entry.column));
            if (column < 0 && *entry.otherSpelling)
                column = table.columns.indexOf(QLatin1String(entry.otherSpelling));
        }
        if (column < 0)
            return {};
        // A copy is sorted, so the stored order that foods() and hits() depend on stays as it is.
        QList<QList<Value>> rows = table.rows;
        // A food with a value comes before one without; two without are equal, which sort
        // algorithms need for a consistent order. The sort is stable, so foods with equal values
        // keep the order of their records, and verify() compares that part of the ranking row by
        // row.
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
        // Each row holds one value per entry of columns, in the same order.
        QList<QList<Value>> rows;
    };
    QStringList m_categories;
    QStringList m_nutrients;
    QHash<QString, Table> m_tables;
};

/// What the user sees of the window.
struct WindowView
{
    // Carries the shown food's name or, while the ranking is visible, the ranking's title;
    // verify() decides by the model which of the two to expect.
    QString nameHeader;
    double nameHeaderPointSize = 0;
    QString categoryHeader;
    QStringList values; // the 24 value labels, then the portion label
    QStringList foodRows;
    // The selections are kept as lists of rows instead of a single number, so that verify() can
    // notice and report more than one highlighted row.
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
    // Empty until a food has been shown since the program started; the details are then expected
    // to read the layout's own captions. Picking a category leaves it alone, so the food shown
    // need not be in the list.
    std::optional<Food> shown;
    QList<Food> listed;
    // Set by a search, even one without hits, and cleared by picking a category. It decides
    // whether a click on the category already selected fills the list again.
    bool searchMode = false;
    // The row picked last, or -1 before the first pick. A search does not reset it, as the
    // category list is expected to keep its selection meanwhile.
    int categoryRow = -1;
    bool rankingVisible = false;
    // The category and nutrient of the ranking as it was built. They stay set when the ranking is
    // hidden, because showRankedFood() hides it first and then still needs them to find the food.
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

/// A food on the plate as the test keeps it: its amount in grams and whether they are weighed as bought.
struct PlateRow
{
    Food food;
    // The amount and weighing a food starts with when it is put on the plate: 100 g, edible.
    double amount = 100;
    bool asBought = false;
};

/// A food in the comparison and the edible grams it is compared at.
struct CompareColumn
{
    Food food;
    // Ctrl+K in the main window compares at 100 g; a food sent over from the plate brings its
    // edible grams, and the user can type another amount.
    double grams = 100;
};

/// What the plate and compare windows should show. The plate is kept in its file and comes back after
/// a restart; the comparison does not.
struct ExpectedBeside
{
    // In the order of the window's rows. The same food may appear more than once, each time with
    // its own amount and weighing.
    QList<PlateRow> plate;
    bool plateShown = false;
    QList<CompareColumn> compared;
    int basis = 0; // 每100克, 按份量, 每100千卡
    bool compareShown = false;
};

// The values are the indices of the basis chooser's entries and are compared with its current
// index, so the order has to follow the chooser. The last one also serves chooseBasis() as the
// upper end for the Down and End keys.
enum Basis
{
    Per100Grams,
    PerAmount,
    Per100Kilocalories
};

// Which value of a row the comparison marks best, in the details panel's order: the most for a target,
// the least for a limit (fat, cholesterol, sodium); none for water, carotene and retinol, which no
// reference sets.
enum class Best
{
    None,
    Most,
    Least
};
// Indexed like detailsRows: entry 2 is water, 3 cholesterol, 6 fat, 7 sodium, 12 carotene and 16
// retinol.
constexpr Best bestOf[] = {
    Best::Most, Best::Most, Best::None, Best::Least, Best::Most, Best::Most, Best::Least, Best::Least,
    Best::Most, Best::Most, Best::Most, Best::Most,  Best::None, Best::Most, Best::Most,  Best::Most,
    Best::None, Best::Most, Best::Most, Best::Most,  Best::Most, Best::Most, Best::Most,  Best::Most,
};
constexpr double kilojoulesPerKilocalorie = 4.184;
constexpr int maxCompared = 4;
// The marks include their trailing space; the checks strip a mark by its length before reading the
// number behind it.
const QString Star = QStringLiteral("★ ");
const QString AtLeast = QStringLiteral("≥ ");

/// The decimals a stored value's text shows, as totals and comparisons keep them: at most 4.
int storedDecimals(const QString& text)
{
    if (text.contains(u'e', Qt::CaseInsensitive))
        return 4;
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(std::min<qsizetype>(text.size() - point - 1, 4));
}

// Empty when the text is no number, as for an empty cell, so callers can tell a missing value from
// a stored zero. The finiteness test is needed because QString also reads "inf" and "nan" as
// numbers.
std::optional<double> storedNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

/// Whether a shown number is the expected one rounded to this many decimals.
bool showsNumber(const QString& shown, double expected, int decimals)
{
    bool ok = false;
    const double value = shown.toDouble(&ok);
    // Half a unit of the last decimal, plus a little for the rounding error of the sums. An
    // expected 669.375 at 2 decimals accepts both 669.37 and 669.38, so the test does not depend
    // on which way the program rounds a tie.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::max(1.0, std::abs(expected));
    return ok && std::abs(value - expected) <= tolerance;
}

// Sorted, because the selection model reports rows in no promised order and the results are
// compared as lists.
QList<int> selectedRows(const QAbstractItemView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The second field of statm is the resident size in pages; with pages of 4096 bytes it is
// multiplied by 4. Where the file cannot be read the result is -1. The numbers are printed for the
// reader and decide nothing in the test.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Base 0 lets the variable be written in decimal or with 0x in hexadecimal; a leading zero makes
// it octal, so 010 is 8. An unset variable or one that is no number gives the fallback.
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
    // Takes the window as it was before the action, because some expectations are that nothing
    // changed, which the model alone cannot say.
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

    // Actions beside the main window: the plate and the comparison.
    void actBeside();
    void addCurrentFood(bool toPlate);
    void openBeside(bool plate);
    void editPlateAmount();
    void switchPlateBasis();
    void removePlateRow();
    void movePlateRow();
    void comparePlateRow();
    void removeComparedFood();
    void chooseBasis();
    void editComparedAmount();
    void closeBeside(bool plate);
    bool clickCell(QTableView* table, int row, int column);
    QString typeAmount(QTableView* table);
    bool activate(QWidget* window);
    void letTheWindowSystemAct();
    void compare(const Food& food, double grams, Effects& effects);
    std::optional<Food> currentFood() const;
    std::optional<double> edibleGrams(const PlateRow& row) const;

    // Checks of the plate and compare windows.
    bool verifyBeside();
    bool verifyPlate(PlateWindow* window);
    bool verifyComparison(CompareWindow* window);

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
    PlateWindow* plateWindow() const { return m_program ? m_program->windows().plate() : nullptr; }
    CompareWindow* compareWindow() const { return m_program ? m_program->windows().compare() : nullptr; }
    QTableView* plateRows() const
    {
        return plateWindow()->findChild<QTableView*>(QStringLiteral("lunchRows"));
    }
    QTableView* compareTable() const
    {
        return compareWindow()->findChild<QTableView*>(QStringLiteral("compareTable"));
    }

    // The controls are looked up anew on each call and not kept, since a restart replaces the
    // whole window.
    ListBox* categoryList() const { return m_window->control<ListBox>(M::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(M::列表框2); }
    QComboBox* nutrientChooser() const { return m_window->control<QComboBox>(M::组合框1); }
    QComboBox* categoryChooser() const { return m_window->control<QComboBox>(M::组合框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(M::超级列表框1); }
    QLineEdit* searchEdit() const { return m_window->control<QLineEdit>(M::编辑框1); }
    QLabel* label(ControlName name) const { return m_window->control<QLabel>(name); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<StoredFoods> m_stored;
    std::unique_ptr<Program> m_program;
    MainWindow* m_window = nullptr;

    // The single source of chance in the test, which is why a seed replays a run. Each draw
    // counts: adding, removing or reordering one anywhere changes what every later action of a
    // given seed does.
    QRandomGenerator m_random;
    quint64 m_seed = 0;
    Expected m_expected;
    ExpectedBeside m_beside;
    // Emptied before each action and filled by it; verify() reads it right after.
    Effects m_effects;
    // The texts of the message boxes since the action began, collected by the handler that
    // initTestCase() installs.
    QStringList m_messages;
    // The last actions, numbered; older ones are dropped so that a long run's memory stays flat.
    QStringList m_log;
    qulonglong m_logged = 0;
    // The first thing found wrong; empty while the run is good. Actions and checks only record
    // here, and the main loop turns it into the test's failure.
    QString m_failure;
    bool m_restarted = false;
    // The window before any food is shown: the layout's captions.
    QString m_initialNameHeader;
    QString m_initialCategoryHeader;
    QStringList m_initialValues;
};

// The offscreen platform says at every list that opens that it cannot grab the keyboard or raise it.
QtMessageHandler platformMessages = nullptr;
// Messages with another beginning are passed on to the handler that was installed before, so the
// test's own output and other warnings still appear.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        platformMessages(type, context, message);
}

void MonkeyTest::initTestCase()
{
    platformMessages = qInstallMessageHandler(dropPlatformNoise);
    // The plate's files go to the fixture's folder; anything else the user's folders would get stays
    // out of the real home too.
    QStandardPaths::setTestModeEnabled(true);
    applyLayoutFonts();
    // Without the animation the chooser's list is visible as soon as the click returns, which
    // chooseWithPopup() checks at once.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    // At 1 ms, the 2 ms pause in keyOnList() is enough to make the next letter a new jump instead
    // of a continuation of the last one.
    QApplication::setKeyboardInputInterval(1);
    // Message boxes would wait for a user; their texts are collected instead and compared by
    // verify(). The handler holds this object, so cleanupTestCase() takes it away again.
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
}

void MonkeyTest::cleanupTestCase()
{
    m_window = nullptr;
    m_program.reset();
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
    Database oracle;
    oracle.setSnapshot(m_fixture->snapshot());
    m_stored = std::make_unique<StoredFoods>(oracle);
}

// Runs one action at a time: take the window's state, act while the model records what should
// follow, then compare the main window and the two side windows with the model. The first
// difference ends the run with the seed and the action's number, which together replay it.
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
    // A tenth of the run, at most 5000 actions: with the default 5000 the memory is measured again
    // after 500. Growth after that point says more than growth from the start, when caches are
    // still being filled.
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
        // All three are reset before act(), because the actions write to them while they run.
        m_effects = Effects();
        m_messages.clear();
        m_restarted = false;
        act();
        if (tracing)
            qInfo("%s [%s, ranking %d, focus %s, plate %lld, compared %lld]", qPrintable(m_log.last()),
                  qPrintable(label(M::标签4)->text()), rankingList()->isVisible(),
                  QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "",
                  m_beside.plate.size(), m_beside.compared.size());
        // The checks are skipped when the action itself has already failed, so that its message is
        // the one reported. The last condition covers a check that returned false without giving a
        // reason. After a restart the old window's state means nothing, so the new window is
        // compared with itself.
        if (m_failure.isEmpty() && !verify(m_restarted ? view() : before, m_effects) && m_failure.isEmpty())
            fail(QStringLiteral("unexplained"));
        if (m_failure.isEmpty() && !verifyBeside() && m_failure.isEmpty())
            fail(QStringLiteral("unexplained"));
        if (!m_failure.isEmpty()) {
            const QString trail = m_log.join(QLatin1Char('\n'));
            // A replay with exactly this many actions ends on the action that failed, since it
            // makes the same draws up to there.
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

// The program starts (again): a new window on the same tables, showing no food yet; the plate and
// compare windows are closed, the plate is kept in its file and the comparison is gone.
void MonkeyTest::startProgram()
{
    m_window = nullptr;
    m_program.reset();
    m_expected = Expected();
    m_beside.plateShown = false;
    m_beside.compareShown = false;
    m_beside.compared.clear();
    m_beside.basis = Per100Grams;
    // The user's things go to the fixture's folder.
    m_program = ProgramHarness::start(*m_fixture, m_fixture->folder());
    m_window = &m_program->window();
    if (!QTest::qWaitForWindowExposed(m_window))
        return fail(QStringLiteral("the window is not shown"));
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowActive(m_window))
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

// Adds one numbered line and drops the oldest once 60 are kept; the numbers go on counting.
// Actions log before they act, and some later append to the last line, so each has to log first.
void MonkeyTest::log(const QString& action)
{
    constexpr qsizetype kept = 60;
    if (m_log.size() == kept)
        m_log.removeFirst();
    m_log << QStringLiteral("%1: %2").arg(++m_logged).arg(action);
}

// Keeps the first reason and ignores later ones, which are often just its consequences. It does
// not stop the action, so callers return on their own where going on makes no sense.
void MonkeyTest::fail(const QString& what)
{
    if (m_failure.isEmpty())
        m_failure = what;
}

// The user clicks a window to work in it, which makes it the active one.
bool MonkeyTest::activate(QWidget* window)
{
    if (QApplication::activeWindow() == window)
        return true;
    QApplication::setActiveWindow(window);
    if (QTest::qWaitForWindowActive(window))
        return true;
    fail(QStringLiteral("%1 cannot be activated").arg(window->objectName()));
    return false;
}

// A window opened, brought forward or closed asks the window system to change the active window; it
// does before the user goes on.
void MonkeyTest::letTheWindowSystemAct()
{
    QCoreApplication::processEvents();
}

QWidget* MonkeyTest::focusWidget()
{
    if (QApplication::activeWindow() != m_window && !activate(m_window))
        fail(QStringLiteral("the main window cannot be activated again"));
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : m_window;
}

void MonkeyTest::act()
{
    // About 15 of 100 actions concern the plate or the comparison; they bring forward the window
    // they need themselves.
    if (m_random.bounded(100) < 15)
        return actBeside();
    // The main window's controls are clicked and typed into there: it is the active window again.
    focusWidget();
    const int dice = int(m_random.bounded(100));
    // The bounds are cumulative: 12 of 100 click a category, 14 a food, 20 press a key and so on.
    // The last 2 are split again, 7 of 8 for the About window and 1 of 8 for a restart, which
    // makes about 10 restarts in 5000 actions.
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
    // Predicts what picking a category does: the list is filled with its foods and nothing in it
    // is highlighted, while the food shown and a visible ranking stay as they are.
    m_expected.categoryRow = row;
    m_expected.searchMode = false;
    m_expected.listed = m_stored->foods(m_stored->categories().value(row));
    effects.listReplaced = true;
}

// Leaves the ranking's category and nutrient in place for showRankedFood().
void MonkeyTest::hideRanking()
{
    m_expected.rankingVisible = false;
}

// Showing a food closes the ranking, as both use the same header. The row is recorded besides the
// food because with two records of one name the food alone would not say which row must be
// highlighted.
void MonkeyTest::pickFood(int row, Effects& effects)
{
    hideRanking();
    m_expected.shown = m_expected.listed.value(row);
    effects.showed = true;
    effects.pickedFoodRow = row;
}

void MonkeyTest::search(Effects& effects)
{
    // The text is not trimmed: one of spaces only is searched for like any other.
    if (m_expected.searchText.isEmpty()) {
        effects.messages << EmptySearch;
        return;
    }
    m_expected.searchMode = true;
    m_expected.listed = m_stored->hits(m_expected.searchText);
    effects.listReplaced = true;
    // Without a hit the list is expected to be empty, yet the food shown and a visible ranking
    // remain. That is why the ranking is hidden only further down.
    if (m_expected.listed.isEmpty()) {
        effects.messages << NoHit;
        return;
    }
    hideRanking();
    m_expected.shown = m_expected.listed.first();
    effects.showed = true;
}

// Reads the choosers' texts by the indices the model holds, so the caller has to update the index
// before it calls this. The food shown stays; the ranking is laid over it.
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
    // Without a selected row, Enter or a double-click just closes the ranking and the details keep
    // the food they had.
    if (selectedRow < 0)
        return;
    // The ranking is computed again and the row looked up in it. The food belongs to the category
    // that was ranked, which need not be the one picked in the category list.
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
    // Has to be read before the click, which changes the selection. Clicking the selected category
    // again is expected to do nothing, except after a search, when it brings the category's foods
    // back.
    const bool alreadySelected = selectedRows(list) == QList<int>{row};
    // The row is brought into view first, as a click is sent to a point of the viewport and a row
    // outside it could not be hit.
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
    // Unlike a click on a category, a click on the food already highlighted counts as well: it
    // shows the food again and closes a ranking.
    pickFood(row, m_effects);
}

void MonkeyTest::keyOnList(ListBox* list, int key, const QString& text, Effects& effects)
{
    // The state before the key has to be taken here, as the prediction below starts from the row
    // that was current then.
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
    // Works out where the key should lead and, further down, compares it with the selection. Down
    // and Up stop at the ends: in a list of 5 rows, Down on row 4 stays at 4. With no current row,
    // a moving key is expected to select row 0.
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
    // Where the list decides, the row it chose is taken over as the prediction, after checking
    // that at most one is selected and that a typed letter led to a name beginning with it.
    if (target == -2) {
        if (selectedAfter.size() > 1)
            return fail(QStringLiteral("several rows selected"));
        target = selectedAfter.value(0, -1);
        if (key == Qt::Key_unknown && target >= 0 && !list->text(target).startsWith(text))
            return fail(QStringLiteral("typing %1 jumped to %2").arg(text, list->text(target)));
    } else if (target == current) {
        target = -1; // the cursor stayed where it was: nothing is selected anew
    }
    // Picking follows from a change of the selection. If the row was already the selected one, the
    // program hears of nothing and the model must stay as it is.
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
    // Key_unknown stands for typing a letter and is replaced by the first character of some row in
    // the list, so that the jump has a row to find.
    static const int listKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_unknown};
    static const int comboKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    static const int rankingKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    static const int buttonKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    static const int editKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home, Qt::Key_End};
    const auto pick = [this](const auto& keys) { return keys[m_random.bounded(int(std::size(keys)))]; };

    const QString name = focus->objectName();
    // One key in six is Escape, whatever has the focus; it closes the ranking when one is visible
    // and is expected to have no other effect.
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
        // Count and index are read before the key is sent. The keys stop at the first and last
        // entry, and a key that does not change the entry does not build a ranking, unlike
        // choosing the same entry again from the opened list.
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
        // Read before the key, because Enter hides the ranking. Up and Down only move the
        // selection, and where it goes is left to the list; the other keys show the food selected
        // so far.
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
    // For a widget without a branch of its own. The model records nothing, so verify() then
    // demands that the key changed nothing.
    log(QStringLiteral("key Down on %1").arg(name));
    QTest::keyClick(focus, Qt::Key_Down);
}

void MonkeyTest::tab()
{
    QWidget* focus = focusWidget();
    const bool back = m_random.bounded(2) == 0;
    log(QStringLiteral("%1 from %2")
            .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), focus->objectName()));
    // Taken before the key, because the focus arriving may add a highlight. A ranking with a
    // selected row keeps it, and one without gets row 0.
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
        // Tells verify() that the selection may differ from before; whether it is the right one
        // has just been checked here.
        m_effects.rankingSelectable = true;
    }
}

QString MonkeyTest::randomText()
{
    // Besides ordinary words in several scripts there are quotes, SQL fragments and the wildcards
    // of LIKE, alone and in pairs. They show whether a text reaches the query unharmed and is
    // matched as the Like class does.
    static const char* const pieces[] = {
        "鸡",   "米",   "大米",  "鱼",  "菜",          "盐",   "肉",   "空格米", "不存在", "食物", "燕麦",
        "特",   "dami", "jirou", "mi",  "beef",        "BEEF", "Chef", "salad",  "a",      "e",    "s",
        "'",    "''",   "\"",    "f's", "' or 1=1 --", "%",    "%%",   "_",      "a_b",    "[",    "]",
        "[特]", "[!a]", "[a-z]", "😀",   "𫉄",          " ",    "  ",   "\\",
    };
    // One case in 20 each for an empty text, for a single character repeated 1000 times and for a
    // piece of a stored name; the other 17 put one to three pieces together.
    const int kind = int(m_random.bounded(20));
    if (kind == 0)
        return {};
    if (kind == 1)
        return QString(1000, m_random.bounded(2) ? QChar(0x7c73) : QChar(u'a'));
    if (kind == 2) {
        // A piece of a stored name, as a user remembers it.
        const QList<Food> all = m_stored->hits(QString());
        const QString name = all.value(int(m_random.bounded(all.size()))).name;
        // Start and length are drawn so that the piece stays inside the name and has at least one
        // character: in a name of 4 characters, a start at 1 leaves a length of 1 to 3. This needs
        // names that are not empty.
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
    // Two times in three the old text is replaced, otherwise the new one is added to it. Above
    // 2000 characters it is replaced in any case, so the field does not keep growing over a long
    // run.
    bool replace = m_random.bounded(3) != 0 || m_expected.searchText.size() > 2000;
    QString text = randomText();
    // An empty set means nothing a user would type on purpose; a bracket that opens one is kept.
    text.replace(QStringLiteral("[]"), QStringLiteral("["));
    text.replace(QStringLiteral("[!]"), QStringLiteral("[!"));
    // An empty set can also arise where the old and the new text meet, as with "[" in the field
    // and "]" typed after it. Such a text is typed over the old one instead.
    const QString joined = m_expected.searchText + text;
    replace = replace || joined.contains(QStringLiteral("[]")) || joined.contains(QStringLiteral("[!]"));
    log(QStringLiteral("type \"%1\"%2")
            .arg(text.size() > 40 ? text.left(20) + QStringLiteral("… (%1 characters)").arg(text.size())
                                  : text,
                 replace ? QStringLiteral(" over the search text") : QString()));
    QTest::mouseClick(edit, Qt::LeftButton);
    // The click may leave the cursor anywhere in the text; End puts it behind the last character,
    // where the model appends.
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
    // Long texts are committed in one piece as well, since sending hundreds of single keys would
    // slow the run down.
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
    // One time in three the entry is reached with the keys, otherwise with a click.
    const int way = int(m_random.bounded(3));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* popup = combo->view();
    if (!popup->isVisible())
        return fail(QStringLiteral("%1's list did not open").arg(combo->objectName()));
    if (way == 0) {
        log(QStringLiteral("open %1, keys to entry %2, Enter").arg(combo->objectName()).arg(index));
        // Steps until the list reports the wanted entry as current; one of the two loops does
        // nothing, depending on where the list opened.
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
        // Cut to the viewport, so that for a row that is partly visible the point still lies on
        // something the user could click.
        const QRect rect = popup->visualRect(popup->model()->index(index, 0)) & popup->viewport()->rect();
        // At least 4 pixels from the left edge and about as far from the right: in a row 100
        // pixels wide the offset is 4 to 95.
        QPoint point(rect.left() + 4 + int(m_random.bounded(std::max(1, rect.width() - 8))),
                     rect.center().y());
        const QPoint opening = popup->viewport()->mapFromGlobal(combo->mapToGlobal(combo->rect().center()));
        // If the point is too close to where the opening click was, it moves to the end of the row
        // that lies on the other side.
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
    // Choosing from the list builds the ranking even when the entry was already the current one,
    // so there is no comparison with the old index here.
    rank(m_effects);
}

void MonkeyTest::clickRanking(bool twice)
{
    ReportList* list = rankingList();
    if (!list->isVisible())
        return log(QStringLiteral("no ranking to click"));
    const int count = list->rowCount();
    // Three of four clicks hit a row; the rest go below the last row, where nothing is to be
    // picked.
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
        // When the rows fill the visible part there is no empty place to click, and the action
        // ends without having done anything.
        if (!list->viewport()->rect().contains(point))
            return log(QStringLiteral("no empty part in the ranking"));
    }
    log(QStringLiteral("%1 in the ranking %2")
            .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                 onRow ? QStringLiteral("row %1 (%2)").arg(row).arg(list->text(row, 0))
                       : QStringLiteral("below the rows")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    // A click on a row has to select exactly that row. What a click below the rows leaves selected
    // is not predicted but read from the list, and a double-click there is then expected to show
    // that food or, with none selected, just to close the ranking.
    const QList<int> selected = selectedRows(list);
    if (onRow && selected != QList<int>{row})
        return fail(QStringLiteral("the clicked ranking row is not selected"));
    // Set before the return for a single click, as both kinds may move the selection.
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
    // Has to be queued before the button is pressed. The About window is modal and keeps the call
    // that opened it from returning until it is closed; the timer fires while it is open, checks
    // the title and closes it.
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
    // Gives the main window the activity back that the closed About window had. The model is not
    // touched, so verify() expects everything as before.
    focusWidget();
}

// The user closes the program and starts it again; the test compares with the new window only.
void MonkeyTest::restart()
{
    log(QStringLiteral("close the program and start it again"));
    startProgram();
    // Set after the new program is running, so that the main loop takes the new window as the
    // state before the action.
    m_restarted = true;
}

// ---- the checks ----

WindowView MonkeyTest::view() const
{
    // Collects everything at one moment through the same controls a user sees, so the comparison
    // does not depend on any inner state of the program.
    WindowView v;
    v.nameHeader = label(M::标签4)->text();
    v.nameHeaderPointSize = label(M::标签4)->font().pointSizeF();
    v.categoryHeader = label(M::标签5)->text();
    for (const DetailsRow& row : detailsRows)
        v.values << label(row.label)->text();
    // Behind the value labels, where details() puts the portion.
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

// Goes from the details to the header, the two lists, the choosers and the ranking, and ends with
// the messages. It returns at the first difference. Where the model knows the exact state it is
// compared with that; for the highlights the state before the action and the effects decide.
bool MonkeyTest::verify(const WindowView& before, const Effects& effects)
{
    const WindowView now = view();
    const Expected& e = m_expected;
    // Records the reason and hands the result on, so each check below can return in the same
    // statement.
    const auto check = [this](bool ok, const QString& what) {
        if (!ok)
            fail(what);
        return ok;
    };

    // The details panel: the stored values of the food it names.
    QStringList values = m_initialValues;
    QString categoryHeader = m_initialCategoryHeader;
    QString nameHeader = m_initialNameHeader;
    // Until a food has been shown the captions of the layout are expected. The details belong to
    // the shown food also while a ranking is visible, whose title changes only the name header.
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
    // Applies whatever the action was: a highlighted row has to hold the food the details show.
    // Both rows of a doubled name satisfy it, as they are equal foods.
    if (!now.foodSelected.isEmpty() &&
        !check(e.shown && e.listed.value(now.foodSelected.first()) == *e.shown,
               QStringLiteral("highlight: row %1 (%2) is highlighted while the details show %3")
                   .arg(now.foodSelected.first())
                   .arg(describe(e.listed.value(now.foodSelected.first())), describe(e.shown))))
        return false;
    // Four cases, the strictest first: a row the user picked must be the highlighted one; a food
    // shown in another way must be highlighted if the list has it; a newly filled list has no
    // highlight; otherwise the highlight must be what it was. A search both fills the list and
    // shows a food, so the test for a shown food has to come before the one for a new list.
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
        // Sorting the part without values in both lists by name makes their order irrelevant,
        // while the rows with values before it are still compared in sequence.
        std::sort(firstEmpty(expected), expected.end());
        std::sort(firstEmpty(shown), shown.end());
        QStringList shownTexts;
        QStringList expectedTexts;
        // The failure message is built from the unsorted lists, so it shows the order the user
        // would see.
        for (const auto& [name, value] : now.rankingRows)
            shownTexts << name + u'=' + value;
        for (const auto& [name, value] : m_stored->ranking(e.rankCategory, e.rankNutrient))
            expectedTexts << name + u'=' + value;
        if (!check(shown == expected,
                   QStringLiteral("ranking of %1 by %2: %3, expected %4")
                       .arg(e.rankCategory, e.rankNutrient, shownTexts.join(u'|'), expectedTexts.join(u'|'))))
            return false;
    }
    // A new ranking starts without a selection. Otherwise the selection has to be as before,
    // unless the action was allowed to move it; a hidden ranking is not looked at.
    if (effects.rankingRebuilt) {
        if (!check(now.rankingSelected.isEmpty(),
                   QStringLiteral("ranking: a row is selected in a new ranking")))
            return false;
    } else if (!effects.rankingSelectable && e.rankingVisible &&
               !check(now.rankingSelected == before.rankingSelected,
                      QStringLiteral("ranking: selection changed"))) {
        return false;
    }

    // Compares text and order, so a message that should not have appeared is found as well as one
    // that is missing.
    return check(m_messages == effects.messages,
                 QStringLiteral("messages: [%1], expected [%2]")
                     .arg(m_messages.join(u'|'), effects.messages.join(u'|')));
}

// ---- beside the main window: the plate and the comparison ----

namespace {

// The plate's columns and the comparison's first ones, as the user reads them.
enum PlateColumn
{
    // The numbers are the window's column indices. switchPlateBasis() also relies on their order,
    // as it walks from the name to the weighing with three presses of Right.
    PlateCategoryColumn,
    PlateNameColumn,
    PlateAmountColumn,
    PlateUnitColumn,
    PlateBasisColumn,
    PlateEdibleColumn,
};
constexpr int TotalValueColumn = 1;
constexpr int TotalUnitColumn = 2;
// Two columns that describe the nutrient come before the foods, so food n of the model is in
// column n + 2, and removeComparedFood() gets a negative number for a click in one of the two.
constexpr int FirstComparedColumn = 2;
constexpr int ComparedAmountRow = 0;
// The row above the nutrients holds the amounts, so rows from totalsRow() are shifted by one in
// the comparison: energy in kJ is row 1, in kcal row 2.
constexpr int FirstComparedNutrientRow = 1;
constexpr int nutrientCount = int(std::size(detailsRows));

// The row of a nutrient (in the details panel's order) in the plate's totals and in the comparison,
// which both list the food label's nutrients first and show energy twice, in kJ and then in kcal. The
// fixture's tables have none of the further nutrients.
int totalsRow(int nutrient, bool kilocalories)
{
    static const QStringList listed{"RiNeng", "DanBZ", "ZhiF",    "TangL", "Na",    "WeiE", "XuiF",  "DanGC",
                                    "Jia",    "Gai",   "QiangWS", "Mei",   "HuLBS", "Tie",  "VA",    "Meng",
                                    "ShiHC",  "Xing",  "WeiB1",   "Tong",  "WeiB2", "Ling", "WeiPP", "Xi"};
    const int position = int(listed.indexOf(QLatin1String(detailsRows[nutrient].column)));
    return position == 0 ? (kilocalories ? 1 : 0) : position + 1;
}

} // namespace

void MonkeyTest::actBeside()
{
    const bool plateShown = plateWindow() && plateWindow()->isVisible();
    const bool compareShown = compareWindow() && compareWindow()->isVisible();
    // Beyond 8 rows the weights turn round, from 6 for adding against 3 for removing to 2 against
    // 8, so the plate hovers around that length instead of growing through a long run.
    const bool longPlate = m_beside.plate.size() > 8;
    struct Choice
    {
        int weight;
        std::function<void()> action;
    };
    QList<Choice> choices = {
        {longPlate ? 2 : 6, [this] { addCurrentFood(true); }},
        {1, [this] { openBeside(true); }},
        {4, [this] { addCurrentFood(false); }},
        {1, [this] { openBeside(false); }},
    };
    // Offered only while the window is visible, since these actions click into it. The same goes
    // for the comparison's actions further down.
    if (plateShown) {
        choices.append({{6, [this] { editPlateAmount(); }},
                        {2, [this] { switchPlateBasis(); }},
                        {longPlate ? 8 : 3, [this] { removePlateRow(); }},
                        {3, [this] { movePlateRow(); }},
                        {1, [this] { comparePlateRow(); }},
                        {1, [this] { closeBeside(true); }}});
    }
    if (compareShown) {
        choices.append({{3, [this] { removeComparedFood(); }},
                        {3, [this] { chooseBasis(); }},
                        {2, [this] { editComparedAmount(); }},
                        {1, [this] { closeBeside(false); }}});
    }
    int total = 0;
    for (const Choice& choice : choices)
        total += choice.weight;
    // A draw by weight: with the first choices at 6, 1, 4 and 1, a 0 to 5 takes the first; a 6 is
    // not below 6, becomes 0 and takes the second. As the draw is below the total, one choice is
    // always reached.
    int dice = int(m_random.bounded(total));
    for (const Choice& choice : choices) {
        if (dice < choice.weight)
            return choice.action();
        dice -= choice.weight;
    }
}

// Ctrl+D and Ctrl+K take the ranked food while a ranking row is selected, else the food shown.
std::optional<Food> MonkeyTest::currentFood() const
{
    if (m_expected.rankingVisible) {
        // The row selected in the window is used and not a predicted one, because the model leaves
        // the movements inside the ranking to the list.
        const QList<int> selected = selectedRows(rankingList());
        if (!selected.isEmpty())
            return Food{m_expected.rankCategory, rankingList()->text(selected.first(), 0)};
    }
    return m_expected.shown;
}

std::optional<double> MonkeyTest::edibleGrams(const PlateRow& row) const
{
    if (!row.asBought)
        return row.amount;
    const std::optional<double> portion = m_stored->ediblePortion(row.food);
    if (!portion)
        return std::nullopt;
    // For a food weighed as bought the portion is a percentage: 200 g at a portion of 60 are 120 g
    // edible. Without a stored portion the edible grams are unknown, which is different from zero
    // and shown differently.
    return row.amount * *portion / 100;
}

void MonkeyTest::compare(const Food& food, double grams, Effects& effects)
{
    // The window is expected to open in each case, also when the food is already in it or is
    // refused.
    m_beside.compareShown = true;
    for (const CompareColumn& column : m_beside.compared) {
        if (column.food == food)
            return; // already compared: made current, its amount kept
    }
    // Tested after the search for the same food, so asking again for a food that is already
    // compared gives no message even when the comparison is full.
    if (m_beside.compared.size() >= maxCompared) {
        effects.messages << QStringLiteral(
                                "最多对比 4 种食物。请先移除一种（选中它的列后按 Delete），再加入 %1（%2）。")
                                .arg(food.name, food.category);
        return;
    }
    // Amounts are held between 0 and a million grams.
    m_beside.compared.append({food, std::clamp(grams, 0.0, 1e6)});
}

void MonkeyTest::addCurrentFood(bool toPlate)
{
    QWidget* focus = focusWidget();
    // Has to be determined before the key is sent, while the selection in the ranking is still the
    // one the program will see.
    const std::optional<Food> food = currentFood();
    log(QStringLiteral("Ctrl+%1 on %2 (%3)")
            .arg(toPlate ? QStringLiteral("D") : QStringLiteral("K"), focus->objectName(),
                 food ? describe(food) : QStringLiteral("no food")));
    QTest::keyClick(focus, toPlate ? Qt::Key_D : Qt::Key_K, Qt::ControlModifier);
    letTheWindowSystemAct();
    // With no food to take, nothing may change: no window opens and no message appears.
    if (!food)
        return;
    if (!toPlate)
        return compare(*food, 100, m_effects);
    m_beside.plateShown = true;
    // Added at the end at 100 g edible, also when the same food is already on the plate; the
    // comparison in contrast keeps a food once.
    m_beside.plate.append({*food});
}

void MonkeyTest::openBeside(bool plate)
{
    QWidget* focus = focusWidget();
    log(QStringLiteral("Ctrl+Shift+%1 on %2")
            .arg(plate ? QStringLiteral("P") : QStringLiteral("K"), focus->objectName()));
    QTest::keyClick(focus, plate ? Qt::Key_P : Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    letTheWindowSystemAct();
    (plate ? m_beside.plateShown : m_beside.compareShown) = true;
}

void MonkeyTest::closeBeside(bool plate)
{
    QWidget* window = plate ? static_cast<QWidget*>(plateWindow()) : compareWindow();
    log(QStringLiteral("close %1").arg(window->objectName()));
    // As the window's close button does: the window manager asks the window to close.
    window->close();
    letTheWindowSystemAct();
    (plate ? m_beside.plateShown : m_beside.compareShown) = false;
}

bool MonkeyTest::clickCell(QTableView* table, int row, int column)
{
    const QModelIndex cell = table->model()->index(row, column);
    if (!cell.isValid()) {
        fail(
            QStringLiteral("%1: no cell at row %2, column %3").arg(table->objectName()).arg(row).arg(column));
        return false;
    }
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    const QModelIndex current = table->currentIndex();
    if (current.row() == row && current.column() == column)
        return true;
    fail(QStringLiteral("%1: the clicked cell %2,%3 is not current (%4,%5)")
             .arg(table->objectName())
             .arg(row)
             .arg(column)
             .arg(current.row())
             .arg(current.column()));
    return false;
}

// Types a number into the current cell: F2 or the first digit opens the editor, a double-click does too;
// Enter keeps the number, Escape drops it. Returns the number kept, or an empty text.
QString MonkeyTest::typeAmount(QTableView* table)
{
    QString number;
    switch (m_random.bounded(4)) {
    case 0:
        number = QString::number(m_random.bounded(1000));
        break;
    case 1:
        number =
            QStringLiteral("%1.%2").arg(m_random.bounded(500)).arg(m_random.bounded(100), 2, 10, QChar(u'0'));
        break;
    case 2:
        number = QStringLiteral("%1.%2").arg(m_random.bounded(20)).arg(m_random.bounded(10));
        break;
    default:
        number =
            m_random.bounded(2) ? QStringLiteral("0") : QString::number(100000 + m_random.bounded(900000));
        break;
    }
    // F2, typing straight away (twice as often), a double-click, or F2 and Escape at the end.
    const int way = int(m_random.bounded(5));
    const QRect cell = table->visualRect(table->currentIndex());
    if (way == 0 || way == 4) {
        QTest::keyClick(table, Qt::Key_F2);
    } else if (way == 2) {
        // A double-click: the first click, then the second, which the platform reports as a double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    const bool typedStraight = way == 1 || way == 3;
    if (!typedStraight) {
        if (!qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget())) {
            fail(QStringLiteral("%1: no number editor opened").arg(table->objectName()));
            return {};
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    // Each key goes where the focus is: the first one opens the editor when none is open.
    for (const QChar c : number)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    const bool kept = way != 4;
    m_log.last() += QStringLiteral(", %1 \"%2\", %3")
                        .arg(way == 0 || way == 4 ? QStringLiteral("F2")
                             : way == 2           ? QStringLiteral("double-click")
                                                  : QStringLiteral("type"),
                             number, kept ? QStringLiteral("Enter") : QStringLiteral("Escape"));
    QAbstractItemDelegate* delegate = table->itemDelegateForIndex(table->currentIndex());
    QTest::keyClick(QApplication::focusWidget(), kept ? Qt::Key_Return : Qt::Key_Escape);
    // The delegate commits the number and closes the editor from the event queue; the window is not
    // redrawn for it.
    QCoreApplication::sendPostedEvents(delegate, QEvent::MetaCall);
    if (qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget()))
        fail(QStringLiteral("%1: the number editor stayed open").arg(table->objectName()));
    return kept ? number : QString();
}

void MonkeyTest::editPlateAmount()
{
    if (!activate(plateWindow()))
        return;
    if (m_beside.plate.isEmpty())
        return log(QStringLiteral("no row on the plate to edit"));
    const int row = int(m_random.bounded(m_beside.plate.size()));
    log(QStringLiteral("plate: click row %1 (%2), Right to the amount")
            .arg(row)
            .arg(describe(m_beside.plate[row].food)));
    if (!clickCell(plateRows(), row, PlateNameColumn))
        return;
    QTest::keyClick(plateRows(), Qt::Key_Right);
    if (plateRows()->currentIndex().column() != PlateAmountColumn)
        return fail(QStringLiteral("plate: Right from the name is not the amount"));
    const QString typed = typeAmount(plateRows());
    if (!typed.isEmpty())
        m_beside.plate[row].amount = typed.toDouble();
}

void MonkeyTest::switchPlateBasis()
{
    if (!activate(plateWindow()))
        return;
    if (m_beside.plate.isEmpty())
        return log(QStringLiteral("no row on the plate to weigh as bought"));
    const int row = int(m_random.bounded(m_beside.plate.size()));
    log(QStringLiteral("plate: click row %1 (%2), Right three times, Space")
            .arg(row)
            .arg(describe(m_beside.plate[row].food)));
    if (!clickCell(plateRows(), row, PlateNameColumn))
        return;
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(plateRows(), Qt::Key_Right);
    if (plateRows()->currentIndex().column() != PlateBasisColumn)
        return fail(QStringLiteral("plate: three times Right from the name is not 毛重/净重"));
    QTest::keyClick(plateRows(), Qt::Key_Space);
    m_beside.plate[row].asBought = !m_beside.plate[row].asBought;
}

void MonkeyTest::removePlateRow()
{
    if (!activate(plateWindow()))
        return;
    const bool button = m_random.bounded(3) == 0;
    auto* remove = plateWindow()->findChild<QPushButton*>(QStringLiteral("removeButton"));
    // On an empty plate both the key and the button must simply do nothing. The table is given the
    // focus first, since there is no cell to click that would do so.
    if (m_beside.plate.isEmpty()) {
        log(QStringLiteral("plate: %1 on an empty plate")
                .arg(button ? QStringLiteral("删除") : QStringLiteral("Delete")));
        plateRows()->setFocus();
        if (button)
            QTest::mouseClick(remove, Qt::LeftButton);
        else
            QTest::keyClick(plateRows(), Qt::Key_Delete);
        return;
    }
    // A row can be removed from any of these columns. The weighing column is not among them, so
    // this click does not land in the cell that switchPlateBasis() works on.
    static const int columns[] = {PlateCategoryColumn, PlateNameColumn, PlateAmountColumn, PlateUnitColumn,
                                  PlateEdibleColumn};
    const int row = int(m_random.bounded(m_beside.plate.size()));
    const int column = columns[m_random.bounded(int(std::size(columns)))];
    log(QStringLiteral("plate: click row %1 (%2) at column %3, %4")
            .arg(row)
            .arg(describe(m_beside.plate[row].food))
            .arg(column)
            .arg(button ? QStringLiteral("click 删除") : QStringLiteral("Delete")));
    if (!clickCell(plateRows(), row, column))
        return;
    if (button)
        QTest::mouseClick(remove, Qt::LeftButton);
    else
        QTest::keyClick(plateRows(), Qt::Key_Delete);
    m_beside.plate.removeAt(row);
}

void MonkeyTest::movePlateRow()
{
    if (!activate(plateWindow()))
        return;
    if (m_beside.plate.isEmpty())
        return log(QStringLiteral("no row on the plate to move"));
    const int row = int(m_random.bounded(m_beside.plate.size()));
    const bool up = m_random.bounded(2) == 0;
    const bool button = m_random.bounded(4) == 0;
    log(QStringLiteral("plate: click row %1 (%2), %3")
            .arg(row)
            .arg(describe(m_beside.plate[row].food))
            .arg(button ? (up ? QStringLiteral("click 上移") : QStringLiteral("click 下移"))
                        : (up ? QStringLiteral("Alt+Up") : QStringLiteral("Alt+Down"))));
    if (!clickCell(plateRows(), row, PlateNameColumn))
        return;
    if (button)
        QTest::mouseClick(plateWindow()->findChild<QPushButton*>(up ? QStringLiteral("moveUpButton")
                                                                    : QStringLiteral("moveDownButton")),
                          Qt::LeftButton);
    else
        QTest::keyClick(plateRows(), up ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    const int target = row + (up ? -1 : 1);
    if (target >= 0 && target < m_beside.plate.size())
        m_beside.plate.move(row, target);
    if (plateRows()->currentIndex().row() != std::clamp(target, 0, int(m_beside.plate.size()) - 1))
        fail(QStringLiteral("plate: the moved row is not current"));
}

void MonkeyTest::comparePlateRow()
{
    if (!activate(plateWindow()))
        return;
    if (m_beside.plate.isEmpty())
        return log(QStringLiteral("no row on the plate to compare"));
    const int row = int(m_random.bounded(m_beside.plate.size()));
    const bool button = m_random.bounded(2) == 0;
    log(QStringLiteral("plate: click row %1 (%2), %3")
            .arg(row)
            .arg(describe(m_beside.plate[row].food))
            .arg(button ? QStringLiteral("click 对比") : QStringLiteral("Ctrl+K")));
    if (!clickCell(plateRows(), row, PlateNameColumn))
        return;
    if (button)
        QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("compareButton")),
                          Qt::LeftButton);
    else
        QTest::keyClick(plateRows(), Qt::Key_K, Qt::ControlModifier);
    letTheWindowSystemAct();
    // At its edible grams; 100 when they are unknown.
    compare(m_beside.plate[row].food, edibleGrams(m_beside.plate[row]).value_or(100), m_effects);
}

void MonkeyTest::removeComparedFood()
{
    if (!activate(compareWindow()))
        return;
    QTableView* table = compareTable();
    // Now and then a cell of the nutrients' own columns: nothing to remove there.
    const int column = int(m_random.bounded(table->model()->columnCount()));
    const int row = int(m_random.bounded(table->model()->rowCount()));
    const bool button = m_random.bounded(3) == 0;
    const int food = column - FirstComparedColumn;
    log(QStringLiteral("compare: click row %1 of column %2 (%3), %4")
            .arg(row)
            .arg(column)
            .arg(food >= 0 ? describe(m_beside.compared[food].food) : QStringLiteral("no food"))
            .arg(button ? QStringLiteral("click 移除") : QStringLiteral("Delete")));
    if (!clickCell(table, row, column))
        return;
    if (button)
        QTest::mouseClick(compareWindow()->findChild<QPushButton*>(QStringLiteral("removeButton")),
                          Qt::LeftButton);
    else
        QTest::keyClick(table, Qt::Key_Delete);
    if (food >= 0)
        m_beside.compared.removeAt(food);
}

void MonkeyTest::chooseBasis()
{
    if (!activate(compareWindow()))
        return;
    static const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    const int key = keys[m_random.bounded(int(std::size(keys)))];
    log(QStringLiteral("compare: Alt+B, %1 (basis %2)")
            .arg(QKeySequence(key).toString())
            .arg(m_beside.basis));
    auto* chooser = compareWindow()->findChild<QComboBox*>(QStringLiteral("basisChooser"));
    // Sent to whatever has the focus in the window, as the shortcut has to work from anywhere in
    // it, and to the window itself when nothing has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : compareWindow(), Qt::Key_B,
                    Qt::AltModifier);
    if (!chooser->hasFocus())
        return fail(QStringLiteral("compare: Alt+B does not reach the basis chooser"));
    QTest::keyClick(chooser, Qt::Key(key));
    const int last = Per100Kilocalories;
    // The model's basis stops at both ends instead of wrapping round, like the choosers of the
    // main window.
    if (key == Qt::Key_Up)
        m_beside.basis = std::max(m_beside.basis - 1, 0);
    else if (key == Qt::Key_Down)
        m_beside.basis = std::min(m_beside.basis + 1, last);
    else
        m_beside.basis = key == Qt::Key_Home ? 0 : last;
}

void MonkeyTest::editComparedAmount()
{
    if (!activate(compareWindow()))
        return;
    if (m_beside.compared.isEmpty())
        return log(QStringLiteral("no food compared to give an amount"));
    const int food = int(m_random.bounded(m_beside.compared.size()));
    log(QStringLiteral("compare: click the amount of %1").arg(describe(m_beside.compared[food].food)));
    // The food's column starts behind the nutrient columns and its amount is in the first row.
    // Typed amounts are taken at any basis, though they enter the values only in the one by
    // amount.
    if (!clickCell(compareTable(), ComparedAmountRow, FirstComparedColumn + food))
        return;
    const QString typed = typeAmount(compareTable());
    if (!typed.isEmpty())
        m_beside.compared[food].grams = typed.toDouble();
}

// ---- the checks beside the main window ----

bool MonkeyTest::verifyBeside()
{
    // Null as long as the window has not been created, which counts as not shown. Once it exists
    // its contents are checked even while it is hidden, so changes that would show up only after
    // reopening are found at once.
    PlateWindow* plate = plateWindow();
    const bool plateShown = plate && plate->isVisible();
    if (plateShown != m_beside.plateShown) {
        fail(QStringLiteral("the plate window is %1shown")
                 .arg(plateShown ? QString() : QStringLiteral("not ")));
        return false;
    }
    if (plate && !verifyPlate(plate))
        return false;
    CompareWindow* compare = compareWindow();
    const bool compareShown = compare && compare->isVisible();
    if (compareShown != m_beside.compareShown) {
        fail(QStringLiteral("the compare window is %1shown")
                 .arg(compareShown ? QString() : QStringLiteral("not ")));
        return false;
    }
    return !compare || verifyComparison(compare);
}

// Each row is its food, amount and weighing, its edible grams the amount (as bought: x the edible
// portion / 100); each total is the sum of the stored values per 100 g x the rows' edible grams / 100.
bool MonkeyTest::verifyPlate(PlateWindow* window)
{
    const auto check = [this](bool ok, const QString& what) {
        if (!ok)
            fail(QStringLiteral("plate: ") + what);
        return ok;
    };
    QTableView* rows = plateRows();
    const QList<PlateRow>& plate = m_beside.plate;
    if (!check(rows->model()->rowCount() == plate.size(),
               QStringLiteral("%1 rows, expected %2").arg(rows->model()->rowCount()).arg(plate.size())))
        return false;
    QList<QStringList> stored;
    QList<std::optional<double>> edible;
    double edibleSum = 0;
    for (int row = 0; row < plate.size(); ++row) {
        const PlateRow& expected = plate[row];
        const auto text = [&](int column) { return rows->model()->index(row, column).data().toString(); };
        const std::optional<QStringList> details = m_stored->details(expected.food);
        if (!check(details.has_value(), QStringLiteral("%1 is not stored").arg(describe(expected.food))))
            return false;
        stored << *details;
        edible << edibleGrams(expected);
        edibleSum += edible.last().value_or(0);
        const QString shown =
            QStringList{text(PlateCategoryColumn), text(PlateNameColumn),  text(PlateAmountColumn),
                        text(PlateUnitColumn),     text(PlateBasisColumn), text(PlateEdibleColumn)}
                .join(u'|');
        const bool ok =
            text(PlateCategoryColumn) == expected.food.category &&
            text(PlateNameColumn) == expected.food.name &&
            showsNumber(text(PlateAmountColumn), expected.amount, 2) && text(PlateUnitColumn) == u"g" &&
            text(PlateBasisColumn) == (expected.asBought ? QStringLiteral("毛重") : QStringLiteral("净重")) &&
            (edible.last() ? showsNumber(text(PlateEdibleColumn), *edible.last(), 1)
                           : text(PlateEdibleColumn) == u"?");
        if (!check(ok, QStringLiteral("row %1 shows %2, expected %3 at %4 g %5, %6 g edible")
                           .arg(row)
                           .arg(shown, describe(expected.food))
                           .arg(expected.amount)
                           .arg(expected.asBought ? QStringLiteral("as bought") : QStringLiteral("edible"))
                           .arg(edible.last() ? QString::number(*edible.last()) : QStringLiteral("unknown"))))
            return false;
    }

    const QAbstractItemModel* totals = window->findChild<QTableView*>(QStringLiteral("plateTotals"))->model();
    if (!check(totals->rowCount() == nutrientCount + 1 &&
                   totals->index(totalsRow(0, true), TotalUnitColumn).data().toString() == u"kcal",
               QStringLiteral("the totals are not the nutrients with energy in kcal second")))
        return false;
    for (int nutrient = 0; nutrient < nutrientCount; ++nutrient) {
        double sum = 0;
        int decimals = 0;
        bool lowerBound = false;
        for (int row = 0; row < plate.size(); ++row) {
            const QString& text = stored[row][nutrient];
            const std::optional<double> value = storedNumber(text);
            if (!value || !edible[row]) {
                lowerBound = true;
                continue;
            }
            sum += *value * *edible[row] / 100;
            decimals = std::max(decimals, storedDecimals(text));
        }
        for (const bool kilocalories : {false, true}) {
            if (kilocalories && nutrient != 0)
                continue;
            const double expected = kilocalories ? sum / kilojoulesPerKilocalorie : sum;
            const QString shown =
                totals->index(totalsRow(nutrient, kilocalories), TotalValueColumn).data().toString();
            const bool ok = shown.startsWith(AtLeast) == lowerBound &&
                            showsNumber(lowerBound ? shown.mid(AtLeast.size()) : shown, expected, decimals);
            if (!check(ok, QStringLiteral("the total of %1%2 reads \"%3\", expected %4%5 at %6 decimals")
                               .arg(QLatin1String(detailsRows[nutrient].column),
                                    kilocalories ? QStringLiteral(" in kcal") : QString(), shown,
                                    lowerBound ? AtLeast : QString())
                               .arg(expected, 0, 'g', 12)
                               .arg(decimals)))
                return false;
        }
    }
    static const QRegularExpression summaryText(QStringLiteral("^共 (\\d+) 种食物，可食部分合计 (\\S+) g$"));
    const QString summary = window->findChild<QLabel*>(QStringLiteral("summary"))->text();
    const QRegularExpressionMatch match = summaryText.match(summary);
    return check(match.hasMatch() && match.captured(1).toInt() == plate.size() &&
                     showsNumber(match.captured(2), edibleSum, 1),
                 QStringLiteral("the summary reads \"%1\", expected %2 foods, %3 g edible")
                     .arg(summary)
                     .arg(plate.size())
                     .arg(edibleSum));
}

// Each food's column is its details per 100 g, x its edible grams / 100 per amount, or x 100 / its kcal
// per 100 g per 100 kcal; the best of a row is starred.
bool MonkeyTest::verifyComparison(CompareWindow* window)
{
    const auto check = [this](bool ok, const QString& what) {
        if (!ok)
            fail(QStringLiteral("compare: ") + what);
        return ok;
    };
    QTableView* table = compareTable();
    const QAbstractItemModel* model = table->model();
    const QList<CompareColumn>& compared = m_beside.compared;
    const int basis = window->findChild<QComboBox*>(QStringLiteral("basisChooser"))->currentIndex();
    if (!check(basis == m_beside.basis,
               QStringLiteral("basis %1, expected %2").arg(basis).arg(m_beside.basis)))
        return false;
    QStringList headers;
    QStringList expectedHeaders;
    for (int column = FirstComparedColumn; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    for (const CompareColumn& food : compared)
        expectedHeaders << food.food.name + u'\n' + food.food.category;
    if (!check(headers == expectedHeaders && model->rowCount() == nutrientCount + 2,
               QStringLiteral("columns %1, expected %2").arg(headers.join(u'|'), expectedHeaders.join(u'|'))))
        return false;
    QList<QStringList> stored;
    for (int food = 0; food < compared.size(); ++food) {
        const QString amount = model->index(ComparedAmountRow, FirstComparedColumn + food).data().toString();
        if (!check(showsNumber(amount, compared[food].grams, 2),
                   QStringLiteral("the amount of %1 reads %2, expected %3")
                       .arg(describe(compared[food].food), amount)
                       .arg(compared[food].grams)))
            return false;
        const std::optional<QStringList> details = m_stored->details(compared[food].food);
        if (!check(details.has_value(),
                   QStringLiteral("%1 is not stored").arg(describe(compared[food].food))))
            return false;
        stored << *details;
    }
    for (int nutrient = 0; nutrient < nutrientCount; ++nutrient) {
        for (const bool kilocalories : {false, true}) {
            if (kilocalories && nutrient != 0)
                continue;
            const int row = FirstComparedNutrientRow + totalsRow(nutrient, kilocalories);
            const Best best = basis == Per100Kilocalories && nutrient == 0 ? Best::None : bestOf[nutrient];
            QList<std::optional<double>> shownNumbers;
            QList<bool> starred;
            for (int food = 0; food < compared.size(); ++food) {
                const QString& text = stored[food][nutrient];
                std::optional<double> value = storedNumber(text);
                if (value && basis == PerAmount)
                    *value = *value * compared[food].grams / 100;
                if (value && basis == Per100Kilocalories) {
                    const std::optional<double> energy = storedNumber(stored[food][0]);
                    value = energy && *energy > 0
                                ? std::optional<double>(*value * 100 / (*energy / kilojoulesPerKilocalorie))
                                : std::nullopt;
                }
                if (value && kilocalories)
                    *value /= kilojoulesPerKilocalorie;
                QString shown = model->index(row, FirstComparedColumn + food).data().toString();
                starred << shown.startsWith(Star);
                if (starred.last())
                    shown = shown.mid(Star.size());
                // Per 100 g the column reads as the details panel does.
                const bool ok = !value ? shown == QStringLiteral("—")
                                : basis == Per100Grams && !kilocalories
                                    ? shown == text
                                    : showsNumber(shown, *value, storedDecimals(text));
                if (!check(ok,
                           QStringLiteral("%1%2 of %3 reads \"%4\", expected %5 (stored %6, basis %7, %8 g)")
                               .arg(QLatin1String(detailsRows[nutrient].column),
                                    kilocalories ? QStringLiteral(" in kcal") : QString(),
                                    describe(compared[food].food), shown,
                                    value ? QString::number(*value, 'g', 12) : QStringLiteral("—"), text)
                               .arg(basis)
                               .arg(compared[food].grams)))
                    return false;
                shownNumbers << (value ? std::optional<double>(shown.toDouble()) : std::nullopt);
            }
            // The best as shown: every food of a tie, nothing with fewer than two values.
            std::optional<double> bestNumber;
            int withValue = 0;
            for (const std::optional<double>& number : shownNumbers) {
                if (!number)
                    continue;
                ++withValue;
                if (!bestNumber || (best == Best::Least ? *number < *bestNumber : *number > *bestNumber))
                    bestNumber = number;
            }
            for (int food = 0; food < compared.size(); ++food) {
                const bool expected =
                    best != Best::None && withValue >= 2 && shownNumbers[food] == bestNumber;
                if (!check(starred[food] == expected,
                           QStringLiteral("%1%2 of %3 is %4starred")
                               .arg(QLatin1String(detailsRows[nutrient].column),
                                    kilocalories ? QStringLiteral(" in kcal") : QString(),
                                    describe(compared[food].food),
                                    starred[food] ? QString() : QStringLiteral("not "))))
                    return false;
            }
        }
    }
    return true;
}

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
