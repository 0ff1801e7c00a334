// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Foods found by their other names (BieM), the best hits first, and the settings that turn both off; on
// a small Access file written by our writer and opened through the loading helper, and through
// platewise-query --search.

#include "search/OtherNames.h"

#include "jet/writer/JetWriter.h"
#include "settings/SearchSettings.h"
#include "sql/Database.h"
#include "sql/NameSearch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString password = QStringLiteral("QQ:731904825");

// Two tables with other names, one without the column, in PaiX order.
const QStringList categories = {"水果类", "蔬菜类", "无别名类"};

jet::Table foodTable(const QString& name, const QList<QPair<QString, jet::Cell>>& foods,
                     bool otherNames = true)
{
    jet::Table table{name, {{QStringLiteral("Name"), jet::ColumnType::Text}}, {}};
    if (otherNames)
        table.columns.append({QStringLiteral("BieM"), jet::ColumnType::Text});
    table.columns.append({QStringLiteral("SheB"), jet::ColumnType::Long});
    for (const auto& [food, other] : foods) {
        if (otherNames)
            table.rows.append({jet::Cell(food), other, jet::Cell(qint64(100))});
        else
            table.rows.append({jet::Cell(food), jet::Cell(qint64(100))});
    }
    return table;
}

jet::Database fixture()
{
    jet::Database db;
    db.format = jet::Format::Jet4;
    db.password = password;
    jet::Table paiX{
        QStringLiteral("PaiX"),
        {{QStringLiteral("ZhongL"), jet::ColumnType::Text}, {QStringLiteral("YinY"), jet::ColumnType::Text}},
        {}};
    for (const QString& category : categories)
        paiX.rows.append({jet::Cell(category), jet::Cell(QString())});
    db.tables.append(paiX);
    const jet::Cell none;
    db.tables.append(foodTable(categories[0], {
                                                  {"红龙果(白肉)", QString("火龙果,仙蜜果")},
                                                  {"菠萝蜜", QString("木菠萝")},
                                                  {"凤梨", QString("菠萝, 黄梨")},
                                                  {"奇异果", QString("猕猴桃、kiwi")},
                                                  {"北蕉", QString("香蕉，芎蕉")},
                                                  {"花生", QString("土豆,长生果")},
                                                  {"红龙果汁", QString("火龙果汁")},
                                                  {"苹果", QString("苹果,平安果")},
                                                  {"综合果汁", QString("100%果汁,[鲜]橙汁,Joe's 橙汁,a_b")},
                                                  {"西瓜子", none},
                                              }));
    db.tables.append(foodTable(categories[1], {
                                                  {"青花菜", QString("西兰花,绿花菜")},
                                                  {"花椰菜", QString("花菜、菜花")},
                                                  {"马铃薯", QString("土豆,洋芋")},
                                              }));
    db.tables.append(foodTable(categories[2], {{"西瓜", none}, {"香瓜", none}}, false));
    return db;
}

/// The hits as "category/name" or, for a food found by another name, "category/name(other name)", joined
/// by '|'.
QString joined(const QList<NameSearch::Hit>& hits)
{
    QStringList out;
    for (const NameSearch::Hit& hit : hits) {
        QString line = hit.category + QLatin1Char('/') + hit.name;
        if (!hit.otherName.isEmpty())
            line += QLatin1Char('(') + hit.otherName + QLatin1Char(')');
        out.append(line);
    }
    return out.join(QLatin1Char('|'));
}

} // namespace

class OtherNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void split_data();
    void split();
    void search_data();
    void search();
    void queryTool_data();
    void queryTool();

private:
    QTemporaryDir m_dir;
    QString m_file;
    Database m_database;
};

void OtherNamesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("mcm.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(fixture(), m_file, &error), qPrintable(error));
    QVERIFY2(m_database.open(m_file, QStringLiteral("admin"), password), qPrintable(m_database.lastError()));
}

void OtherNamesTest::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("comma") << "火龙果,仙蜜果" << QStringList{"火龙果", "仙蜜果"};
    QTest::newRow("enumeration comma") << "猕猴桃、kiwi" << QStringList{"猕猴桃", "kiwi"};
    QTest::newRow("full-width comma") << "香蕉，芎蕉" << QStringList{"香蕉", "芎蕉"};
    QTest::newRow("blanks around names dropped") << " 菠萝 , 黄梨 " << QStringList{"菠萝", "黄梨"};
    QTest::newRow("empty names left out") << ",,土豆,、，" << QStringList{"土豆"};
    QTest::newRow("blanks inside a name kept") << "Joe's 橙汁" << QStringList{"Joe's 橙汁"};
    QTest::newRow("empty") << "" << QStringList{};
}

void OtherNamesTest::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(OtherNames::split(text), names);
}

void OtherNamesTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("settings"); // the [search] lines
    QTest::addColumn<QString>("hits");

    const QString on;
    const QString plainOrder = "best_first=false\n";
    const QString pitaya = "水果类/红龙果(白肉)(火龙果)|水果类/红龙果汁(火龙果汁)";
    QTest::newRow("by another name") << "火龙果" << on << pitaya;
    QTest::newRow("by the pinyin of another name") << "huolongguo" << on << pitaya;
    QTest::newRow("by the initials of another name") << "mht" << on << "水果类/奇异果(猕猴桃)";
    QTest::newRow("by pinyin from a syllable of another name") << "houtao" << on << "水果类/奇异果(猕猴桃)";
    QTest::newRow("never from inside a syllable of another name") << "outao" << on << "";
    QTest::newRow("by the Traditional form of another name") << "獼猴桃" << on << "水果类/奇异果(猕猴桃)";
    QTest::newRow("Traditional text, pinyin off") << "火龍果"
                                                  << "pinyin=false\n"
                                                  << pitaya;
    QTest::newRow("full-width letters") << "ＫＩＷＩ" << on << "水果类/奇异果(kiwi)";
    QTest::newRow("after an enumeration comma") << "kiwi" << on << "水果类/奇异果(kiwi)";
    QTest::newRow("after a full-width comma") << "芎蕉" << on << "水果类/北蕉(芎蕉)";
    QTest::newRow("blanks around the text") << " 香蕉 " << on << "水果类/北蕉(香蕉)";
    QTest::newRow("one name for foods of two places")
        << "土豆" << on << "水果类/花生(土豆)|蔬菜类/马铃薯(土豆)";
    QTest::newRow("found by name and other name, listed once") << "苹果" << on << "水果类/苹果";
    QTest::newRow("never across the separator") << "果仙" << on << "";
    QTest::newRow("pinyin never across the separator") << "guoxian" << on << "";
    QTest::newRow("initials never across the separator") << "gxm" << on << "";
    QTest::newRow("percent is LIKE's any text") << "100%果汁" << on << "水果类/综合果汁(100%果汁)";
    QTest::newRow("underscore is LIKE's one character") << "a_b" << on << "水果类/综合果汁(a_b)";
    QTest::newRow("bracket set for a bracket") << "[[]鲜]" << on << "水果类/综合果汁([鲜]橙汁)";
    QTest::newRow("unterminated bracket finds nothing") << "[鲜" << on << "";
    QTest::newRow("quote") << "Joe's" << on << "水果类/综合果汁(Joe's 橙汁)";
    QTest::newRow("a food without other names") << "西瓜" << on << "水果类/西瓜子|无别名类/西瓜";
    QTest::newRow("a table without BieM, by pinyin") << "xianggua" << on << "无别名类/香瓜";
    QTest::newRow("off: other names find nothing") << "火龙果"
                                                   << "aliases=false\n"
                                                   << "";
    QTest::newRow("off: names still found") << "红龙果"
                                            << "aliases=false\n"
                                            << "水果类/红龙果汁|水果类/红龙果(白肉)";
    QTest::newRow("off with folds off: the plain LIKE search")
        << "香蕉"
        << "aliases=false\npinyin=false\nvariants=false\n"
        << "";
    QTest::newRow("folds off: other names by LIKE") << "香蕉"
                                                    << "pinyin=false\nvariants=false\n"
                                                    << "水果类/北蕉(香蕉)";
    QTest::newRow("best first: another name that is the text")
        << "菠萝" << on << "水果类/凤梨(菠萝)|水果类/菠萝蜜";
    QTest::newRow("table order") << "菠萝" << plainOrder << "水果类/菠萝蜜|水果类/凤梨(菠萝)";
    QTest::newRow("best first: another name that is the text, then a name holding it")
        << "花菜" << on << "蔬菜类/花椰菜(花菜)|蔬菜类/青花菜";
    QTest::newRow("best first: by pinyin") << "huacai" << on << "蔬菜类/花椰菜(花菜)|蔬菜类/青花菜";
    QTest::newRow("best first: a name that starts with the text")
        << "花" << on << "水果类/花生|蔬菜类/花椰菜|蔬菜类/青花菜";
    QTest::newRow("best first: by initials") << "hyc" << on << "蔬菜类/花椰菜";
    QTest::newRow("best first keeps categories in PaiX order")
        << "土豆" << on << "水果类/花生(土豆)|蔬菜类/马铃薯(土豆)";
    QTest::newRow("table order, whole and inside")
        << "花菜" << plainOrder << "蔬菜类/青花菜|蔬菜类/花椰菜(花菜)";
}

void OtherNamesTest::search()
{
    QFETCH(QString, text);
    QFETCH(QString, settings);
    QFETCH(QString, hits);
    const SearchSettings search =
        SearchSettings::fromFile(SettingsFile::parse(("[search]\n" + settings).toUtf8()));
    const NameSearch::Result result = NameSearch::run(m_database, text, search);
    QCOMPARE(result.status, NameSearch::Result::Status::Done);
    QCOMPARE(joined(result.hits), hits);
}

void OtherNamesTest::queryTool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("search"); // the [search] lines of the --settings file
    QTest::addColumn<QString>("lines");

    QTest::newRow("other name in the third cell")
        << "火龙果" << QByteArray() << "水果类\t红龙果(白肉)\t火龙果\n水果类\t红龙果汁\t火龙果汁\n";
    QTest::newRow("a name hit leaves it empty") << "苹果" << QByteArray() << "水果类\t苹果\t\n";
    QTest::newRow("best first") << "菠萝" << QByteArray() << "水果类\t凤梨\t菠萝\n水果类\t菠萝蜜\t\n";
    QTest::newRow("aliases off") << "香蕉" << QByteArray("aliases=off\n") << "";
}

void OtherNamesTest::queryTool()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, search);
    QFETCH(QString, lines);
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("platewise.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\npassword=" + password.toUtf8() + "\n[search]\n" + search);
    ini.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"),
                  {QStringLiteral("--settings"), ini.fileName(), QStringLiteral("--search"), text, m_file});
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), lines);
}

QTEST_GUILESS_MAIN(OtherNamesTest)
#include "OtherNamesTest.moc"
