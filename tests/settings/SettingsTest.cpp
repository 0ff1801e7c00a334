// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: a value its setting does not take is named with the file, the line and the
// values it takes, and the setting keeps its default; a file that cannot be read says why.

#include "settings/LinkSettings.h"
#include "settings/SearchSettings.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(SettingsFile::ReadFailure)

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void badValues_data();
    void badValues();
    void unreadableFile_data();
    void unreadableFile();
};

void SettingsTest::badValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("reported"); // "line: [section] key=value | accepted | default"
    QTest::addColumn<QString>("used");         // pinyin variants aliases best_first, then the encyclopedia

    const QString yesNo = QStringLiteral("true false yes no on off 1 0");
    QTest::newRow("a misspelt boolean keeps the default")
        << QByteArray("[database]\npassword=x\n\n[search]\npinyin = flase\n") << "zh_CN"
        << QStringList{"5: [search] pinyin=flase | " + yesNo + " | true"} << "1111 baike";
    QTest::newRow("any case of a value it takes")
        << QByteArray("[Search]\nVariants = OFF\naliases=No\n") << "zh_CN" << QStringList() << "1001 baike";
    QTest::newRow("an empty value") << QByteArray("[search]\nbest_first=\n") << "zh_CN"
                                    << QStringList{"2: [search] best_first= | " + yesNo + " | true"}
                                    << "1111 baike";
    QTest::newRow("an unknown encyclopedia, Simplified Chinese locale")
        << QByteArray("[links]\nencyclopedia = baidu\n") << "zh_CN"
        << QStringList{"2: [links] encyclopedia=baidu | baike wikipedia | baike"} << "1111 baike";
    QTest::newRow("an unknown encyclopedia, another locale")
        << QByteArray("[links]\nencyclopedia = baidu\n") << "en_US"
        << QStringList{"2: [links] encyclopedia=baidu | baike wikipedia | wikipedia"} << "1111 wikipedia";
    QTest::newRow("a later line wins, and is the one reported")
        << QByteArray("[search]\r\npinyin=no\r\n; comment\r\npinyin=nein\r\n") << "zh_CN"
        << QStringList{"4: [search] pinyin=nein | " + yesNo + " | true"} << "1111 baike";
    QTest::newRow("a bad value corrected by a later line")
        << QByteArray("[search]\npinyin=nein\npinyin=no\n") << "zh_CN" << QStringList() << "0111 baike";
    QTest::newRow("several, in the order of the settings")
        << QByteArray("[links]\nencyclopedia=\n[search]\naliases=maybe\npinyin=2\n") << "zh_CN"
        << QStringList{"5: [search] pinyin=2 | " + yesNo + " | true",
                       "4: [search] aliases=maybe | " + yesNo + " | true",
                       "2: [links] encyclopedia= | baike wikipedia | baike"}
        << "1111 baike";
    QTest::newRow("a key of another section is not this setting")
        << QByteArray("[links]\npinyin=flase\n") << "zh_CN" << QStringList() << "1111 baike";
}

void SettingsTest::badValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, locale);
    QFETCH(QStringList, reported);
    QFETCH(QString, used);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("platewise.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const auto settings = SettingsFile::read(path, nullptr);
    QVERIFY(settings);
    QList<BadSetting> bad;
    const SearchSettings search = SearchSettings::fromFile(*settings, &bad);
    const LinkSettings links = LinkSettings::fromFile(*settings, QLocale(locale), &bad);
    QStringList found;
    for (const BadSetting& setting : bad) {
        QCOMPARE(setting.file, path);
        found.append(QStringLiteral("%1: [%2] %3=%4 | %5 | %6")
                         .arg(QString::number(setting.line), setting.section, setting.key, setting.value,
                              setting.accepted.join(QLatin1Char(' ')), setting.defaultValue));
    }
    QCOMPARE(found, reported);
    const auto bit = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    const QString inForce =
        QString() + bit(search.pinyin) + bit(search.variants) + bit(search.aliases) + bit(search.bestFirst) +
        QLatin1Char(' ') +
        (links.encyclopedia == Encyclopedia::Baike ? QStringLiteral("baike") : QStringLiteral("wikipedia"));
    QCOMPARE(inForce, used);
}

void SettingsTest::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SettingsFile::ReadFailure>("failure");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("missing") << "missing" << SettingsFile::ReadFailure::Missing << "does not exist";
    QTest::newRow("a folder") << "folder" << SettingsFile::ReadFailure::NotAFile << "not a regular file";
    QTest::newRow("larger than 64 KiB") << "large" << SettingsFile::ReadFailure::NotAFile << "64 KiB";
    QTest::newRow("without read permission")
        << "locked" << SettingsFile::ReadFailure::Unreadable << "cannot read";
}

void SettingsTest::unreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(SettingsFile::ReadFailure, failure);
    QFETCH(QString, mentions);
    if (kind == QLatin1String("locked") && ::geteuid() == 0)
        QSKIP("root reads a file whatever its mode");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("platewise.ini"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("platewise.ini")));
    } else if (kind != QLatin1String("missing")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == QLatin1String("large") ? QByteArray(64 * 1024 + 1, ';')
                                                  : QByteArray("[search]\n"));
        file.close();
        if (kind == QLatin1String("locked"))
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    }
    QString error;
    SettingsFile::ReadFailure why = SettingsFile::ReadFailure::Missing;
    QVERIFY(!SettingsFile::read(path, &error, &why));
    QCOMPARE(why, failure);
    QVERIFY2(error.contains(mentions) && error.contains(path), qPrintable(error));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
