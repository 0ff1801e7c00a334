// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The thesaurus's text and look-ups, and the spellings a text may have been meant as on a pinyin keyboard.

#include "search/Thesaurus.h"

#include "search/NameForms.h"
#include "search/ThesaurusText.h"

#include <QTest>

class ThesaurusTest : public QObject
{
    Q_OBJECT

private slots:
    void parse();
    void badLines_data();
    void badLines();
    void patterns_data();
    void patterns();
    void mainlandReadsWhole();
    void mainlandIsBuiltIn_data();
    void mainlandIsBuiltIn();
    void soundAlikes_data();
    void soundAlikes();
    void soundAlikesAreBounded();
    void spellsSyllables_data();
    void spellsSyllables();
};

void ThesaurusTest::parse()
{
    QStringList errors;
    const Thesaurus thesaurus = Thesaurus::parse(u"# a comment\n"
                                                 u"[words]\n"
                                                 u"春笋 = 麻竹笋 绿竹笋   # the spring shoots\n"
                                                 u"  Soy Sauce =  酱油* \n"
                                                 u"春笋 = 孟宗竹笋\n"
                                                 u"[regional 台湾]\n"
                                                 u"牛舌 = 双线须鳎 *鳎\n"
                                                 u"[variants]\n"
                                                 u"菓 = 果\n",
                                                 &errors);
    QCOMPARE(errors, QStringList());
    // A word on two lines means the foods of both, in their order.
    QCOMPARE(thesaurus.patternsOf(QStringLiteral("春笋")),
             (QStringList{QStringLiteral("麻竹笋"), QStringLiteral("绿竹笋"), QStringLiteral("孟宗竹笋")}));
    QCOMPARE(thesaurus.patternsOf(QStringLiteral("soy sauce")), QStringList{QStringLiteral("酱油*")});
    QCOMPARE(thesaurus.patternsOf(QStringLiteral("SOY SAUCE")), QStringList{QStringLiteral("酱油*")});
    QCOMPARE(thesaurus.patternsOf(QStringLiteral("竹笋")), QStringList());
    QCOMPARE(thesaurus.regionOf(u"牛舌", u"双线须鳎"), QStringLiteral("台湾"));
    QCOMPARE(thesaurus.regionOf(u"牛舌", u"大鳎"), QStringLiteral("台湾"));
    QCOMPARE(thesaurus.regionOf(u"牛舌", u"牛舌饼"), QString());
    QCOMPARE(thesaurus.regionOf(u"土豆", u"双线须鳎"), QString());
    QCOMPARE(thesaurus.withStandardCharacters(QStringLiteral("苹菓菓汁")), QStringLiteral("苹果果汁"));
    QVERIFY(!thesaurus.isEmpty());
    QVERIFY(Thesaurus().isEmpty());
}

void ThesaurusTest::badLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // the first error, "line: why"

    QTest::newRow("outside a section") << "春笋 = 麻竹笋"
                                       << "1: a line outside a section";
    QTest::newRow("unknown section") << "[names]\n春笋 = 麻竹笋"
                                     << "1: unknown section [names]";
    QTest::newRow("region without a name") << "[regional ]\n牛舌 = 双线须鳎"
                                           << "1: unknown section [regional ]";
    QTest::newRow("no =") << "[words]\n春笋 麻竹笋"
                          << "2: expected: word = patterns";
    QTest::newRow("no word") << "[words]\n = 麻竹笋"
                             << "2: expected: word = patterns";
    QTest::newRow("no pattern") << "[words]\n\n春笋 =   # none"
                                << "3: expected: word = patterns";
    QTest::newRow("variant of two characters") << "[variants]\n苹菓 = 苹果"
                                               << "2: a variant is one character for one character";
}

void ThesaurusTest::badLines()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QStringList errors;
    const Thesaurus thesaurus = Thesaurus::parse(text, &errors);
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.front(), error);
    // The line is skipped, never taken half.
    QCOMPARE(thesaurus.patternsOf(QStringLiteral("春笋")), QStringList());
}

void ThesaurusTest::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    QTest::newRow("a name") << "麻竹笋"
                            << "麻竹笋" << true;
    QTest::newRow("a name is no part") << "竹笋"
                                       << "麻竹笋" << false;
    QTest::newRow("any ending") << "鸡蛋(*"
                                << "鸡蛋(白壳)" << true;
    QTest::newRow("any ending, not another start") << "鸡蛋(*"
                                                   << "土鸡蛋(白壳)" << false;
    QTest::newRow("any ending, also none") << "苹果*"
                                           << "苹果" << true;
    QTest::newRow("any beginning") << "*甘藷"
                                   << "红肉甘藷" << true;
    QTest::newRow("any beginning, not another end") << "*甘藷"
                                                    << "甘藷叶" << false;
    QTest::newRow("any text around") << "*洋香瓜*"
                                     << "蜜世界洋香瓜" << true;
    QTest::newRow("any text inside") << "冷冻*水饺"
                                     << "冷冻猪肉韭菜水饺" << true;
    QTest::newRow("any text inside, also none") << "冷冻*水饺"
                                                << "冷冻水饺" << true;
    QTest::newRow("any text inside, the end still counts") << "冷冻*水饺"
                                                           << "冷冻猪肉熟水饺皮" << false;
    QTest::newRow("parts in order") << "*鸡*蛋*"
                                    << "蛋鸡" << false;
    QTest::newRow("parts never overlap") << "鸡*鸡"
                                         << "鸡" << false;
}

void ThesaurusTest::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(Thesaurus::patternMatches(pattern, name), matches);
}

void ThesaurusTest::mainlandReadsWhole()
{
    // data/tools/check_sample_data.py checks the foods the lines name; every line must also read here.
    QStringList errors;
    const Thesaurus thesaurus = Thesaurus::parse(QString::fromUtf8(ThesaurusText::mainland), &errors);
    QCOMPARE(errors, QStringList());
    QCOMPARE(thesaurus.regionOf(u"土豆", u"去膜花生仁(生)"), QStringLiteral("台湾"));
    QCOMPARE(thesaurus.regionOf(u"土豆", u"马铃薯"), QString());
    QCOMPARE(thesaurus.withStandardCharacters(QStringLiteral("高粱")), QStringLiteral("高梁"));
}

void ThesaurusTest::mainlandIsBuiltIn_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("firstPattern");

    QTest::newRow("a generic word") << "春笋"
                                    << "麻竹笋";
    QTest::newRow("a regional synonym") << "土鸡腿"
                                        << "骨腿(土鸡)";
    QTest::newRow("an English name") << "banana"
                                     << "北蕉*";
    QTest::newRow("an English name of two words") << "soy sauce"
                                                  << "酱油";
}

void ThesaurusTest::mainlandIsBuiltIn()
{
    QFETCH(QString, word);
    QFETCH(QString, firstPattern);
    const QStringList patterns = Thesaurus::mainland().patternsOf(word);
    QVERIFY(!patterns.isEmpty());
    QCOMPARE(patterns.front(), firstPattern);
}

void ThesaurusTest::soundAlikes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");   // the first spelling
    QTest::addColumn<QString>("alsoOne"); // another spelling among them; empty: none

    QTest::newRow("a homophone: its own reading") << "香焦"
                                                  << "XiangJiao"
                                                  << "";
    QTest::newRow("-n for -ng") << "先蕉"
                                << "XianJiao"
                                << "XiangJiao";
    QTest::newRow("l for n") << "刘奶"
                             << "LiuNai"
                             << "NiuNai";
    QTest::newRow("z for zh") << "紫麻"
                              << "ZiMa"
                              << "ZhiMa";
    QTest::newRow("sh for s") << "山楂"
                              << "ShanZha"
                              << "SanZha";
    QTest::newRow("both readings of 长, the table's first first") << "长豆"
                                                                  << "ZhangDou"
                                                                  << "ChangDou";
    QTest::newRow("Traditional characters") << "雞蛋"
                                            << "JiDan"
                                            << "";
    QTest::newRow("blanks dropped") << "香 焦"
                                    << "XiangJiao"
                                    << "";
    QTest::newRow("a letter is no character") << "香焦a"
                                              << ""
                                              << "";
    QTest::newRow("a digit is no character") << "2号"
                                             << ""
                                             << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void ThesaurusTest::soundAlikes()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, alsoOne);
    const QList<QByteArray> alikes = NameForms::soundAlikes(text, 16);
    if (first.isEmpty()) {
        QCOMPARE(alikes, QList<QByteArray>());
        return;
    }
    QVERIFY(!alikes.isEmpty());
    QCOMPARE(QString::fromLatin1(alikes.front()), first);
    if (!alsoOne.isEmpty())
        QVERIFY2(alikes.contains(alsoOne.toLatin1()), alikes.join(' ').constData());
}

void ThesaurusTest::soundAlikesAreBounded()
{
    // Twelve characters with two readings each would spell 4,096 ways.
    const QList<QByteArray> alikes = NameForms::soundAlikes(QString(12, QChar(u'长')), 16);
    QCOMPARE(alikes.size(), 16);
    QCOMPARE(alikes.front(), QByteArray("Zhang").repeated(12));
    QVERIFY(NameForms::soundAlikes(QStringLiteral("香蕉"), 0).isEmpty());
}

void ThesaurusTest::spellsSyllables_data()
{
    QTest::addColumn<QByteArray>("reading");
    QTest::addColumn<QByteArray>("syllables");
    QTest::addColumn<bool>("spells");

    QTest::newRow("the whole reading") << QByteArray("XiangJiao") << QByteArray("XiangJiao") << true;
    QTest::newRow("inside") << QByteArray("BeiXiangJiaoPing") << QByteArray("XiangJiao") << true;
    QTest::newRow("before a break") << QByteArray("XiangJiao/") << QByteArray("XiangJiao") << true;
    QTest::newRow("not part of a syllable") << QByteArray("Xiang") << QByteArray("Xian") << false;
    QTest::newRow("a later one that ends") << QByteArray("XiangXian") << QByteArray("Xian") << true;
    QTest::newRow("not across bounds otherwise") << QByteArray("XiAn") << QByteArray("Xian") << false;
    QTest::newRow("nothing") << QByteArray("XiangJiao") << QByteArray() << false;
}

void ThesaurusTest::spellsSyllables()
{
    QFETCH(QByteArray, reading);
    QFETCH(QByteArray, syllables);
    QFETCH(bool, spells);
    QCOMPARE(NameForms::spellsSyllables(reading, syllables), spells);
}

QTEST_GUILESS_MAIN(ThesaurusTest)
#include "ThesaurusTest.moc"
