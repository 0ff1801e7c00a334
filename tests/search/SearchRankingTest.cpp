// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order of the search's hits, its words, its thesaurus and its second pass, on a small Access file
// written by our writer with a thesaurus of its own; and the marked hits as platewise-query prints them.

#include "food/FoodCatalogue.h"
#include "jet/writer/JetWriter.h"
#include "search/Thesaurus.h"
#include "settings/SearchSettings.h"
#include "sql/Database.h"
#include "sql/NameSearch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString password = QStringLiteral("rank:pw");

jet::Table foodTable(const QString& name, const QList<QPair<QString, jet::Cell>>& foods)
{
    jet::Table table{name,
                     {{QStringLiteral("Name"), jet::ColumnType::Text},
                      {QStringLiteral("BieM"), jet::ColumnType::Text},
                      {QStringLiteral("SheB"), jet::ColumnType::Long}},
                     {}};
    for (const auto& [food, other] : foods)
        table.rows.append({jet::Cell(food), other, jet::Cell(qint64(100))});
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
    for (const char* category : {"豆制品", "调味类", "水果类"})
        paiX.rows.append({jet::Cell(QString::fromUtf8(category)), jet::Cell(QString())});
    db.tables.append(paiX);
    const jet::Cell none;
    db.tables.append(foodTable(QStringLiteral("豆制品"), {
                                                             {"豆腐皮", none},
                                                             {"嫩豆腐", none},
                                                             {"臭豆腐干", none},
                                                             {"老豆腐", none},
                                                             {"百页", QString("千页豆腐,豆干")},
                                                             {"北豆腐", QString("豆腐")},
                                                             {"豆腐", none},
                                                             {"豆腐脑", none},
                                                             {"DF豆浆", none},
                                                             {"红腐乳酱", none},
                                                         }));
    db.tables.append(foodTable(QStringLiteral("调味类"), {
                                                             {"腐乳", none},
                                                             {"五香豆干", none},
                                                             {"高梁", none},
                                                         }));
    db.tables.append(foodTable(QStringLiteral("水果类"), {
                                                             {"北蕉", QString("香蕉")},
                                                             {"香蕉干", none},
                                                         }));
    return db;
}

const char16_t thesaurusText[] = u"[words]\n"
                                 u"tofu = 豆腐 北豆腐\n"
                                 u"banana = 北蕉 香蕉*\n"
                                 u"[regional 台湾]\n"
                                 u"豆干 = 百页\n"
                                 u"[variants]\n"
                                 u"粱 = 梁\n";

/// The hits as "category/name", then in brackets 按读音相近 for a hit of the second pass, else the other
/// name it was found by (with its region), joined by '|'.
QString joined(const QList<NameSearch::Hit>& hits)
{
    QStringList out;
    for (const NameSearch::Hit& hit : hits) {
        QString line = hit.category + QLatin1Char('/') + hit.name;
        const QString note =
            hit.soundsLike ? SearchNotes::soundsLike() : SearchNotes::otherName(hit.otherName, hit.region);
        if (!note.isEmpty())
            line += QLatin1Char('(') + note + QLatin1Char(')');
        out.append(line);
    }
    return out.join(QLatin1Char('|'));
}

} // namespace

class SearchRankingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void search_data();
    void search();
    void queryToolMarksTheSecondPass();

private:
    QTemporaryDir m_dir;
    QString m_file;
    Database m_database;
    Thesaurus m_thesaurus;
};

void SearchRankingTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("mcm.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(fixture(), m_file, &error), qPrintable(error));
    QVERIFY2(m_database.open(m_file, QStringLiteral("admin"), password), qPrintable(m_database.lastError()));
    QStringList errors;
    m_thesaurus = Thesaurus::parse(thesaurusText, &errors);
    QCOMPARE(errors, QStringList());
}

void SearchRankingTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("settings"); // the [search] lines
    QTest::addColumn<QString>("hits");
    QTest::addColumn<int>("best"); // the hit the window shows first

    const QString on;
    // The text itself (a name before another food's other name), names ending with it, names starting
    // with it, the rest; shorter names first, then table order.
    const QString tofu = "豆制品/豆腐|豆制品/北豆腐|豆制品/嫩豆腐|豆制品/老豆腐|豆制品/百页(千页豆腐)|"
                         "豆制品/豆腐皮|豆制品/豆腐脑|豆制品/臭豆腐干";
    QTest::newRow("ranked within the category") << "豆腐" << on << tofu << 0;
    QTest::newRow("best_first=false: table order")
        << "豆腐"
        << "best_first=false\n"
        << "豆制品/豆腐皮|豆制品/嫩豆腐|豆制品/臭豆腐干|豆制品/老豆腐|豆制品/百页(千页豆腐)|豆制品/北豆腐|"
           "豆制品/豆腐|豆制品/豆腐脑"
        << 0;
    QTest::newRow("grouped by category; the best is shown wherever it is")
        << "腐乳" << on << "豆制品/红腐乳酱|调味类/腐乳" << 1;
    QTest::newRow("two words") << "豆腐 老" << on << "豆制品/老豆腐" << 0;
    QTest::newRow("two words, the other order") << "老 豆腐" << on << "豆制品/老豆腐" << 0;
    QTest::newRow("two words, one by another name") << "页 千" << on << "豆制品/百页(千页豆腐)" << 0;
    QTest::newRow("two words, each must be found") << "豆腐 糖" << on << "" << 0;
    QTest::newRow("letters and blanks are the pinyin of one name") << "dou fu" << on << tofu << 0;
    QTest::newRow("one letter is no pinyin") << "d" << on << "豆制品/DF豆浆" << 0;
    QTest::newRow("two letters of initials rank after names holding them")
        << "df" << on
        << "豆制品/DF豆浆|豆制品/豆腐|豆制品/豆腐皮|豆制品/嫩豆腐|豆制品/老豆腐|豆制品/豆腐脑|豆制品/"
           "臭豆腐干|"
           "豆制品/北豆腐|豆制品/百页(千页豆腐)"
        << 0;
    QTest::newRow("an English name") << "tofu" << on << "豆制品/豆腐(tofu)|豆制品/北豆腐(tofu)" << 0;
    QTest::newRow("an English name in capitals")
        << "TOFU" << on << "豆制品/豆腐(TOFU)|豆制品/北豆腐(TOFU)" << 0;
    QTest::newRow("the thesaurus's order before other names")
        << "banana" << on << "水果类/北蕉(banana)|水果类/香蕉干(banana)" << 0;
    QTest::newRow("the thesaurus is one of the other names") << "tofu"
                                                             << "aliases=false\n"
                                                             << "" << 0;
    QTest::newRow("another region's word comes last, marked")
        << "豆干" << on << "调味类/五香豆干|豆制品/百页(豆干（台湾）)" << 0;
    QTest::newRow("another region's word in table order") << "豆干"
                                                          << "best_first=false\n"
                                                          << "豆制品/百页(豆干（台湾）)|调味类/五香豆干" << 0;
    QTest::newRow("nothing found: foods that read alike, marked")
        << "豆付" << on
        << "豆制品/豆腐(按读音相近)|豆制品/北豆腐(按读音相近)|豆制品/嫩豆腐(按读音相近)|豆制品/"
           "老豆腐(按读音相近)|"
           "豆制品/百页(按读音相近)|豆制品/豆腐皮(按读音相近)|豆制品/豆腐脑(按读音相近)|豆制品/"
           "臭豆腐干(按读音相近)"
        << 0;
    QTest::newRow("nothing found: a homophone")
        << "香交" << on << "水果类/北蕉(按读音相近)|水果类/香蕉干(按读音相近)" << 0;
    QTest::newRow("nothing found: a near slip (-n for -ng)")
        << "先蕉" << on << "水果类/北蕉(按读音相近)|水果类/香蕉干(按读音相近)" << 0;
    QTest::newRow("a real hit: no second pass") << "香蕉" << on << "水果类/北蕉(香蕉)|水果类/香蕉干" << 0;
    QTest::newRow("nothing found: a variant character") << "高粱"
                                                        << "pinyin=false\n"
                                                        << "调味类/高梁(按读音相近)" << 0;
    QTest::newRow("nothing found and nothing alike") << "鳄龟汤" << on << "" << 0;
    QTest::newRow("folds off: no second pass") << "豆付"
                                               << "pinyin=false\nvariants=false\n"
                                               << "" << 0;
}

void SearchRankingTest::search()
{
    QFETCH(QString, text);
    QFETCH(QString, settings);
    QFETCH(QString, hits);
    QFETCH(int, best);
    const SearchSettings search =
        SearchSettings::fromFile(SettingsFile::parse(("[search]\n" + settings).toUtf8()));
    const NameSearch::Result result = NameSearch::run(m_database, text, search, m_thesaurus);
    QCOMPARE(result.status, NameSearch::Result::Status::Done);
    QCOMPARE(joined(result.hits), hits);
    QCOMPARE(result.best, qsizetype(best));
}

void SearchRankingTest::queryToolMarksTheSecondPass()
{
    // The tool searches with the program's own thesaurus, whose pinyin slips are the same.
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("platewise.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\npassword=" + password.toUtf8() + "\n");
    ini.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"),
                  {QStringLiteral("--settings"), ini.fileName(), QStringLiteral("--search"),
                   QStringLiteral("先蕉"), m_file});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("水果类\t北蕉\t按读音相近\n水果类\t香蕉干\t按读音相近\n"));
}

QTEST_GUILESS_MAIN(SearchRankingTest)
#include "SearchRankingTest.moc"
