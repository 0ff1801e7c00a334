// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: a value its setting does not take is named with the file, the line and the
// values it takes, and the setting keeps its default; a file that cannot be read says why. The database
// settings: each from the option, else the environment, else the file, and where it came from.

#include "settings/DatabaseSettings.h"
#include "settings/LinkSettings.h"
#include "settings/SearchSettings.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(SettingsFile::ReadFailure)
Q_DECLARE_METATYPE(DatabaseSettings::Origin)
Q_DECLARE_METATYPE(std::optional<QString>)

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void badValues_data();
    void badValues();
    void unreadableFile_data();
    void unreadableFile();
    void databaseOrigin_data();
    void databaseOrigin();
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

void SettingsTest::databaseOrigin_data()
{
    using Origin = DatabaseSettings::Origin;
    using Text = std::optional<QString>;
    QTest::addColumn<QString>("setting"); // user, password or codepage
    QTest::addColumn<Text>("option");
    QTest::addColumn<Text>("environment");
    QTest::addColumn<QByteArray>("file"); // empty: no settings file
    QTest::addColumn<Text>("value");
    QTest::addColumn<Origin>("origin");

    const Text none;
    QTest::newRow("password from the option, before the environment and the file")
        << "password" << Text("opt") << Text("env") << QByteArray("[database]\npassword=ini\n") << Text("opt")
        << Origin::Option;
    QTest::newRow("password from the environment, before the file")
        << "password" << none << Text("env") << QByteArray("[database]\npassword=ini\n") << Text("env")
        << Origin::Environment;
    QTest::newRow("password from the file")
        << "password" << none << none << QByteArray("[database]\npassword=ini\n") << Text("ini")
        << Origin::File;
    QTest::newRow("password set nowhere")
        << "password" << none << none << QByteArray("[database]\nencoding=x\n") << none << Origin::None;
    QTest::newRow("password, no settings file")
        << "password" << none << none << QByteArray() << none << Origin::None;
    QTest::newRow("an empty option is given")
        << "password" << Text("") << Text("env") << QByteArray() << Text("") << Origin::Option;
    QTest::newRow("an empty environment variable is set")
        << "password" << none << Text("") << QByteArray("[database]\npassword=ini\n") << Text("")
        << Origin::Environment;
    QTest::newRow("the password of another section is not the database's")
        << "password" << none << none << QByteArray("[search]\npassword=ini\n") << none << Origin::None;
    QTest::newRow("user from the option")
        << "user" << Text("opt") << Text("env") << QByteArray("[database]\nuser=ini\n") << Text("opt")
        << Origin::Option;
    QTest::newRow("user from the environment")
        << "user" << none << Text("env") << QByteArray("[database]\nuser=ini\n") << Text("env")
        << Origin::Environment;
    QTest::newRow("user from the file")
        << "user" << none << none << QByteArray("[database]\nuser=ini\n") << Text("ini") << Origin::File;
    QTest::newRow("user set nowhere") << "user" << none << none << QByteArray() << none << Origin::None;
    QTest::newRow("code page from the option")
        << "codepage" << Text("1252") << Text("950") << QByteArray("[database]\ncodepage=936\n")
        << Text("1252") << Origin::Option;
    QTest::newRow("code page from the environment")
        << "codepage" << none << Text("950") << QByteArray("[database]\ncodepage=936\n") << Text("950")
        << Origin::Environment;
    QTest::newRow("code page from the file")
        << "codepage" << none << none << QByteArray("[database]\ncodepage=936\n") << Text("936")
        << Origin::File;
    QTest::newRow("code page set nowhere")
        << "codepage" << none << none << QByteArray("[database]\ncode_page=936\n") << none << Origin::None;
}

void SettingsTest::databaseOrigin()
{
    using Origin = DatabaseSettings::Origin;
    using Text = std::optional<QString>;
    QFETCH(QString, setting);
    QFETCH(Text, option);
    QFETCH(Text, environment);
    QFETCH(QByteArray, file);
    QFETCH(Text, value);
    QFETCH(Origin, origin);

    const char* const variables[] = {"PLATEWISE_DB_USER", "PLATEWISE_DB_PASSWORD", "PLATEWISE_DB_CODEPAGE"};
    for (const char* name : variables)
        qunsetenv(name);
    const QByteArray variable = "PLATEWISE_DB_" + setting.toUpper().toLatin1();
    if (environment)
        qputenv(variable.constData(), environment->toUtf8());

    DatabaseSettings options;
    Text DatabaseSettings::*const field = setting == QLatin1String("user") ? &DatabaseSettings::user
                                          : setting == QLatin1String("password")
                                              ? &DatabaseSettings::password
                                              : &DatabaseSettings::codePage;
    options.*field = option;
    const std::optional<SettingsFile> settingsFile =
        file.isEmpty() ? std::nullopt : std::optional(SettingsFile::parse(file));
    const DatabaseSettings resolved =
        DatabaseSettings::resolve(options, settingsFile ? &*settingsFile : nullptr);
    for (const char* name : variables)
        qunsetenv(name);

    QCOMPARE(resolved.*field, value);
    const DatabaseSettings::Origins& origins = resolved.origins;
    const QList<Origin> all{origins.user, origins.password, origins.codePage};
    const qsizetype at = setting == QLatin1String("user") ? 0 : setting == QLatin1String("password") ? 1 : 2;
    for (qsizetype i = 0; i < all.size(); ++i)
        QCOMPARE(all.at(i), i == at ? origin : Origin::None);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
