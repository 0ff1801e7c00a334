// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name search as Chinese users type it: pinyin, initials, Traditional and Simplified, full-width
// forms, the settings that turn it off, and platewise-query --search beside it; on a small Access file
// written by our writer and opened through the loading helper.

#include "sql/NameSearch.h"

#include "jet/writer/JetWriter.h"
#include "search/NameForms.h"
#include "settings/SearchSettings.h"
#include "sql/Database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString password = QStringLiteral("QQ:731904825");

// Categories in PaiX order: Simplified names, Traditional names (in a Traditional table name), other
// names, an empty table and a category without a table.
const QStringList categories = {"蛋类", "台灣食品", "其他", "空类", "缺表"};

jet::Table foodTable(const QString& name, const QStringList& foods)
{
    jet::Table table{
        name,
        {{QStringLiteral("Name"), jet::ColumnType::Text}, {QStringLiteral("SheB"), jet::ColumnType::Long}},
        {}};
    for (const QString& food : foods)
        table.rows.append({jet::Cell(food), jet::Cell(qint64(100))});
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
    db.tables.append(foodTable(categories[0], {"鸡蛋", "鸡蛋(白壳)", "鸭蛋", "DHA鸡蛋", "皮蛋"}));
    db.tables.append(foodTable(categories[1], {"雞蛋", "麵包", "長豆角", "海參", "綠豆糕"}));
    db.tables.append(foodTable(categories[2], {"绿豆", "面包", "长豆角", "番茄", "卤肉", "驴肉", "100%果汁",
                                               "[特价]饼干", "Chef's 沙拉", "🥚蛋饼"}));
    db.tables.append(foodTable(categories[3], {}));
    return db;
}

/// The hits as "category/name|...".
QString joined(const QList<NameSearch::Hit>& hits)
{
    QStringList out;
    for (const NameSearch::Hit& hit : hits)
        out.append(hit.category + QLatin1Char('/') + hit.name);
    return out.join(QLatin1Char('|'));
}

/// A reading with its groups written as {a|b} and the mark of a reading with groups as *, so that
/// expected values stay readable.
QString readable(const QString& reading)
{
    QString out = reading;
    out.replace(QChar(0x04), QLatin1Char('*'));
    out.replace(QChar(0x01), QLatin1Char('{')).replace(QChar(0x02), QLatin1Char('|'));
    return out.replace(QChar(0x03), QLatin1Char('}'));
}

/// The reverse of readable().
QString encoded(const QString& reading)
{
    QString out = reading;
    out.replace(QLatin1Char('*'), QChar(0x04));
    out.replace(QLatin1Char('{'), QChar(0x01)).replace(QLatin1Char('|'), QChar(0x02));
    return out.replace(QLatin1Char('}'), QChar(0x03));
}

// The engine's rules alone: the thesaurus of the program has its own tests.
const Thesaurus noThesaurus;

SearchSettings settingsOf(bool pinyin, bool variants)
{
    SearchSettings settings;
    settings.pinyin = pinyin;
    settings.variants = variants;
    return settings;
}

} // namespace

class NameSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void forms_data();
    void forms();
    void readingContains_data();
    void readingContains();
    void dialect_data();
    void dialect();
    void search_data();
    void search();
    void badTexts_data();
    void badTexts();
    void emptyText_data();
    void emptyText();
    void notText_data();
    void notText();
    void settings_data();
    void settings();
    void statements_data();
    void statements();
    void queryToolAgrees_data();
    void queryToolAgrees();

private:
    QTemporaryDir m_dir;
    QString m_file;
    Database m_database;
};

void NameSearchTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("mcm.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(fixture(), m_file, &error), qPrintable(error));
    QVERIFY2(m_database.open(m_file, QStringLiteral("admin"), password), qPrintable(m_database.lastError()));
}

void NameSearchTest::forms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("variants");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("initials");

    QTest::newRow("Simplified name") << "鸡蛋"
                                     << "鸡蛋"
                                     << "JiDan"
                                     << "JD";
    QTest::newRow("Traditional name") << "雞蛋"
                                      << "鸡蛋"
                                      << "JiDan"
                                      << "JD";
    QTest::newRow("punctuation is a break, blanks vanish") << "鸡蛋 (白壳)"
                                                           << "鸡蛋 (白壳)"
                                                           << "JiDan/BaiKe/"
                                                           << "JD/BK/";
    QTest::newRow("full-width forms and letters") << "ＤＨＡ鸡蛋（白壳）"
                                                  << "dha鸡蛋(白壳)"
                                                  << "DHAJiDan/BaiKe/"
                                                  << "DHAJD/BK/";
    QTest::newRow("polyphone, both readings") << "长豆角"
                                              << "长豆角"
                                              << "*{Zhang|Chang}DouJiao"
                                              << "*{Z|C}DJ";
    QTest::newRow("Traditional polyphone") << "長"
                                           << "长"
                                           << "*{Zhang|Chang}"
                                           << "*{Z|C}";
    QTest::newRow("polyphone of the extra readings") << "海參"
                                                     << "海参"
                                                     << "*Hai{Can|Shen}"
                                                     << "*H{C|S}";
    QTest::newRow("ü as v and as u") << "绿豆"
                                     << "绿豆"
                                     << "*{Lv|Lu}Dou"
                                     << "LD";
    QTest::newRow("üe") << "略"
                        << "略"
                        << "*{Lve|Lue}"
                        << "L";
    QTest::newRow("digits and symbols are breaks") << "100%果汁"
                                                   << "100%果汁"
                                                   << "////GuoZhi"
                                                   << "////GZ";
    QTest::newRow("emoji is a break") << "🥚蛋"
                                      << "🥚蛋"
                                      << "//Dan"
                                      << "//D";
    QTest::newRow("Latin letters, each a character of its own") << "Chef's"
                                                                << "chef's"
                                                                << "CHEF/S"
                                                                << "CHEF/S";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void NameSearchTest::forms()
{
    QFETCH(QString, text);
    QFETCH(QString, variants);
    QFETCH(QString, pinyin);
    QFETCH(QString, initials);
    QCOMPARE(NameForms::variantsFolded(text), variants);
    QCOMPARE(readable(NameForms::pinyin(text)), pinyin);
    QCOMPARE(readable(NameForms::initials(text)), initials);
}

void NameSearchTest::readingContains_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("contains");

    QTest::newRow("plain, from a syllable") << "JiDan"
                                            << "dan" << true;
    QTest::newRow("plain, the whole reading") << "JiDan"
                                              << "jidan" << true;
    QTest::newRow("plain, ends inside a syllable") << "JiDan"
                                                   << "jid" << true;
    QTest::newRow("plain, inside a syllable") << "JiDan"
                                              << "idan" << false;
    QTest::newRow("plain, one letter inside a syllable") << "JiDan"
                                                         << "a" << false;
    QTest::newRow("plain, not there") << "JiDan"
                                      << "jiadan" << false;
    QTest::newRow("group, first reading") << "*{Zhang|Chang}DouJiao"
                                          << "zhangdou" << true;
    QTest::newRow("group, second reading") << "*{Zhang|Chang}DouJiao"
                                           << "changdoujiao" << true;
    QTest::newRow("starts at the syllable after a group") << "*{Zhang|Chang}DouJiao"
                                                          << "douj" << true;
    QTest::newRow("never starts inside an alternative") << "*{Zhang|Chang}DouJiao"
                                                        << "angdouj" << false;
    QTest::newRow("two readings never mix") << "*{Zhang|Chang}DouJiao"
                                            << "zhchang" << false;
    QTest::newRow("ends inside an alternative") << "*Xiao{Zhang|Chang}"
                                                << "xiaoch" << true;
    QTest::newRow("inside one alternative") << "*{Zhang|Chang}"
                                            << "han" << false;
    QTest::newRow("across two groups") << "*{A|B}{C|D}{E|F}"
                                       << "bcf" << true;
    QTest::newRow("across two groups, wrong pair") << "*{A|B}{C|D}{E|F}"
                                                   << "bcg" << false;
    QTest::newRow("longer than the reading") << "*{A|B}C"
                                             << "acc" << false;
    QTest::newRow("break stops a match") << "*Ji/{Dan|Tan}"
                                         << "jidan" << false;
    QTest::newRow("initials, from any character") << "JD"
                                                  << "d" << true;
    QTest::newRow("empty letters match nothing") << "JiDan"
                                                 << "" << false;
}

void NameSearchTest::readingContains()
{
    QFETCH(QString, reading);
    QFETCH(QString, letters);
    QFETCH(bool, contains);
    QCOMPARE(NameForms::readingContains(encoded(reading), letters), contains);
}

void NameSearchTest::dialect_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("error"); // a part of the error; empty: none

    const QString from = QStringLiteral("select * from 蛋类 where name ");
    const QString jd = QStringLiteral("鸡蛋|鸡蛋(白壳)|DHA鸡蛋");
    QTest::newRow("MATCHES without USING is LIKE '%text%'") << from + "matches 'jd'"
                                                            << ""
                                                            << "";
    QTest::newRow("USING PINYIN") << from + "MATCHES 'jd' USING PINYIN" << jd << "";
    QTest::newRow("folds in any order and case") << from + "matches 'JD' using variants,pinyin" << jd << "";
    QTest::newRow("USING VARIANTS") << from + "matches '雞' using variants" << jd << "";
    QTest::newRow("with ORDER BY") << from + "matches 'dan' using pinyin order by SheB desc"
                                   << "鸡蛋|鸡蛋(白壳)|鸭蛋|DHA鸡蛋|皮蛋"
                                   << "";
    QTest::newRow("unknown fold") << from + "matches 'jd' using sound"
                                  << ""
                                  << "expected PINYIN or VARIANTS";
    QTest::newRow("USING without a fold") << from + "matches 'jd' using"
                                          << ""
                                          << "expected PINYIN or VARIANTS";
    QTest::newRow("trailing comma") << from + "matches 'jd' using pinyin,"
                                    << ""
                                    << "expected PINYIN or VARIANTS";
    QTest::newRow("USING after LIKE") << from + "like '%jd%' using pinyin"
                                      << ""
                                      << "unexpected text";
    QTest::newRow("MATCHES without a text") << from + "matches using pinyin"
                                            << ""
                                            << "expected a quoted text";
    QTest::newRow("malformed pattern") << from + "matches 'jd[' using pinyin"
                                       << ""
                                       << "unterminated [";
    QTest::newRow("pattern malformed only once folded") << from + "matches '鸡蛋［' using variants"
                                                        << ""
                                                        << "";
}

void NameSearchTest::dialect()
{
    QFETCH(QString, statement);
    QFETCH(QString, names);
    QFETCH(QString, error);
    RecordSet records = m_database.query(statement);
    QStringList found;
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext())
        found.append(records.field(QStringLiteral("Name")).toText());
    QCOMPARE(found.join(QLatin1Char('|')), names);
    if (error.isEmpty())
        QVERIFY2(m_database.lastError().isEmpty(), qPrintable(m_database.lastError()));
    else
        QVERIFY2(m_database.lastError().contains(error), qPrintable(m_database.lastError()));
}

void NameSearchTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pinyin");
    QTest::addColumn<bool>("variants");
    QTest::addColumn<QString>("hits");

    // Best first: the name that is the text, one that ends with it, one that starts with it.
    const QString jidan = "蛋类/鸡蛋|蛋类/DHA鸡蛋|蛋类/鸡蛋(白壳)|台灣食品/雞蛋";
    const QString lvdou = "台灣食品/綠豆糕|其他/绿豆";
    const QString changdoujiao = "台灣食品/長豆角|其他/长豆角";

    QTest::newRow("pinyin of a whole name") << "jidan" << true << true << jidan;
    QTest::newRow("pinyin of one syllable") << "dan" << true << true
                                            << "蛋类/鸡蛋|蛋类/鸭蛋|蛋类/皮蛋|蛋类/DHA鸡蛋|蛋类/"
                                               "鸡蛋(白壳)|台灣食品/雞蛋|其他/🥚蛋饼";
    QTest::newRow("initials") << "jd" << true << true << jidan;
    QTest::newRow("upper case, blanks and apostrophes ignored") << "Ji' DAN" << true << true << jidan;
    QTest::newRow("initials with a blank") << "J D" << true << true << jidan;
    QTest::newRow("v for ü") << "lvdou" << true << true << lvdou;
    QTest::newRow("u for ü") << "ludou" << true << true << lvdou;
    QTest::newRow("v does not stand for u") << "lv" << true << true << "台灣食品/綠豆糕|其他/绿豆|其他/驴肉";
    QTest::newRow("u stands for u and ü")
        << "lu" << true << true << "台灣食品/綠豆糕|其他/绿豆|其他/卤肉|其他/驴肉";
    QTest::newRow("polyphone, first reading") << "changdoujiao" << true << true << changdoujiao;
    QTest::newRow("polyphone, second reading") << "zhangdoujiao" << true << true << changdoujiao;
    QTest::newRow("polyphone initials") << "cdj" << true << true << changdoujiao;
    QTest::newRow("polyphone, from its second syllable") << "doujiao" << true << true << changdoujiao;
    QTest::newRow("pinyin never starts inside a syllable") << "angdouj" << true << true << "";
    QTest::newRow("the tail of ji-dan is not a syllable") << "idan" << true << true << "";
    QTest::newRow("one letter is no pinyin: the names holding it") << "a" << true << true << "蛋类/DHA鸡蛋";
    QTest::newRow("one letter is no pinyin: no name holds it") << "b" << true << true << "";
    QTest::newRow("polyphone of the extra readings") << "haishen" << true << true << "台灣食品/海參";
    QTest::newRow("polyphone, other reading") << "fanqie" << true << true << "其他/番茄";
    // 鸭蛋 and DHA鸡蛋 are neighbours in their table.
    QTest::newRow("pinyin never runs on into the next name") << "dandha" << true << true << "";
    QTest::newRow("initials never run on into the next name") << "yddh" << true << true << "";
    QTest::newRow("text never runs on into the next name") << "蛋DHA" << true << true << "";
    QTest::newRow("pinyin across punctuation finds nothing") << "danbai" << true << true << "";
    QTest::newRow("Traditional text on Simplified names") << "雞蛋" << true << true << jidan;
    QTest::newRow("Traditional text on both") << "麵包" << true << true << "台灣食品/麵包|其他/面包";
    QTest::newRow("Simplified text on Traditional names") << "长豆角" << true << true << changdoujiao;
    QTest::newRow("Simplified text, Traditional polyphone name") << "海参" << true << true << "台灣食品/海參";
    QTest::newRow("mixed Traditional and Simplified") << "雞蛋(白壳)" << true << true << "蛋类/鸡蛋(白壳)";
    QTest::newRow("mixed letters and Traditional") << "dha雞" << true << true << "蛋类/DHA鸡蛋";
    QTest::newRow("letters with characters are not pinyin") << "ji蛋" << true << true << "";
    QTest::newRow("full-width punctuation") << "鸡蛋（白壳）" << true << true << "蛋类/鸡蛋(白壳)";
    QTest::newRow("full-width letters, variants only") << "ＤＨＡ" << false << true << "蛋类/DHA鸡蛋";
    QTest::newRow("full-width pinyin, pinyin only") << "ｊｉｄａｎ" << true << false << jidan;
    QTest::newRow("full-width digits and percent") << "１００％" << true << true << "其他/100%果汁";
    QTest::newRow("LIKE hit and pinyin hit listed once") << "dha" << true << true << "蛋类/DHA鸡蛋";
    QTest::newRow("LIKE hit and variants hit listed once") << "鸡蛋" << true << true << jidan;
    QTest::newRow("blanks at both ends dropped") << " jidan\t" << true << true << jidan;
    QTest::newRow("ideographic blanks dropped") << "\u3000鸡蛋\u3000" << true << true << jidan;
    QTest::newRow("pinyin only: no Traditional folding") << "雞" << true << false << "台灣食品/雞蛋";
    QTest::newRow("variants only: no pinyin") << "jidan" << false << true << "";
    QTest::newRow("variants only: Traditional folding (鸡 starts two names, is inside one)")
        << "雞" << false << true << "蛋类/鸡蛋|蛋类/鸡蛋(白壳)|蛋类/DHA鸡蛋|台灣食品/雞蛋";
    QTest::newRow("off: pinyin finds nothing") << "jidan" << false << false << "";
    QTest::newRow("off: Traditional text finds itself only") << "雞蛋" << false << false << "台灣食品/雞蛋";
    QTest::newRow("off: full-width finds nothing") << "鸡蛋（白壳）" << false << false << "";
    QTest::newRow("off: blanks are kept") << " 鸡蛋" << false << false << "";
    QTest::newRow("off: the plain substring")
        << "鸡蛋" << false << false << "蛋类/鸡蛋|蛋类/DHA鸡蛋|蛋类/鸡蛋(白壳)";
    QTest::newRow("off: LIKE is case-insensitive") << "dha" << false << false << "蛋类/DHA鸡蛋";
}

void NameSearchTest::search()
{
    QFETCH(QString, text);
    QFETCH(bool, pinyin);
    QFETCH(bool, variants);
    QFETCH(QString, hits);
    const NameSearch::Result result =
        NameSearch::run(m_database, text, settingsOf(pinyin, variants), noThesaurus);
    QCOMPARE(result.status, NameSearch::Result::Status::Done);
    QCOMPARE(joined(result.hits), hits);
}

void NameSearchTest::badTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hits"); // the same with the settings on and off

    QTest::newRow("quote") << "Chef's"
                           << "其他/Chef's 沙拉";
    QTest::newRow("quote alone") << "'"
                                 << "其他/Chef's 沙拉";
    QTest::newRow("percent") << "100%"
                             << "其他/100%果汁";
    QTest::newRow("unterminated [") << "["
                                    << "";
    QTest::newRow("letters and [") << "ji["
                                   << "";
    QTest::newRow("[set]") << "[特价]"
                           << "其他/[特价]饼干";
    QTest::newRow("10,000 letters") << QString(10000, QLatin1Char('a')) << "";
    QTest::newRow("10,000 characters") << QString(10000, QChar(0x86CB)) << "";
    QTest::newRow("10,000 quotes") << QString(10000, QLatin1Char('\'')) << "";
    QTest::newRow("emoji") << "🥚"
                           << "其他/🥚蛋饼";
    QTest::newRow("lone surrogate") << QString(QChar(0xDFFF)) << "";
    QTest::newRow("control characters") << QStringLiteral("\u0001\u0002\u0003") << "";
    QTest::newRow("statement text") << "x' or name like '%"
                                    << "";
}

void NameSearchTest::badTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, hits);
    for (const bool on : {true, false}) {
        QStringList statements;
        m_database.setStatementObserver([&](const QString& statement) { statements.append(statement); });
        const NameSearch::Result result = NameSearch::run(m_database, text, settingsOf(on, on), noThesaurus);
        m_database.setStatementObserver({});
        QCOMPARE(result.status, NameSearch::Result::Status::Done);
        QCOMPARE(joined(result.hits), hits);
        // "select * from PaiX", then one statement per category.
        QCOMPARE(statements.size(), 1 + categories.size());
    }
}

void NameSearchTest::emptyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("empty");

    QTest::newRow("empty, on") << "" << true << true;
    QTest::newRow("empty, off") << "" << false << true;
    QTest::newRow("blanks, on") << "   " << true << true;
    QTest::newRow("ideographic blank, on") << "\u3000" << true << true;
    QTest::newRow("blanks, off: searched as typed") << "   " << false << false;
}

void NameSearchTest::emptyText()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    QFETCH(bool, empty);
    QStringList statements;
    m_database.setStatementObserver([&](const QString& statement) { statements.append(statement); });
    const NameSearch::Result result = NameSearch::run(m_database, text, settingsOf(on, on), noThesaurus);
    m_database.setStatementObserver({});
    QCOMPARE(result.status, empty ? NameSearch::Result::Status::EmptyText : NameSearch::Result::Status::Done);
    QVERIFY(result.hits.isEmpty());
    QCOMPARE(statements.size(), empty ? 0 : 1 + categories.size());
}

void NameSearchTest::notText_data()
{
    QTest::addColumn<Value>("category");
    QTest::addColumn<Value>("name");
    QTest::addColumn<NameSearch::Result::Status>("status");
    QTest::addColumn<QString>("hits");

    const Value food = Value::fromText(QStringLiteral("鸡蛋"));
    const Value category = Value::fromText(QStringLiteral("蛋类"));
    QTest::newRow("text") << category << food << NameSearch::Result::Status::Done << "好/鸡|蛋类/鸡蛋";
    QTest::newRow("number as a category")
        << Value::fromInteger(7) << food << NameSearch::Result::Status::NotText << "";
    QTest::newRow("number as a name that matches")
        << category << Value::fromInteger(7) << NameSearch::Result::Status::NotText << "";
    QTest::newRow("null category reads as empty, its statement fails")
        << Value() << food << NameSearch::Result::Status::Done << "好/鸡";
}

void NameSearchTest::notText()
{
    QFETCH(Value, category);
    QFETCH(Value, name);
    QFETCH(NameSearch::Result::Status, status);
    QFETCH(QString, hits);

    Snapshot snapshot;
    Table paiX(QStringLiteral("PaiX"), {QStringLiteral("ZhongL")});
    paiX.appendRow({Value::fromText(QStringLiteral("好"))});
    paiX.appendRow({category});
    snapshot.addTable(std::move(paiX));
    Table good(QStringLiteral("好"), {QStringLiteral("Name")});
    good.appendRow({Value::fromText(QStringLiteral("鸡"))});
    snapshot.addTable(std::move(good));
    Table eggs(QStringLiteral("蛋类"), {QStringLiteral("Name")});
    eggs.appendRow({name});
    snapshot.addTable(std::move(eggs));
    Database database;
    database.setSnapshot(std::move(snapshot));

    // "7" matches as the text of the number, so the name is read and found not to be text.
    const QString text = name.isText() ? QStringLiteral("ji") : QStringLiteral("7");
    const NameSearch::Result result = NameSearch::run(database, text, SearchSettings(), noThesaurus);
    QCOMPARE(result.status, status);
    QCOMPARE(joined(result.hits), hits);
}

void NameSearchTest::settings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("pinyin");
    QTest::addColumn<bool>("variants");

    QTest::newRow("no section: both on") << QByteArray("[database]\nuser=admin\n") << true << true;
    QTest::newRow("both off") << QByteArray("[search]\npinyin=false\nvariants=false\n") << false << false;
    QTest::newRow("pinyin off") << QByteArray("[search]\npinyin = false\n") << false << true;
    QTest::newRow("variants off, any case") << QByteArray("[Search]\nVariants = FALSE\n") << true << false;
    QTest::newRow("no, off and 0") << QByteArray("[search]\npinyin=no\nvariants=0\n") << false << false;
    QTest::newRow("explicitly on") << QByteArray("[search]\npinyin=true\nvariants=yes\n") << true << true;
    QTest::newRow("unknown value keeps the default")
        << QByteArray("[search]\npinyin=maybe\n") << true << true;
    QTest::newRow("other section does not count")
        << QByteArray("[database]\npinyin=false\nvariants=false\n") << true << true;
}

void NameSearchTest::settings()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, pinyin);
    QFETCH(bool, variants);
    const SearchSettings fromText = SearchSettings::fromFile(SettingsFile::parse(file));
    QCOMPARE(fromText.pinyin, pinyin);
    QCOMPARE(fromText.variants, variants);

    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("platewise.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(file);
    ini.close();
    const SearchSettings fromFolder = SearchSettings::inFolder(folder.path());
    QCOMPARE(fromFolder.pinyin, pinyin);
    QCOMPARE(fromFolder.variants, variants);
}

void NameSearchTest::statements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pinyin");
    QTest::addColumn<bool>("variants");
    QTest::addColumn<QString>("eggs"); // the statement sent for the first category

    QTest::newRow("off: the plain LIKE statement, text as typed")
        << " ji'dan " << false << false << "select * from 蛋类 where name LIKE'% ji''dan %'";
    QTest::newRow("both on") << " ji'dan " << true << true
                             << "select * from 蛋类 where name MATCHES 'ji''dan' USING PINYIN, VARIANTS";
    QTest::newRow("pinyin only") << "jidan" << true << false
                                 << "select * from 蛋类 where name MATCHES 'jidan' USING PINYIN";
    QTest::newRow("variants only") << "雞" << false << true
                                   << "select * from 蛋类 where name MATCHES '雞' USING VARIANTS";
}

void NameSearchTest::statements()
{
    QFETCH(QString, text);
    QFETCH(bool, pinyin);
    QFETCH(bool, variants);
    QFETCH(QString, eggs);
    QStringList statements;
    m_database.setStatementObserver([&](const QString& statement) { statements.append(statement); });
    NameSearch::run(m_database, text, settingsOf(pinyin, variants), noThesaurus);
    m_database.setStatementObserver({});
    QCOMPARE(statements.size(), 1 + categories.size());
    QCOMPARE(statements[0], QStringLiteral("select * from PaiX"));
    QCOMPARE(statements[1], eggs);
}

void NameSearchTest::queryToolAgrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("search"); // the [search] lines of the --settings file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // "category<TAB>name<TAB>other name" lines, the order of search_data

    const QByteArray on;
    const QByteArray off("pinyin=false\nvariants=false\n");
    const QString jidan = "蛋类\t鸡蛋\t\n蛋类\tDHA鸡蛋\t\n蛋类\t鸡蛋(白壳)\t\n台灣食品\t雞蛋\t\n";
    QTest::newRow("pinyin") << "jidan" << on << 0 << jidan;
    QTest::newRow("initials, polyphone") << "cdj" << on << 0 << "台灣食品\t長豆角\t\n其他\t长豆角\t\n";
    QTest::newRow("u for ü") << "lu" << on << 0
                             << "台灣食品\t綠豆糕\t\n其他\t绿豆\t\n其他\t卤肉\t\n其他\t驴肉\t\n";
    // The tool searches with the program's thesaurus, where 鸡蛋 means the foods named 鸡蛋(…) too.
    QTest::newRow("Traditional text")
        << "雞蛋" << on << 0 << "蛋类\t鸡蛋\t\n蛋类\t鸡蛋(白壳)\t\n蛋类\tDHA鸡蛋\t\n台灣食品\t雞蛋\t\n";
    QTest::newRow("full-width") << "鸡蛋（白壳）" << on << 0 << "蛋类\t鸡蛋(白壳)\t\n";
    QTest::newRow("blanks at both ends") << "  麵包 " << on << 0 << "台灣食品\t麵包\t\n其他\t面包\t\n";
    QTest::newRow("quote") << "Chef's" << on << 0 << "其他\tChef's 沙拉\t\n";
    QTest::newRow("emoji") << "🥚" << on << 0 << "其他\t🥚蛋饼\t\n";
    QTest::newRow("settings off") << "雞蛋" << off << 0 << "台灣食品\t雞蛋\t\n";
    QTest::newRow("settings off, pinyin") << "jidan" << off << 0 << "";
    QTest::newRow("pinyin only") << "雞" << QByteArray("variants=off\n") << 0 << "台灣食品\t雞蛋\t\n";
    QTest::newRow("blanks only") << "   " << on << 1 << "";
}

void NameSearchTest::queryToolAgrees()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, search);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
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
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(process.exitCode() == exitCode, qPrintable(err));
    if (exitCode != 0)
        QVERIFY2(err.contains(QLatin1String("empty")), qPrintable(err));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), output);
}

QTEST_GUILESS_MAIN(NameSearchTest)
#include "NameSearchTest.moc"
