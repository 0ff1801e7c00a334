#include "FormBuilder.h"
#include "HyperlinkLabel.h"
#include "Layout.h"
#include "MainWindow.h"
#include "Publisher.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

// Receives the addresses that hyperlink labels ask the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void everyControlIsInTheLayout();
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
    void createdAndActivatedRaisedOnceInOrder();

private:
    std::unique_ptr<MainWindow> m_window;
};

namespace {

ControlKind kindOf(const QObject* object)
{
    if (qobject_cast<const HyperlinkLabel*>(object)) {
        return ControlKind::HyperlinkLabel;
    }
    if (qobject_cast<const QLabel*>(object)) {
        return ControlKind::Label;
    }
    if (qobject_cast<const QPushButton*>(object)) {
        return ControlKind::Button;
    }
    if (qobject_cast<const QLineEdit*>(object)) {
        return ControlKind::EditBox;
    }
    if (qobject_cast<const QListWidget*>(object)) {
        return ControlKind::ListBox;
    }
    if (qobject_cast<const QComboBox*>(object)) {
        return ControlKind::ComboBox;
    }
    if (qobject_cast<const QTreeWidget*>(object)) {
        return ControlKind::ReportList;
    }
    if (qobject_cast<const QGroupBox*>(object)) {
        return ControlKind::GroupBox;
    }
    return ControlKind::DatabaseComponent;
}

QString captionOf(const QObject* object)
{
    if (auto* label = qobject_cast<const QLabel*>(object)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QPushButton*>(object)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(object)) {
        return edit->text();
    }
    if (auto* box = qobject_cast<const QGroupBox*>(object)) {
        return box->title();
    }
    return {};
}

// The main window's controls as the window's design gives them, row by row in creation order.
void addControlRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    auto row = [](const char* name, ControlKind kind, QRect geometry, const char* caption, int tag) {
        QTest::newRow(name) << int(kind) << geometry << QString::fromUtf8(caption) << tag;
    };
    const QString home = QStringLiteral("更多资讯访问") + QString::fromUtf8(publisher().siteName) +
                         QLatin1Char(' ') + QString::fromUtf8(publisher().domain);
    const QString forum = QStringLiteral("欢迎加入 ") + QString::fromUtf8(publisher().forumName);
    row("超级列表框1", ControlKind::ReportList, QRect(368, 88, 376, 352), "", 0);
    row("超级链接框12", ControlKind::HyperlinkLabel, QRect(596, 286, 19, 24), "铁", 0);
    row("超级链接框11", ControlKind::HyperlinkLabel, QRect(562, 142, 49, 24), "维生素E", 0);
    row("超级链接框10", ControlKind::HyperlinkLabel, QRect(408, 143, 32, 24), "热能", 0);
    QTest::newRow("超级链接框9") << int(ControlKind::HyperlinkLabel) << QRect(320, 458, 184, 24) << forum
                                 << 0;
    QTest::newRow("超级链接框8") << int(ControlKind::HyperlinkLabel) << QRect(2, 460, 208, 24) << home << 0;
    row("按钮2", ControlKind::Button, QRect(624, 456, 96, 32), "关于", 0);
    row("标签55", ControlKind::Label, QRect(660, 406, 72, 24), "", 52);
    row("标签54", ControlKind::Label, QRect(486, 407, 72, 24), "", 28);
    row("标签53", ControlKind::Label, QRect(660, 382, 72, 24), "", 51);
    row("标签52", ControlKind::Label, QRect(486, 383, 72, 24), "", 27);
    row("标签51", ControlKind::Label, QRect(660, 358, 72, 24), "", 50);
    row("标签50", ControlKind::Label, QRect(486, 359, 72, 24), "", 26);
    row("标签49", ControlKind::Label, QRect(660, 334, 72, 24), "", 49);
    row("标签48", ControlKind::Label, QRect(486, 335, 72, 24), "", 25);
    row("标签47", ControlKind::Label, QRect(660, 310, 72, 24), "", 48);
    row("标签46", ControlKind::Label, QRect(486, 311, 72, 24), "", 24);
    row("标签45", ControlKind::Label, QRect(660, 286, 72, 24), "", 47);
    row("标签44", ControlKind::Label, QRect(486, 287, 72, 24), "", 23);
    row("标签43", ControlKind::Label, QRect(660, 262, 72, 24), "", 46);
    row("标签42", ControlKind::Label, QRect(486, 263, 72, 24), "", 22);
    row("标签41", ControlKind::Label, QRect(660, 238, 72, 24), "", 45);
    row("标签40", ControlKind::Label, QRect(486, 239, 72, 24), "", 21);
    row("标签39", ControlKind::Label, QRect(660, 214, 72, 24), "", 44);
    row("标签38", ControlKind::Label, QRect(486, 215, 72, 24), "", 20);
    row("标签37", ControlKind::Label, QRect(660, 190, 72, 24), "", 43);
    row("标签36", ControlKind::Label, QRect(486, 191, 72, 24), "", 19);
    row("标签35", ControlKind::Label, QRect(660, 166, 72, 24), "", 42);
    row("标签34", ControlKind::Label, QRect(486, 167, 72, 24), "", 18);
    row("标签33", ControlKind::Label, QRect(660, 142, 72, 24), "", 41);
    row("标签32", ControlKind::Label, QRect(486, 143, 72, 24), "", 17);
    row("按钮1", ControlKind::Button, QRect(256, 24, 64, 24), "查询", 0);
    row("列表框2", ControlKind::ListBox, QRect(192, 78, 160, 360), "", 0);
    row("超级链接框7", ControlKind::HyperlinkLabel, QRect(595, 332, 23, 24), "锌", 0);
    row("标签24", ControlKind::Label, QRect(601, 330, 48, 29), "(mg)：", 37);
    row("超级链接框6", ControlKind::HyperlinkLabel, QRect(595, 236, 23, 24), "钙", 0);
    row("标签16", ControlKind::Label, QRect(601, 233, 48, 29), "(mg)：", 33);
    row("超级链接框5", ControlKind::HyperlinkLabel, QRect(385, 381, 62, 24), "维生素B2", 0);
    row("标签25", ControlKind::Label, QRect(426, 378, 48, 29), "(mg)：", 15);
    row("超级链接框4", ControlKind::HyperlinkLabel, QRect(384, 358, 62, 24), "维生素B1", 0);
    row("标签13", ControlKind::Label, QRect(425, 355, 48, 29), "(mg)：", 14);
    row("超级链接框3", ControlKind::HyperlinkLabel, QRect(408, 219, 32, 24), "脂肪", 0);
    row("标签11", ControlKind::Label, QRect(424, 216, 48, 29), "(g)：", 8);
    row("超级链接框2", ControlKind::HyperlinkLabel, QRect(398, 195, 48, 24), "蛋白质", 0);
    row("标签9", ControlKind::Label, QRect(425, 192, 48, 29), "(g)：", 7);
    row("超级链接框1", ControlKind::HyperlinkLabel, QRect(409, 167, 32, 24), "水份", 0);
    row("标签31", ControlKind::Label, QRect(425, 164, 48, 29), "(g)：", 6);
    row("标签30", ControlKind::Label, QRect(568, 406, 80, 24), "硒(mg)：", 40);
    row("标签29", ControlKind::Label, QRect(384, 405, 89, 24), "维生素PP(mg)：", 16);
    row("标签28", ControlKind::Label, QRect(568, 382, 80, 24), "磷(mg)：", 39);
    row("标签26", ControlKind::Label, QRect(568, 358, 80, 24), "铜(mg)：", 38);
    row("标签23", ControlKind::Label, QRect(376, 333, 97, 24), "视黄醇当量(ug)：", 13);
    row("标签22", ControlKind::Label, QRect(568, 310, 80, 24), "锰(mg)：", 36);
    row("标签21", ControlKind::Label, QRect(393, 309, 80, 24), "VA当量(ug)：", 12);
    row("标签20", ControlKind::Label, QRect(568, 286, 80, 24), "铁(mg)：", 35);
    row("标签19", ControlKind::Label, QRect(384, 285, 89, 24), "胡萝卜素(ug)：", 11);
    row("标签18", ControlKind::Label, QRect(568, 262, 80, 24), "镁(mg)：", 34);
    row("标签17", ControlKind::Label, QRect(393, 263, 80, 24), "纤维素(g)：", 10);
    row("标签15", ControlKind::Label, QRect(393, 239, 80, 24), "糖类(g)：", 9);
    row("标签14", ControlKind::Label, QRect(568, 214, 80, 24), "钠(mg)：", 32);
    row("标签12", ControlKind::Label, QRect(568, 190, 80, 24), "钾(mg)：", 31);
    row("标签10", ControlKind::Label, QRect(568, 166, 80, 24), "胆固醇(mg)：", 30);
    row("标签8", ControlKind::Label, QRect(568, 142, 80, 24), "维生素E(mg)：", 29);
    row("标签7", ControlKind::Label, QRect(440, 143, 33, 24), "(Kj)：", 5);
    row("标签6", ControlKind::Label, QRect(384, 115, 336, 24), "食部(g)：", 55);
    row("标签5", ControlKind::Label, QRect(384, 89, 336, 24), "食品种类：", 54);
    row("标签4", ControlKind::Label, QRect(384, 61, 336, 24), "食物名称：", 53);
    row("外部数据库1", ControlKind::DatabaseComponent, QRect(288, 0, 24, 24), "", 0);
    row("标签3", ControlKind::Label, QRect(358, -2, 136, 24), "营养素排行：", 4);
    row("组合框2", ControlKind::ComboBox, QRect(549, 24, 147, 20), "", 0);
    row("组合框1", ControlKind::ComboBox, QRect(381, 24, 139, 20), "", 0);
    row("标签1", ControlKind::Label, QRect(24, 0, 168, 24), "请输入食物名称:", 1);
    row("编辑框1", ControlKind::EditBox, QRect(24, 24, 208, 24), "", 0);
    row("列表框1", ControlKind::ListBox, QRect(26, 79, 144, 360), "", 0);
    row("标签27", ControlKind::Label, QRect(29, 59, 80, 24), "食品种类:", 2);
    row("标签2", ControlKind::Label, QRect(196, 59, 56, 24), "食品名称:", 3);
    row("分组框1", ControlKind::GroupBox, QRect(368, 128, 376, 312), "", 0);
}

} // namespace

void MainWindowLayoutTest::initTestCase()
{
    applyLayoutFonts();
}

void MainWindowLayoutTest::init()
{
    m_window = std::make_unique<MainWindow>();
}

void MainWindowLayoutTest::cleanup()
{
    m_window.reset();
}

void MainWindowLayoutTest::controls_data()
{
    addControlRows();
}

void MainWindowLayoutTest::controls()
{
    QFETCH(int, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, tag);

    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QList<QObject*> found = m_window->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QObject* object = found.first();
    QCOMPARE(object->parent(), m_window.get());
    QCOMPARE(int(kindOf(object)), kind);
    QCOMPARE(captionOf(object), caption);
    QCOMPARE(object->property(TagProperty).toString(), tag ? QString::number(tag) : QString());
    if (kind == int(ControlKind::DatabaseComponent)) {
        QVERIFY2(!object->isWidgetType(), "the database connection has no visible presence");
    } else {
        QCOMPARE(qobject_cast<QWidget*>(object)->geometry(), geometry);
    }
}

void MainWindowLayoutTest::everyControlIsInTheLayout()
{
    QCOMPARE(mainWindowLayout().size(), size_t(77));
    const auto children = m_window->children();
    int named = 0;
    for (const QObject* child : children) {
        named += child->objectName().isEmpty() ? 0 : 1;
    }
    QCOMPARE(named, 77);
}

void MainWindowLayoutTest::looks_data()
{
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("textColor");

    const QColor black(Qt::black);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    QTest::newRow("标签4") << 12.0 << false << red;
    QTest::newRow("标签5") << 12.0 << false << red;
    QTest::newRow("标签6") << 12.0 << false << red;
    QTest::newRow("列表框1") << 10.5 << false << black;
    for (const char* link :
         {"超级链接框1", "超级链接框2", "超级链接框3", "超级链接框4", "超级链接框5", "超级链接框6",
          "超级链接框7", "超级链接框8", "超级链接框9", "超级链接框10", "超级链接框11", "超级链接框12"}) {
        QTest::newRow(link) << 9.0 << true << blue;
    }
    QTest::newRow("plain label 标签32") << 9.0 << false << black;
    QTest::newRow("plain label 标签1") << 9.0 << false << black;
    QTest::newRow("button 按钮1") << 9.0 << false << black;
}

void MainWindowLayoutTest::looks()
{
    QFETCH(double, pointSize);
    QFETCH(bool, underline);
    QFETCH(QColor, textColor);

    const QString name = QString::fromUtf8(QTest::currentDataTag()).section(QLatin1Char(' '), -1);
    auto* widget = m_window->control<QWidget>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), QString::fromUtf8(LayoutFontFamily));
    QCOMPARE(widget->font().pointSizeF(), pointSize);
    QCOMPARE(widget->font().underline(), underline);
    QCOMPARE(widget->font().bold(), false);
    QCOMPARE(widget->palette().color(QPalette::WindowText), textColor);
}

void MainWindowLayoutTest::window()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("食物营养查询 Platewise V1.0"));
    QCOMPARE(m_window->size(), QSize(776, 496));
    QCOMPARE(m_window->minimumSize(), QSize(776, 496));
    QCOMPARE(m_window->maximumSize(), QSize(776, 496));
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(m_window->isWindow());
}

void MainWindowLayoutTest::stackingFollowsTableOrder()
{
    // Qt paints later children over earlier ones: a control's index among its siblings is its height.
    const QObjectList siblings = m_window->children();
    std::vector<std::pair<const ControlSpec*, qsizetype>> placed;
    for (const ControlSpec& row : mainWindowLayout()) {
        auto* widget = m_window->findChild<QWidget*>(row.objectName(), Qt::FindDirectChildrenOnly);
        if (widget) {
            placed.emplace_back(&row, siblings.indexOf(widget));
        }
    }
    int overlapping = 0;
    for (size_t upper = 0; upper < placed.size(); ++upper) {
        for (size_t lower = upper + 1; lower < placed.size(); ++lower) {
            if (!placed[upper].first->geometry().intersects(placed[lower].first->geometry())) {
                continue;
            }
            ++overlapping;
            QVERIFY2(
                placed[upper].second > placed[lower].second,
                qPrintable(QStringLiteral("%1 should lie on top of %2")
                               .arg(placed[upper].first->objectName(), placed[lower].first->objectName())));
        }
    }
    QVERIFY(overlapping > 0);
}

void MainWindowLayoutTest::tagsNumberEveryLabelOnce()
{
    std::map<int, QString> byTag;
    const auto labels = m_window->findChildren<QLabel*>();
    int plainLabels = 0;
    for (const QLabel* label : labels) {
        const QString tag = label->property(TagProperty).toString();
        if (qobject_cast<const HyperlinkLabel*>(label)) {
            QVERIFY2(tag.isEmpty(), qPrintable(label->objectName()));
            continue;
        }
        ++plainLabels;
        bool isNumber = false;
        const int number = tag.toInt(&isNumber);
        QVERIFY2(isNumber && number >= 1 && number <= 55,
                 qPrintable(label->objectName() + QLatin1Char('=') + tag));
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
    for (const ControlSpec& row : mainWindowLayout()) {
        auto* widget = m_window->control<QWidget>(row.objectName());
        if (!widget) {
            continue;
        }
        const bool takesFocus = row.kind != ControlKind::Label && row.kind != ControlKind::HyperlinkLabel &&
                                row.kind != ControlKind::GroupBox;
        QVERIFY2((widget->focusPolicy() != Qt::NoFocus) == takesFocus, qPrintable(row.objectName()));
    }
}

void MainWindowLayoutTest::reportListStartsHiddenWithTwoColumns()
{
    auto* list = m_window->control<QTreeWidget>(QStringLiteral("超级列表框1"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!list->isVisible());
    QCOMPARE(list->columnCount(), 2);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("食物名称"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("蛋白质"));
    QCOMPARE(list->columnWidth(0), 160);
    QCOMPARE(list->columnWidth(1), 160);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(m_window->control<QLabel>(QStringLiteral("标签4"))->isVisible());
}

void MainWindowLayoutTest::hyperlinksOpenTheirAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("hand");
    for (const char* link : {"超级链接框1", "超级链接框2", "超级链接框3", "超级链接框4", "超级链接框5",
                             "超级链接框6", "超级链接框7", "超级链接框10", "超级链接框11", "超级链接框12"}) {
        QTest::newRow(link) << QStringLiteral("zh.wikipedia.org") << true;
    }
    const QString publisherHost = QUrl(QString::fromUtf8(publisher().homeUrl)).host();
    QTest::newRow("超级链接框8") << publisherHost << false;
    QTest::newRow("超级链接框9") << publisherHost << false;
}

void MainWindowLayoutTest::hyperlinksOpenTheirAddress()
{
    QFETCH(QString, host);
    QFETCH(bool, hand);

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* link = m_window->control<HyperlinkLabel>(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.first().host(), host);
    QCOMPARE(recorder.opened.first(), link->address());
}

void MainWindowLayoutTest::nutrientLinksAreDistinctArticles()
{
    QSet<QUrl> addresses;
    const auto links = m_window->findChildren<HyperlinkLabel*>();
    for (const HyperlinkLabel* link : links) {
        QVERIFY2(link->address().isValid() && !link->address().isEmpty(), qPrintable(link->objectName()));
        addresses.insert(link->address());
    }
    QCOMPARE(links.size(), 12);
    QCOMPARE(addresses.size(), 12);
}

void MainWindowLayoutTest::createdAndActivatedRaisedOnceInOrder()
{
    QStringList events;
    connect(m_window.get(), &MainWindow::created, this, [&] { events << QStringLiteral("created"); });
    connect(m_window.get(), &MainWindow::firstActivated, this,
            [&] { events << QStringLiteral("activated"); });
    m_window->finishCreation();
    m_window->finishCreation();
    QCOMPARE(events, QStringList{QStringLiteral("created")});
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(events, (QStringList{QStringLiteral("created"), QStringLiteral("activated")}));

    // Leaving and coming back does not raise the first activation again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(events.size(), 2);
}

QTEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
