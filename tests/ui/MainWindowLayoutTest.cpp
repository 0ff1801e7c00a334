// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/LinkSettings.h"
#include "ui/main/FormBuilder.h"
#include "ui/main/HyperlinkLabel.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Publisher.h"
#include "ui/main/ReportList.h"

#include <QAccessible>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

// Receives the addresses that hyperlink labels ask the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Addresses are kept in order of arrival, duplicates included, so a test that clicks several
    // links can compare the sequence as well as the contents.
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this slot by the string "open" given to setUrlHandler and calls it
    // with one QUrl. Renaming it or changing its parameter still compiles, but the links'
    // addresses would no longer reach the list.
    void open(const QUrl& url) { opened.append(url); }
};

// Test tables hold their cells as QVariants, so addColumn and QFETCH need this declaration for
// columns of type ControlName.
Q_DECLARE_METATYPE(ControlName)

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and calls init() and cleanup() around each
    // test function and each row of its table. A slot whose name ends in _data fills the table for
    // the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void everyControlOnceWithItsKind();
    void controlsStayInTheirArea();
    void whatTheUserSees_data();
    void whatTheUserSees();
    void nutrientRowsReadAsOneLine_data();
    void nutrientRowsReadAsOneLine();
    void looks_data();
    void looks();
    void window();
    void stackingFollowsTableOrder();
    void tagsNumberEveryLabelOnce();
    void focusOnlyOnInputControls();
    void reportListStartsHiddenWithTwoColumns();
    void hyperlinksOpenTheirAddress_data();
    void hyperlinksOpenTheirAddress();
    void nutrientLinksAreDistinctArticles();
    void controlsHaveSpokenNames_data();
    void controlsHaveSpokenNames();
    void createdAndActivatedRaisedOnceInOrder();
    void linksFollowTheDetailsInTabOrder();
    void focusedLinkOpensWithTheKeyboard_data();
    void focusedLinkOpensWithTheKeyboard();
    void focusedLinkShowsAFocusFrame();
    void listsElideLongNamesWithoutAHorizontalBar_data();
    void listsElideLongNamesWithoutAHorizontalBar();
    void encyclopediaFromTheSettingsFile_data();
    void encyclopediaFromTheSettingsFile();
    void valueLabelTagsFollowTheirPlace_data();
    void valueLabelTagsFollowTheirPlace();

private:
    // Built by init() and destroyed by cleanup(), so it is set only while a test row runs.
    std::unique_ptr<MainWindow> m_window;
};

namespace {

using M = MainControl;

// QRect edges are inclusive: this covers x from 0 to 775 and y from 0 to 495.
constexpr QRect clientArea(0, 0, 776, 496);

// Tries the types one after the other, and the first cast that succeeds decides.
ControlKind kindOf(const QObject* object)
{
    // A HyperlinkLabel is also a QLabel, so it has to be tried first. With the two tests swapped,
    // the twelve links would be counted as plain labels.
    if (qobject_cast<const HyperlinkLabel*>(object))
        return ControlKind::HyperlinkLabel;
    if (qobject_cast<const QLabel*>(object))
        return ControlKind::Label;
    if (qobject_cast<const QPushButton*>(object))
        return ControlKind::Button;
    if (qobject_cast<const QLineEdit*>(object))
        return ControlKind::EditBox;
    if (qobject_cast<const ListBox*>(object))
        return ControlKind::ListBox;
    if (qobject_cast<const QComboBox*>(object))
        return ControlKind::ComboBox;
    if (qobject_cast<const ReportList*>(object))
        return ControlKind::ReportList;
    if (qobject_cast<const QGroupBox*>(object))
        return ControlKind::GroupBox;
    // Whatever matches none of the types above ends here, including a named child of some new
    // type. The count of exactly one DatabaseComponent in everyControlOnceWithItsKind() then fails
    // and shows that a case is needed here.
    return ControlKind::DatabaseComponent;
}

// Reads the text through the widget type that holds it. Links need no branch of their own because
// the QLabel cast covers them.
QString captionOf(const QObject* object)
{
    if (auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<const QPushButton*>(object))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(object))
        return edit->text();
    if (auto* box = qobject_cast<const QGroupBox*>(object))
        return box->title();
    // Lists, choosers and the database connection have no caption. The null string returned here
    // compares equal to the empty QString() in the expected tables.
    return {};
}

// The window's five areas as the user sees them; each control belongs to one, and controls overlap
// only inside an area. The details area takes the header labels, the frame and the ranking list.
struct Area
{
    const char* name;
    QRect rect;
};
// The rectangles do not overlap, so a control fits into one of them at most. Browsing ends at x =
// 359, for example, and details begins at x = 366. Keep them apart when moving an edge, or the
// first match in areaOf() would depend on the order of this table.
constexpr Area areas[] = {
    {"search", QRect(0, -2, 340, 52)},
    {"browsing", QRect(0, 56, 360, 390)},
    {"ranking choosers", QRect(356, -2, 356, 48)},
    {"details", QRect(366, 58, 380, 384)},
    {"bottom edge", QRect(0, 450, 776, 46)},
};

// Finds the area that holds the whole rectangle and gives nullptr when it sticks out of them all.
// The category list at (26, 79), 144 by 360, reaches down to y = 438 and so lies in browsing,
// which ends at y = 445. The result points into the constant table, so comparing two pointers
// compares two areas.
const Area* areaOf(const QRect& geometry)
{
    for (const Area& area : areas) {
        if (area.rect.contains(geometry))
            return &area;
    }
    return nullptr;
}

double verticalCentre(const QRect& rect)
{
    // Dividing by 2.0 keeps the half pixel of an odd height: a label 21 pixels high has its centre
    // 10.5 below its top.
    return rect.top() + rect.height() / 2.0;
}

} // namespace

void MainWindowLayoutTest::initTestCase()
{
    // The links' default encyclopaedia follows the locale: English here, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Done here, ahead of init(), so that the fonts are in place before the first window is built.
    applyLayoutFonts();
}

// A new window for each table row keeps changes such as a filled list, a moved focus or another
// encyclopaedia from reaching the next row.
void MainWindowLayoutTest::init()
{
    m_window = std::make_unique<MainWindow>();
}

void MainWindowLayoutTest::cleanup()
{
    // Without this the old window would live until init() assigns the next one, and two main
    // windows would exist while the new one is being built.
    m_window.reset();
}

// Counts the window's direct children by kind and checks that no object name is used twice.
void MainWindowLayoutTest::everyControlOnceWithItsKind()
{
    std::map<ControlKind, int> kinds;
    QSet<QString> names;
    for (const QObject* child : m_window->children()) {
        // Unnamed children are not controls of the layout, so they are left out of the counts.
        if (child->objectName().isEmpty())
            continue;
        // Checked before the insertion, so a second child with the same name fails here and is
        // reported by that name.
        QVERIFY2(!names.contains(child->objectName()), qPrintable(child->objectName()));
        names.insert(child->objectName());
        ++kinds[kindOf(child)];
    }
    // The counts below add up to this total: 55 + 12 + 2 + 1 + 2 + 2 + 1 + 1 + 1 = 77. A control
    // added to the window changes both the total and the count of its kind.
    QCOMPARE(names.size(), 77);
    QCOMPARE(kinds[ControlKind::Label], 55);
    QCOMPARE(kinds[ControlKind::HyperlinkLabel], 12);
    QCOMPARE(kinds[ControlKind::Button], 2);
    QCOMPARE(kinds[ControlKind::EditBox], 1);
    QCOMPARE(kinds[ControlKind::ListBox], 2);
    QCOMPARE(kinds[ControlKind::ComboBox], 2);
    QCOMPARE(kinds[ControlKind::ReportList], 1);
    QCOMPARE(kinds[ControlKind::GroupBox], 1);
    QCOMPARE(kinds[ControlKind::DatabaseComponent], 1);
}

// Checks each control against the client area and the area table, then compares the controls in
// pairs for overlaps that cross an area's border.
void MainWindowLayoutTest::controlsStayInTheirArea()
{
    // Only direct children are taken, because a geometry is relative to the parent: a scroll bar
    // inside a list would be measured from the list's corner. The database connection is no widget
    // and does not turn up here.
    const auto widgets = m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* widget : widgets) {
        const QRect geometry = widget->geometry();
        // The ranking choosers' caption begins two pixels above the client area: its top is cut off.
        const QRect expectedArea =
            widget->objectName() == M::标签3.toString() ? clientArea.adjusted(0, -2, 0, 0) : clientArea;
        QVERIFY2(expectedArea.contains(geometry), qPrintable(widget->objectName()));
        QVERIFY2(areaOf(geometry), qPrintable(widget->objectName() + QLatin1String(" lies in no area")));
    }
    for (const QWidget* one : widgets) {
        for (const QWidget* other : widgets) {
            // Overlapping is allowed inside one area, as with the ranking list lying over the
            // frame of the nutrient rows. The loop above has already failed for a control without
            // an area, so the pointers compared here are not null.
            if (one != other && one->geometry().intersects(other->geometry()))
                QVERIFY2(areaOf(one->geometry()) == areaOf(other->geometry()),
                         qPrintable(one->objectName() + QLatin1String(" overlaps ") + other->objectName()));
        }
    }
}

void MainWindowLayoutTest::whatTheUserSees_data()
{
    QTest::addColumn<ControlName>("name");
    // The kind travels through the table as an int, and the test converts the result of kindOf()
    // the same way before comparing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* what, ControlName name, ControlKind kind, QRect geometry,
                  const QString& caption) {
        // The values must be streamed in the order in which the columns were added.
        QTest::newRow(what) << name << int(kind) << geometry << caption;
    };
    row("search prompt", M::标签1, ControlKind::Label, QRect(24, 0, 168, 24),
        QStringLiteral("请输入食物名称:"));
    row("search text", M::编辑框1, ControlKind::EditBox, QRect(24, 24, 208, 24), QString());
    row("search button", M::按钮1, ControlKind::Button, QRect(256, 24, 64, 24), QStringLiteral("查询"));
    row("category list caption", M::标签27, ControlKind::Label, QRect(29, 59, 80, 24),
        QStringLiteral("食品种类:"));
    row("category list", M::列表框1, ControlKind::ListBox, QRect(26, 79, 144, 360), QString());
    row("food list caption", M::标签2, ControlKind::Label, QRect(196, 59, 56, 24),
        QStringLiteral("食品名称:"));
    row("food list", M::列表框2, ControlKind::ListBox, QRect(192, 78, 160, 360), QString());
    row("ranking caption", M::标签3, ControlKind::Label, QRect(358, -2, 136, 24),
        QStringLiteral("营养素排行："));
    row("nutrient chooser", M::组合框1, ControlKind::ComboBox, QRect(381, 24, 139, 20), QString());
    row("category chooser", M::组合框2, ControlKind::ComboBox, QRect(549, 24, 147, 20), QString());
    row("food name header", M::标签4, ControlKind::Label, QRect(384, 61, 336, 24),
        QStringLiteral("食物名称："));
    row("category header", M::标签5, ControlKind::Label, QRect(384, 89, 336, 24),
        QStringLiteral("食品种类："));
    row("edible portion header", M::标签6, ControlKind::Label, QRect(384, 115, 336, 24),
        QStringLiteral("食部(g)："));
    // This list spans y 88 to 439 and the frame below spans y 128 to 439, with the same left and
    // right edges. It therefore covers the frame and the category and edible portion headers,
    // while the food name header, which ends at y = 84, stays uncovered.
    row("ranking list over the details", M::超级列表框1, ControlKind::ReportList, QRect(368, 88, 376, 352),
        QString());
    row("frame of the nutrient rows", M::分组框1, ControlKind::GroupBox, QRect(368, 128, 376, 312),
        QString());
    // The site name, domain and forum name come from publisher(), so the expected captions follow
    // a change there.
    row("home link", M::超级链接框8, ControlKind::HyperlinkLabel, QRect(2, 460, 208, 24),
        QStringLiteral("更多资讯访问") + QString::fromUtf8(publisher().siteName) + QLatin1Char(' ') +
            QString::fromUtf8(publisher().domain));
    row("forum link", M::超级链接框9, ControlKind::HyperlinkLabel, QRect(320, 458, 184, 24),
        QStringLiteral("欢迎加入 ") + QString::fromUtf8(publisher().forumName));
    row("About button", M::按钮2, ControlKind::Button, QRect(624, 456, 96, 32), QStringLiteral("关于"));
    // The rectangle is a filler: the test does not compare geometry for this kind.
    row("database connection", M::外部数据库1, ControlKind::DatabaseComponent, QRect(), QString());
}

void MainWindowLayoutTest::whatTheUserSees()
{
    QFETCH(ControlName, name);
    QFETCH(int, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    // The search goes through all levels below the window, so a second object with this name
    // inside another control is found too. The parent check further down then makes sure that the
    // one match is a direct child.
    const QList<QObject*> found = m_window->findChildren<QObject*>(name.toString());
    // This has to come before first(), which needs a list with at least one entry. A failing
    // QCOMPARE leaves the function, so the next line is not reached with an empty list.
    QCOMPARE(found.size(), 1);
    QObject* object = found.first();
    QCOMPARE(object->parent(), m_window.get());
    QCOMPARE(int(kindOf(object)), kind);
    QCOMPARE(captionOf(object), caption);
    if (kind == int(ControlKind::DatabaseComponent))
        QVERIFY2(!object->isWidgetType(), "the database connection has no visible presence");
    else
        QCOMPARE(qobject_cast<QWidget*>(object)->geometry(), geometry);
}

// Each row names a value label, its line from 1 to 12, its column, and the caption expected to its
// left. The caption also serves as the name of the test row.
void MainWindowLayoutTest::nutrientRowsReadAsOneLine_data()
{
    QTest::addColumn<ControlName>("value");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("caption");
    auto row = [](ControlName value, int number, bool right, const char* caption) {
        QTest::newRow(caption) << value << number << right << QString::fromUtf8(caption);
    };
    // Calcium, zinc and vitamins B1 and B2 are held in milligrams, so their unit reads mg.
    row(M::标签32, 1, false, "热能(Kj)：");
    row(M::标签33, 1, true, "维生素E(mg)：");
    row(M::标签34, 2, false, "水份(g)：");
    row(M::标签35, 2, true, "胆固醇(mg)：");
    row(M::标签36, 3, false, "蛋白质(g)：");
    row(M::标签37, 3, true, "钾(mg)：");
    row(M::标签38, 4, false, "脂肪(g)：");
    row(M::标签39, 4, true, "钠(mg)：");
    row(M::标签40, 5, false, "糖类(g)：");
    row(M::标签41, 5, true, "钙(mg)：");
    row(M::标签42, 6, false, "纤维素(g)：");
    row(M::标签43, 6, true, "镁(mg)：");
    row(M::标签44, 7, false, "胡萝卜素(ug)：");
    row(M::标签45, 7, true, "铁(mg)：");
    row(M::标签46, 8, false, "VA当量(ug)：");
    row(M::标签47, 8, true, "锰(mg)：");
    row(M::标签48, 9, false, "视黄醇当量(ug)：");
    row(M::标签49, 9, true, "锌(mg)：");
    row(M::标签50, 10, false, "维生素B1(mg)：");
    row(M::标签51, 10, true, "铜(mg)：");
    row(M::标签52, 11, false, "维生素B2(mg)：");
    row(M::标签53, 11, true, "磷(mg)：");
    row(M::标签54, 12, false, "维生素PP(mg)：");
    row(M::标签55, 12, true, "硒(mg)：");
}

// The texts left of a value label on its line, read left to right, make its caption; a link that
// lies over the words of a label is read once.
void MainWindowLayoutTest::nutrientRowsReadAsOneLine()
{
    QFETCH(ControlName, value);
    QFETCH(int, row);
    QFETCH(bool, right);
    QFETCH(QString, caption);

    const QLabel* valueLabel = m_window->control<QLabel>(value);
    // A failed lookup ends the test here, before the pointer is used.
    QVERIFY(valueLabel);
    const QRect expected(right ? 660 : 486, (right ? 142 : 143) + 24 * (row - 1), 72, 24);
    QCOMPARE(valueLabel->geometry(), expected);
    // A value label is empty in a new window, so it adds nothing to the text of its line.
    QCOMPARE(valueLabel->text(), QString());

    QList<const QLabel*> parts;
    for (const QLabel* label : m_window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect geometry = label->geometry();
        // The tolerance of 4 pixels accepts captions set slightly higher or lower than the value,
        // yet stays far from the neighbouring lines, 24 pixels away. The reach of 110 pixels keeps
        // the columns apart: for a value at x = 660 a part must start at x = 550 or later, which
        // leaves out the left column's value label at x = 486.
        if (label != valueLabel && std::abs(verticalCentre(geometry) - verticalCentre(expected)) <= 4 &&
            geometry.left() >= expected.left() - 110 && geometry.right() < expected.left())
            parts << label;
    }
    // findChildren() gives the labels in the order of the object tree, which says nothing about
    // their place on the line.
    std::sort(parts.begin(), parts.end(),
              [](const QLabel* a, const QLabel* b) { return a->geometry().left() < b->geometry().left(); });
    // parts.last() below needs at least one entry, and a value without a caption is a failure in
    // itself.
    QVERIFY(!parts.isEmpty());
    const auto coveredByAnother = [&parts](const QLabel* part) {
        return std::any_of(parts.begin(), parts.end(), [part](const QLabel* other) {
            const QRect inner = part->geometry();
            const QRect outer = other->geometry();
            // Comparing the horizontal extents is enough, since the filter above has already put
            // the parts on one line. The text must be contained as well, so a part that merely
            // lies within another's width but says something else is still read. Without "other !=
            // part" each label would count as covering itself.
            return other != part && outer.left() <= inner.left() && inner.right() <= outer.right() &&
                   other->text().contains(part->text());
        });
    };
    parts.removeIf(coveredByAnother);
    QString read;
    for (const QLabel* part : parts) {
        // A part that begins with the text read so far replaces it instead of being appended.
        // After 热能, a part reading 热能(Kj)： gives 热能(Kj)： and not 热能热能(Kj)：.
        if (!read.isEmpty() && part->text().startsWith(read))
            read = part->text();
        else
            read += part->text();
    }
    QCOMPARE(read, caption);
    // The captions of a column end together, a pixel either way: at x = 473 on the left, 648.5 on the right.
    const int captionEnd = parts.last()->geometry().right() + 1;
    // With whole pixels the tolerance admits 472, 473 and 474 on the left, but only 648 and 649 on
    // the right.
    QVERIFY2(std::abs(captionEnd - (right ? 648.5 : 473)) <= 1, qPrintable(QString::number(captionEnd)));
    // The label's edge is where the words end only if the text is aligned to the right; otherwise
    // the check above would say nothing about what is seen.
    QVERIFY(parts.last()->alignment().testFlag(Qt::AlignRight));
}

// Lists the controls that differ from the plain look (three red headers, the larger category list,
// the underlined blue links) and a few plain ones for comparison.
void MainWindowLayoutTest::looks_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("textColor");

    const QColor black(Qt::black);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    QTest::newRow("标签4") << M::标签4 << 12.0 << false << red;
    QTest::newRow("标签5") << M::标签5 << 12.0 << false << red;
    QTest::newRow("标签6") << M::标签6 << 12.0 << false << red;
    QTest::newRow("列表框1") << M::列表框1 << 10.5 << false << black;
    for (ControlName link :
         {M::超级链接框1, M::超级链接框2, M::超级链接框3, M::超级链接框4, M::超级链接框5, M::超级链接框6,
          M::超级链接框7, M::超级链接框8, M::超级链接框9, M::超级链接框10, M::超级链接框11, M::超级链接框12})
        QTest::newRow(link.utf8()) << link << 9.0 << true << blue;
    QTest::newRow("plain label 标签32") << M::标签32 << 9.0 << false << black;
    QTest::newRow("plain label 标签1") << M::标签1 << 9.0 << false << black;
    QTest::newRow("button 按钮1") << M::按钮1 << 9.0 << false << black;
}

void MainWindowLayoutTest::looks()
{
    QFETCH(ControlName, name);
    QFETCH(double, pointSize);
    QFETCH(bool, underline);
    QFETCH(QColor, textColor);

    auto* widget = m_window->control<QWidget>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), QString::fromUtf8(layoutFontFamily));
    // Read as a floating-point size, because the category list uses 10.5 points, which a whole
    // number cannot express.
    QCOMPARE(widget->font().pointSizeF(), pointSize);
    QCOMPARE(widget->font().underline(), underline);
    QCOMPARE(widget->font().bold(), false);
    QCOMPARE(widget->palette().color(QPalette::WindowText), textColor);
}

void MainWindowLayoutTest::window()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("食物营养查询 Platewise V1.0"));
    QCOMPARE(m_window->size(), QSize(776, 496));
    // Minimum and maximum equal the size, so the user cannot resize the window, even though the
    // maximise button is among its flags.
    QCOMPARE(m_window->minimumSize(), QSize(776, 496));
    QCOMPARE(m_window->maximumSize(), QSize(776, 496));
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(m_window->isWindow());
}

// The layout table lists controls from the top of the stack downwards. For each overlapping pair,
// the control named earlier in the table must therefore be the later child of the window.
void MainWindowLayoutTest::stackingFollowsTableOrder()
{
    // Qt paints later children over earlier ones: a control's index among its siblings is its height.
    const QObjectList siblings = m_window->children();
    // Pairs each table row with its widget's index among the siblings, in table order. The row
    // addresses are used after the loop that collects them, so the table has to outlive that loop.
    std::vector<std::pair<const LayoutRow*, qsizetype>> placed;
    for (const LayoutRow& row : mainWindowLayout()) {
        auto* widget = m_window->findChild<QWidget*>(row.name.toString(), Qt::FindDirectChildrenOnly);
        // The database connection has a row in the table but is no widget, so the search finds
        // nothing for it.
        if (widget) {
            placed.emplace_back(&row, siblings.indexOf(widget));
        }
    }
    int overlapping = 0;
    for (size_t upper = 0; upper < placed.size(); ++upper) {
        // Starting after the upper index visits each pair once, with the earlier table row always
        // as the upper one.
        for (size_t lower = upper + 1; lower < placed.size(); ++lower) {
            // Order matters only where two controls share pixels; elsewhere their indexes may
            // stand either way.
            if (!placed[upper].first->geometry().intersects(placed[lower].first->geometry())) {
                continue;
            }
            ++overlapping;
            QVERIFY2(placed[upper].second > placed[lower].second,
                     qPrintable(QStringLiteral("%1 should lie on top of %2")
                                    .arg(placed[upper].first->name.toString(),
                                         placed[lower].first->name.toString())));
        }
    }
    // Without an overlapping pair the loops above would check nothing and still pass. The ranking
    // list and the frame beneath it are one such pair.
    QVERIFY(overlapping > 0);
}

// Fifty-five plain labels, tags limited to 1 to 55 and no tag used twice together mean that each
// number occurs exactly once.
void MainWindowLayoutTest::tagsNumberEveryLabelOnce()
{
    std::map<int, QString> byTag;
    const auto labels = m_window->findChildren<QLabel*>();
    int plainLabels = 0;
    for (const QLabel* label : labels) {
        // A property that was not set reads as an invalid QVariant, which turns into an empty
        // string. That is what a link must show here.
        const QString tag = label->property(tagProperty).toString();
        if (qobject_cast<const HyperlinkLabel*>(label)) {
            QVERIFY2(tag.isEmpty(), qPrintable(label->objectName()));
            continue;
        }
        ++plainLabels;
        bool isNumber = false;
        const int number = tag.toInt(&isNumber);
        // toInt() gives 0 for text that is no number. The flag tells the two cases apart, and the
        // message shows the raw tag.
        QVERIFY2(isNumber && number >= 1 && number <= 55,
                 qPrintable(label->objectName() + QLatin1Char('=') + tag));
        // emplace() reports false and keeps the first entry when the number is taken, so the
        // message can name both labels.
        QVERIFY2(
            byTag.emplace(number, label->objectName()).second,
            qPrintable(
                QStringLiteral("tag %1 on %2 and %3").arg(number).arg(byTag[number], label->objectName())));
    }
    QCOMPARE(plainLabels, 55);
    QCOMPARE(byTag.size(), size_t(55));
}

void MainWindowLayoutTest::focusOnlyOnInputControls()
{
    for (const LayoutRow& row : mainWindowLayout()) {
        auto* widget = m_window->control<QWidget>(row.name);
        // The table also has the database connection, which has no widget to ask.
        if (!widget) {
            continue;
        }
        // Plain labels and the frame must refuse the focus, and the other widgets must accept it
        // in some way. Both sides of the check are compared as booleans, so the exact policy is
        // free except for links, where it is fixed below.
        const bool takesFocus = row.kind != ControlKind::Label && row.kind != ControlKind::GroupBox;
        QVERIFY2((widget->focusPolicy() != Qt::NoFocus) == takesFocus, qPrintable(row.name.toString()));
        // A click on a link opens it and leaves the focus where it was; Tab reaches it.
        if (row.kind == ControlKind::HyperlinkLabel)
            QCOMPARE(widget->focusPolicy(), Qt::TabFocus);
    }
}

void MainWindowLayoutTest::reportListStartsHiddenWithTwoColumns()
{
    auto* list = m_window->control<ReportList>(M::超级列表框1);
    // A child of a window that has not been shown is never visible, so the list would pass as
    // hidden whatever its own state. Showing the window first gives the check its meaning.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!list->isVisible());
    QCOMPARE(list->header()->count(), 2);
    QCOMPARE(list->headerText(0), QStringLiteral("食物名称"));
    QCOMPARE(list->headerText(1), QStringLiteral("蛋白质"));
    QCOMPARE(list->columnWidth(0), 160);
    QCOMPARE(list->columnWidth(1), 160);
    QCOMPARE(list->rowCount(), 0);
    // The food name header is visible at the same moment, which shows that the list is hidden on
    // its own account and not along with the window.
    QVERIFY(m_window->control<QLabel>(M::标签4)->isVisible());
}

void MainWindowLayoutTest::hyperlinksOpenTheirAddress_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::addColumn<QUrl>("address");
    // True for links that show the pointing hand, which the nutrient links do; the publisher's two
    // links keep the arrow.
    QTest::addColumn<bool>("hand");
    // Each nutrient link opens the article about its own nutrient.
    const auto article = [](const char* title) {
        return QUrl(QStringLiteral("https://zh.wikipedia.org/zh-cn/") + QString::fromUtf8(title));
    };
    // The article's title may differ from the caption in the window: 水份 leads to 水, 维生素B1 to 硫胺
    // and 热能 to 食物能量.
    QTest::newRow("水份") << M::超级链接框1 << article("水") << true;
    QTest::newRow("蛋白质") << M::超级链接框2 << article("蛋白质") << true;
    QTest::newRow("脂肪") << M::超级链接框3 << article("脂肪") << true;
    QTest::newRow("维生素B1") << M::超级链接框4 << article("硫胺") << true;
    QTest::newRow("维生素B2") << M::超级链接框5 << article("核黄素") << true;
    QTest::newRow("钙") << M::超级链接框6 << article("钙") << true;
    QTest::newRow("锌") << M::超级链接框7 << article("锌") << true;
    QTest::newRow("热能") << M::超级链接框10 << article("食物能量") << true;
    QTest::newRow("维生素E") << M::超级链接框11 << article("维生素E") << true;
    QTest::newRow("铁") << M::超级链接框12 << article("铁") << true;
    QTest::newRow("publisher's home")
        << M::超级链接框8 << QUrl(QString::fromUtf8(publisher().homeUrl)) << false;
    QTest::newRow("publisher's forum")
        << M::超级链接框9 << QUrl(QString::fromUtf8(publisher().forumUrl)) << false;
}

void MainWindowLayoutTest::hyperlinksOpenTheirAddress()
{
    QFETCH(ControlName, name);
    QFETCH(QUrl, address);
    QFETCH(bool, hand);

    UrlRecorder recorder;
    // From here on, https addresses opened through QDesktopServices go to the recorder and not to
    // the desktop's browser. The last argument is the name of the recorder's slot.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* link = m_window->control<HyperlinkLabel>(name);
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The click lands 4 pixels from the left edge at half height, near the start of a text that
    // begins at the left.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    // The handler is removed before the comparison, because a failing QCOMPARE leaves the function
    // at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened, QList<QUrl>{address});
}

// A set drops duplicates, so twelve links and twelve set entries mean that no two links share an
// address. The publisher's two links are counted as well.
void MainWindowLayoutTest::nutrientLinksAreDistinctArticles()
{
    QSet<QUrl> addresses;
    const auto links = m_window->findChildren<HyperlinkLabel*>();
    for (const HyperlinkLabel* link : links) {
        // A link without an address would hold an empty QUrl, which could still pass as one
        // distinct entry in the set.
        QVERIFY2(link->address().isValid() && !link->address().isEmpty(), qPrintable(link->objectName()));
        addresses.insert(link->address());
    }
    QCOMPARE(links.size(), 12);
    QCOMPARE(addresses.size(), 12);
}

void MainWindowLayoutTest::controlsHaveSpokenNames_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::addColumn<QString>("spoken");
    // Controls without a caption are named by the label that names them on screen.
    QTest::newRow("search text") << M::编辑框1 << QStringLiteral("请输入食物名称");
    // The colon that closes the label on screen is not spoken: the label reads 食品种类: and the list
    // is called 食品种类. Labels that speak for themselves keep it, as the caption and header rows
    // below show.
    QTest::newRow("category list") << M::列表框1 << QStringLiteral("食品种类");
    QTest::newRow("food list") << M::列表框2 << QStringLiteral("食品名称");
    QTest::newRow("nutrient chooser") << M::组合框1 << QStringLiteral("营养素排行");
    // Both choosers and the ranking list take their name from the one ranking caption above the
    // choosers.
    QTest::newRow("category chooser") << M::组合框2 << QStringLiteral("营养素排行");
    QTest::newRow("ranking list") << M::超级列表框1 << QStringLiteral("营养素排行");
    QTest::newRow("search button") << M::按钮1 << QStringLiteral("查询");
    QTest::newRow("About button") << M::按钮2 << QStringLiteral("关于");
    QTest::newRow("link") << M::超级链接框10 << QStringLiteral("热能");
    QTest::newRow("caption") << M::标签17 << QStringLiteral("纤维素(g)：");
    QTest::newRow("header") << M::标签4 << QStringLiteral("食物名称：");
}

void MainWindowLayoutTest::controlsHaveSpokenNames()
{
    QFETCH(ControlName, name);
    QFETCH(QString, spoken);
    QCOMPARE(m_window->control<QWidget>(name)->accessibleName(), spoken);
}

// Follows the two start-up signals through repeated calls and a change of active window; each must
// be raised only once.
void MainWindowLayoutTest::createdAndActivatedRaisedOnceInOrder()
{
    QStringList events;
    connect(m_window.get(), &MainWindow::created, this, [&] { events << QStringLiteral("created"); });
    connect(m_window.get(), &MainWindow::firstActivated, this,
            [&] { events << QStringLiteral("activated"); });
    m_window->finishCreation();
    // The second call must be without effect, so the list of events still has a single entry.
    m_window->finishCreation();
    QCOMPARE(events, QStringList{QStringLiteral("created")});
    m_window->show();
    // Showing a window does not ensure that it becomes the active one, and the signal depends on
    // activation.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Polls for a while, since the signal may arrive a little later than the change of active
    // window. The inner parentheses keep the commas of the list from being read as separators of
    // macro arguments.
    QTRY_COMPARE(events, (QStringList{QStringLiteral("created"), QStringLiteral("activated")}));

    // Leaving and coming back does not raise the first activation again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The main window must really have lost the activation before it gets it back, or the second
    // activation would not take place.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(events.size(), 2);
}

void MainWindowLayoutTest::linksFollowTheDetailsInTabOrder()
{
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Starts at the last chooser, so the first Tab shows which control follows the choosers.
    m_window->control<QWidget>(M::组合框2)->setFocus();
    // The ranking is hidden: after the choosers come the nutrient links as the details panel reads,
    // row by row, left before right; then the bottom edge from left to right.
    const ControlName expected[] = {M::超级链接框10, M::超级链接框11, M::超级链接框1,  M::超级链接框2,
                                    M::超级链接框3,  M::超级链接框6,  M::超级链接框12, M::超级链接框7,
                                    M::超级链接框4,  M::超级链接框5,  M::超级链接框8,  M::超级链接框9,
                                    M::按钮2,        M::编辑框1};
    for (ControlName name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name.toString());
    }
    // Backwards from the search box: About, then the last link.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), M::按钮2.toString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), M::超级链接框9.toString());
}

void MainWindowLayoutTest::focusedLinkOpensWithTheKeyboard_data()
{
    QTest::addColumn<ControlName>("name");
    // The key is stored as an int and turned back into a Qt::Key when it is pressed. The main
    // Enter key and the one on the keypad have different codes, so both have a row.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("address");
    QTest::newRow("Enter on 蛋白质") << M::超级链接框2 << int(Qt::Key_Return)
                                     << QStringLiteral("https://zh.wikipedia.org/zh-cn/蛋白质");
    QTest::newRow("keypad Enter on 铁")
        << M::超级链接框12 << int(Qt::Key_Enter) << QStringLiteral("https://zh.wikipedia.org/zh-cn/铁");
    QTest::newRow("Space on 热能") << M::超级链接框10 << int(Qt::Key_Space)
                                   << QStringLiteral("https://zh.wikipedia.org/zh-cn/食物能量");
    QTest::newRow("Enter on the forum")
        << M::超级链接框9 << int(Qt::Key_Return) << QStringLiteral("https://example.org/platewise/forum/");
    QTest::newRow("Space on the home page")
        << M::超级链接框8 << int(Qt::Key_Space) << QStringLiteral("https://example.org/platewise/");
}

void MainWindowLayoutTest::focusedLinkOpensWithTheKeyboard()
{
    QFETCH(ControlName, name);
    QFETCH(int, key);
    QFETCH(QString, address);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->control<QWidget>(M::组合框2)->setFocus();
    // Tabs forward until the link has the focus. The search box closes the round, and stopping
    // there keeps the loop from running for ever if the link cannot be reached by Tab; the
    // comparison below then fails.
    while (QApplication::focusWidget()->objectName() != name.toString() &&
           QApplication::focusWidget() != m_window->control<QWidget>(M::编辑框1))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), name.toString());
    // Moving the focus over links, this one included, must not open anything; only the key press
    // below may.
    QVERIFY(recorder.opened.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(address)});
}

// Compares pictures of one link before, during and after it has the focus.
void MainWindowLayoutTest::focusedLinkShowsAFocusFrame()
{
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* link = m_window->control<HyperlinkLabel>(M::超级链接框2);
    const QImage unfocused = link->grab().toImage();
    // This link stands directly before the tested one in the tab order, so a single Tab moves the
    // focus on by keyboard, as a user would.
    m_window->control<QWidget>(M::超级链接框1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    const QImage focused = link->grab().toImage();
    QVERIFY(focused != unfocused);
    QTest::keyClick(link, Qt::Key_Tab);
    // Once the focus has moved on, the picture must match the first one exactly, so no trace of
    // the frame may remain.
    QCOMPARE(link->grab().toImage(), unfocused);
}

void MainWindowLayoutTest::listsElideLongNamesWithoutAHorizontalBar_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::newRow("category list") << M::列表框1;
    QTest::newRow("food list") << M::列表框2;
}

void MainWindowLayoutTest::listsElideLongNamesWithoutAHorizontalBar()
{
    QFETCH(ControlName, name);
    auto* list = m_window->control<ListBox>(name);
    // Filled before the window is shown, as the program fills its lists: the vertical scroll bar that
    // then appears narrows the rows' room. A long first name once made every row wider than the list.
    const QString longName = QStringLiteral("加工调理食品及其他类加工调理食品及其他类");
    QStringList texts{longName, QStringLiteral("谷物类")};
    // With the two texts above this makes 32 rows, enough to need the vertical scroll bar that is
    // checked below.
    for (int row = 0; row < 30; ++row)
        texts << QStringLiteral("豆类%1").arg(row);
    list->setTexts(texts);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Makes sure that the name really is too long for the list; otherwise the checks below would
    // pass without any eliding.
    QVERIFY(list->fontMetrics().horizontalAdvance(longName) > list->viewport()->width());
    // The scroll bar may appear only after pending layout work is done, so this waits for it
    // before the horizontal bar is judged.
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // The last row can be scrolled wholly into view.
    const int last = int(texts.size()) - 1;
    list->scrollToRow(last);
    // Rows are measured in the viewport's coordinates, so containment means that the whole row
    // shows, not just its upper edge.
    QVERIFY(list->viewport()->rect().contains(list->rowRect(last)));
    // Each row is exactly as wide as the list, so a long name is elided at its end, never cut.
    QCOMPARE(list->rowRect(0).width(), list->viewport()->width());
    QCOMPARE(list->rowRect(last).width(), list->viewport()->width());
    QCOMPARE(list->textElideMode(), Qt::ElideRight);
    // The tooltip carries the full name, which the elided row no longer shows.
    QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), longName);
}

void MainWindowLayoutTest::encyclopediaFromTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("protein");
    // The energy article has a different title in each encyclopaedia, 热量 in Baike and 食物能量 in
    // Wikipedia, while 蛋白质 is the same in both. The energy column thus shows that the title
    // changes along with the site.
    QTest::addColumn<QString>("energy");
    const QString baike = QStringLiteral("https://baike.baidu.com/item/");
    const QString wikipedia = QStringLiteral("https://zh.wikipedia.org/zh-cn/");
    // An English locale would lead to Wikipedia, so this row shows that the setting overrides the
    // locale.
    QTest::newRow("baike") << QByteArray("[links]\nencyclopedia=baike\n") << QStringLiteral("en_US")
                           << baike + QStringLiteral("蛋白质") << baike + QStringLiteral("热量");
    // Covers a capital in the section's name, spaces around the equals sign and mixed case in the
    // value. The zh_CN locale alone would lead to Baike, so the result can only come from the
    // setting.
    QTest::newRow("Wikipedia in any case")
        << QByteArray("[Links]\nencyclopedia = WikiPedia\n") << QStringLiteral("zh_CN")
        << wikipedia + QStringLiteral("蛋白质") << wikipedia + QStringLiteral("食物能量");
    // The file has content but no links section, which counts the same as no setting.
    QTest::newRow("none: Simplified Chinese reads Baike")
        << QByteArray("[search]\npinyin=true\n") << QStringLiteral("zh_CN")
        << baike + QStringLiteral("蛋白质") << baike + QStringLiteral("热量");
    QTest::newRow("none: Traditional Chinese reads Wikipedia")
        << QByteArray() << QStringLiteral("zh_TW") << wikipedia + QStringLiteral("蛋白质")
        << wikipedia + QStringLiteral("食物能量");
    QTest::newRow("unknown value: the locale's default")
        << QByteArray("[links]\nencyclopedia=britannica\n") << QStringLiteral("de_DE")
        << wikipedia + QStringLiteral("蛋白质") << wikipedia + QStringLiteral("食物能量");
}

void MainWindowLayoutTest::encyclopediaFromTheSettingsFile()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, locale);
    QFETCH(QString, protein);
    QFETCH(QString, energy);
    // The window is already built at this point, so its links have to take over the new addresses
    // afterwards. The locale is passed in and not read from the default set in initTestCase().
    m_window->setEncyclopedia(
        LinkSettings::fromFile(SettingsFile::parse(settings), QLocale(locale)).encyclopedia);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Two nutrient links that must follow the setting and one publisher's link that must not. The
    // expected list below has the same order.
    for (ControlName name : {M::超级链接框2, M::超级链接框10, M::超级链接框9}) {
        auto* link = m_window->control<HyperlinkLabel>(name);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The publisher's links stay where they are.
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl(protein), QUrl(energy),
                                           QUrl(QStringLiteral("https://example.org/platewise/forum/"))}));
    // The tooltip has to change together with the address. It shows the readable form, with
    // Chinese characters in place of percent codes.
    QCOMPARE(m_window->control<HyperlinkLabel>(M::超级链接框2)->toolTip(), QUrl(protein).toDisplayString());
}

void MainWindowLayoutTest::valueLabelTagsFollowTheirPlace_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QPoint>("topLeft");
    // The left column of values is tagged 17 to 28 from the top, the right one 41 to 52.
    const ControlName left[] = {M::标签32, M::标签34, M::标签36, M::标签38, M::标签40, M::标签42,
                                M::标签44, M::标签46, M::标签48, M::标签50, M::标签52, M::标签54};
    const ControlName right[] = {M::标签33, M::标签35, M::标签37, M::标签39, M::标签41, M::标签43,
                                 M::标签45, M::标签47, M::标签49, M::标签51, M::标签53, M::标签55};
    // The first line gives tag 17 at (486, 143) and tag 41 at (660, 142). The last, with row = 11,
    // gives tag 28 at (486, 407) and tag 52 at (660, 406).
    for (int row = 0; row < 12; ++row) {
        QTest::addRow("left row %d", row + 1) << left[row] << 17 + row << QPoint(486, 143 + 24 * row);
        QTest::addRow("right row %d", row + 1) << right[row] << 41 + row << QPoint(660, 142 + 24 * row);
    }
}

void MainWindowLayoutTest::valueLabelTagsFollowTheirPlace()
{
    QFETCH(ControlName, name);
    QFETCH(int, tag);
    QFETCH(QPoint, topLeft);
    const auto* value = m_window->control<QLabel>(name);
    // Tags are compared as text, so a number with a leading zero or a space would not match.
    QCOMPARE(value->property(tagProperty).toString(), QString::number(tag));
    QCOMPARE(value->geometry(), QRect(topLeft, QSize(72, 24)));
    // Inside the details frame, in the details area.
    QVERIFY(m_window->control<QWidget>(M::分组框1)->geometry().contains(value->geometry()));
    // The frame spans x 368 to 743 and y 128 to 439, wholly inside the details area, so a value
    // label within it has an area to name. For C strings QCOMPARE compares the characters, not the
    // pointers.
    QCOMPARE(areaOf(value->geometry())->name, "details");
}

// Supplies main(), which creates the application object and runs the private slots. The include
// below brings in the meta-object code for the two Q_OBJECT classes defined in this source file.
QTEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
