// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Installs the build into a temporary prefix and runs what was installed: the program (through its
// link in bin/, offscreen, watched by a probe loaded with LD_PRELOAD) and the two tools.

#include "app/icons/AppIcon.h"
#include "ui/main/ControlNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Decides which checks installedLayout() makes: a real file with the execute bit, a real file
// without it, or a symbolic link.
enum class Kind
{
    Executable,
    File,
    Link,
};

// exitCode stays -1 for a program that crashed, ran too long or did not start, so a comparison
// with 0 or 1 fails in each of these cases.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

QProcessEnvironment cleanEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"PLATEWISE_DB_USER", "PLATEWISE_DB_PASSWORD", "DESTDIR", "LD_PRELOAD", "PLATEWISE_PROBE_REPORT"})
        environment.remove(QString::fromLatin1(name));
    // The program's user database goes to a folder of the test's own, never the real home.
    static const QTemporaryDir home;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    return environment;
}

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = cleanEnvironment(), const QString& workingFolder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    Run result;
    // False also covers a program that could not be started. The second wait collects the killed
    // child before the QProcess goes out of scope.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// An unreadable file and an empty one give the same empty array; where that matters the caller
// checks first, as installedLayout() does with exists().
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A value that is no string becomes an empty string and keeps its place, so a wrong type shows as
// a difference in the comparison.
QStringList toStrings(const QJsonArray& array)
{
    QStringList strings;
    for (const QJsonValue& value : array)
        strings.append(value.toString());
    return strings;
}

/// The target of a symbolic link as written in the link, without resolving it.
QString rawLinkTarget(const QString& path)
{
    char buffer[4096];
    // readlink() writes no closing zero byte, so the text is cut by the returned size. A path that
    // is not a link gives -1 and so an empty string.
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(buffer, size));
}

} // namespace

// addColumn and QFETCH carry the value in a QVariant, which needs the type declared. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedLayout_data();
    void installedLayout();
    void programStartsFromItsFolder_data();
    void programStartsFromItsFolder();
    void toolsBuildAndReadADatabase();
    void manPagesListEveryOption_data();
    void manPagesListEveryOption();

private:
    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }
    QStringList paiXColumn(const QString& column) const;

    // The installed tree, filled once by initTestCase() and shared by the tests after it. A test
    // that changes it has to put it back.
    QTemporaryDir m_prefix;
    // Scratch space outside the installed tree: files taken out of it, the probe's report, and the
    // input and output of the tools.
    QTemporaryDir m_work;
};

// QtTest calls this first and runs no other test when it fails. The --prefix argument replaces the
// configured prefix, so the installation stays in the temporary folder.
void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QVERIFY(m_work.isValid());
    const Run install = run(QStringLiteral(PLATEWISE_CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(PLATEWISE_BUILD_DIR),
                             QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.out + install.err));
}

void InstallTest::installedLayout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("sameAs"); // link target, or the build or source file it must equal

    const QString build = QStringLiteral(PLATEWISE_BUILD_DIR "/bin/");
    const QString source = QStringLiteral(PLATEWISE_SOURCE_DIR "/");
    QTest::newRow("program") << "lib/platewise/platewise" << Kind::Executable << QString();
    QTest::newRow("loading helper beside the program")
        << "lib/platewise/platewise-loader" << Kind::Executable << QString();
    QTest::newRow("database beside the program")
        << "lib/platewise/mcm.mdb" << Kind::File << build + "mcm.mdb";
    QTest::newRow("settings beside the program")
        << "lib/platewise/platewise.ini" << Kind::File << source + "data/platewise.ini";
    QTest::newRow("skin beside the program")
        << "lib/platewise/mxskin24.skn" << Kind::File << source + "data/mxskin24.skn";
    QTest::newRow("pagoda groups beside the program")
        << "lib/platewise/pagoda-groups.csv" << Kind::File << source + "data/pagoda/groups.csv";
    QTest::newRow("program link") << "bin/platewise" << Kind::Link << "../lib/platewise/platewise";
    QTest::newRow("query link") << "bin/platewise-query" << Kind::Link << "../lib/platewise/platewise-query";
    QTest::newRow("mkdb") << "bin/platewise-mkdb" << Kind::Executable << QString();
    QTest::newRow("launcher") << "share/applications/org.example.platewise.desktop" << Kind::File
                              << source + "packaging/desktop/org.example.platewise.desktop";
    QTest::newRow("metadata") << "share/metainfo/org.example.platewise.metainfo.xml" << Kind::File
                              << source + "packaging/desktop/org.example.platewise.metainfo.xml";
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/platewise.svg" << Kind::File
                                   << source + "app/icons/platewise.svg";
    for (int size : platewiseIconSizes()) {
        const QString path = QStringLiteral("share/icons/hicolor/%1x%1/apps/platewise.png").arg(size);
        QTest::newRow(qPrintable(QStringLiteral("%1 px icon").arg(size)))
            << path << Kind::File << source + QStringLiteral("app/icons/platewise-%1.png").arg(size);
    }
    for (const char* page : {"platewise", "platewise-mkdb", "platewise-query"})
        QTest::newRow(qPrintable(QStringLiteral("man page %1").arg(QLatin1String(page))))
            << QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(page)) << Kind::File << QString();
    QTest::newRow("copyright") << "share/doc/platewise/copyright" << Kind::File
                               << source + "packaging/debian/copyright";
}

void InstallTest::installedLayout()
{
    QFETCH(QString, path);
    QFETCH(Kind, kind);
    QFETCH(QString, sameAs);

    // exists() follows a link, so a dangling link counts as not installed.
    const QFileInfo info(installed(path));
    QVERIFY2(info.exists(), qPrintable(path + " is not installed"));
    switch (kind) {
    case Kind::Executable:
        // isFile() is also true for a link to a file, hence the separate isSymLink() test.
        QVERIFY(info.isFile() && !info.isSymLink());
        QVERIFY(info.isExecutable());
        break;
    case Kind::File:
        QVERIFY(info.isFile() && !info.isSymLink());
        QVERIFY(!info.isExecutable());
        if (!sameAs.isEmpty())
            QVERIFY2(readAll(info.filePath()) == readAll(sameAs),
                     qPrintable(path + " differs from " + sameAs));
        break;
    case Kind::Link:
        // Relative, so the tree can move (the package installs it under /usr).
        QVERIFY(info.isSymLink());
        // symLinkTarget() returns an absolute path, which would hide whether the link is relative,
        // so the raw text is compared; the next line uses the resolved path to check the target.
        QCOMPARE(rawLinkTarget(info.filePath()), sameAs);
        QVERIFY(QFileInfo(info.symLinkTarget()).isExecutable());
        break;
    }
}

// Returns the column's non-empty values in row order, as the expected content of the program's
// choosers. A failed query, no output or an unknown column all give an empty list, which the
// caller reports as a failure.
QStringList InstallTest::paiXColumn(const QString& column) const
{
    // The installed query tool reads the installed database with the installed settings.
    const QSettings settings(installed(QStringLiteral("lib/platewise/platewise.ini")), QSettings::IniFormat);
    const Run query =
        run(installed(QStringLiteral("bin/platewise-query")),
            {QStringLiteral("--password"), settings.value(QStringLiteral("database/password")).toString(),
             installed(QStringLiteral("lib/platewise/mcm.mdb")), QStringLiteral("select * from PaiX")});
    if (query.exitCode != 0) {
        qWarning("platewise-query failed: %s", qPrintable(query.err));
        return {};
    }
    QStringList lines = query.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // takeFirst() also removes the line of column names, so the loop sees rows alone. For an
    // unknown column the index is -1; value(-1) gives an empty string and the row is dropped.
    const int index = lines.isEmpty() ? -1 : lines.takeFirst().split(QLatin1Char('\t')).indexOf(column);
    QStringList values;
    for (const QString& line : std::as_const(lines)) {
        const QString value = line.split(QLatin1Char('\t')).value(index);
        if (index >= 0 && !value.isEmpty())
            values.append(value);
    }
    return values;
}

// Opening and skinning are independent: without the database the window is still skinned, and
// without the skin the database still opens.
void InstallTest::programStartsFromItsFolder_data()
{
    QTest::addColumn<QString>("removed");  // a file of the program folder taken away for this run
    QTest::addColumn<QString>("password"); // written into the settings file; empty keeps it
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("skinned");

    QTest::newRow("as installed") << QString() << QString() << true << true;
    QTest::newRow("without the database") << "mcm.mdb" << QString() << false << true;
    QTest::newRow("wrong password in the settings") << QString() << "not-the-password" << false << true;
    QTest::newRow("without the skin") << "mxskin24.skn" << QString() << true << false;
}

void InstallTest::programStartsFromItsFolder()
{
    QFETCH(QString, removed);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    QFETCH(bool, skinned);

    // Read before anything is changed, because platewise-query needs the database and the right
    // password, which some rows take away.
    const QStringList categories = paiXColumn(QStringLiteral("ZhongL"));
    const QStringList nutrients = paiXColumn(QStringLiteral("YinY"));
    QVERIFY2(!categories.isEmpty() && !nutrients.isEmpty(), "the installed database has no categories");

    const QString folder = installed(QStringLiteral("lib/platewise"));
    const QString settingsPath = folder + QStringLiteral("/platewise.ini");
    // Kept as raw bytes: QSettings rewrites the file in its own layout, so setting the old
    // password again would not bring back the same file.
    const QByteArray settings = readAll(settingsPath);
    if (!removed.isEmpty())
        QVERIFY(QFile::rename(folder + "/" + removed, m_work.filePath(removed)));
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // before the program starts.
    if (!password.isEmpty())
        QSettings(settingsPath, QSettings::IniFormat).setValue(QStringLiteral("database/password"), password);
    // Runs on every way out from here, also when a QVERIFY fails, so the next row finds the folder
    // as installed.
    auto restore = qScopeGuard([&] {
        if (!removed.isEmpty())
            QFile::rename(m_work.filePath(removed), folder + "/" + removed);
        QFile file(settingsPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(settings);
    });

    const QString reportPath = m_work.filePath(QStringLiteral("report.json"));
    // A report left by the row before could pass for this one. With it gone, a program that writes
    // none yields an empty object, which is refused below.
    QFile::remove(reportPath);
    QProcessEnvironment environment = cleanEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The probe also ends the run by closing the window; without it the program would wait for a
    // user until run() kills it.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PLATEWISE_PROBE));
    environment.insert(QStringLiteral("PLATEWISE_PROBE_REPORT"), reportPath);
    // Started through the link in bin/, from an unrelated working folder.
    const Run program = run(installed(QStringLiteral("bin/platewise")), {}, environment, QDir::tempPath());
    QVERIFY2(program.exitCode == 0, qPrintable(program.err));

    const QJsonObject report = QJsonDocument::fromJson(readAll(reportPath)).object();
    QVERIFY2(!report.isEmpty() && !report.contains(QStringLiteral("error")), qPrintable(readAll(reportPath)));
    // The program was started through bin/ but must report the folder of the real file, since that
    // is where it finds its database, settings and skin.
    QCOMPARE(report.value(QStringLiteral("programFolder")).toString(), QFileInfo(folder).canonicalFilePath());
    QCOMPARE(report.value(QStringLiteral("title")).toString(), QStringLiteral("食物营养查询 Platewise V1.0"));
    QCOMPARE(report.value(QStringLiteral("skinApplied")).toBool(), skinned);

    const QJsonObject choosers = report.value(QStringLiteral("choosers")).toObject();
    const QStringList messages = toStrings(report.value(QStringLiteral("messages")).toArray());
    // 列表框1 and 组合框2 both list the categories, 组合框1 the nutrients. When the open fails, exactly one
    // message is expected and all three stay empty.
    if (opens) {
        QCOMPARE(messages, QStringList());
        QCOMPARE(toStrings(choosers.value(MainControl::列表框1.toString()).toArray()), categories);
        QCOMPARE(toStrings(choosers.value(MainControl::组合框2.toString()).toArray()), categories);
        QCOMPARE(toStrings(choosers.value(MainControl::组合框1.toString()).toArray()), nutrients);
    } else {
        QCOMPARE(messages, QStringList{QStringLiteral("数据库打开失败")});
        for (ControlName name : {MainControl::列表框1, MainControl::组合框1, MainControl::组合框2})
            QCOMPARE(choosers.value(name.toString()).toArray().size(), 0);
    }

    QList<int> iconSizes;
    for (const QJsonValue& size : report.value(QStringLiteral("iconSizes")).toArray())
        iconSizes.append(size.toInt());
    QCOMPARE(iconSizes, platewiseIconSizes());
}

// A round trip through both installed tools: the CSV file's name becomes the table's name, and
// each name:type pair in its first line a column.
void InstallTest::toolsBuildAndReadADatabase()
{
    const QString input = m_work.filePath(QStringLiteral("csv"));
    QVERIFY(QDir().mkpath(input));
    QFile csv(input + QStringLiteral("/水果.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // The quoted note holds a comma that must not split the field, and the second row leaves its
    // number and its note empty.
    csv.write("Name:text,RiNeng:single,Note:memo\n苹果,218,\"红富士, 生\"\n香蕉,,\n");
    csv.close();

    const QString output = m_work.filePath(QStringLiteral("fruit.mdb"));
    const Run mkdb = run(installed(QStringLiteral("bin/platewise-mkdb")),
                         {QStringLiteral("--jet4"), QStringLiteral("--no-check"),
                          QStringLiteral("--password"), QStringLiteral("pw"), input, output});
    QVERIFY2(mkdb.exitCode == 0, qPrintable(mkdb.err));

    // The query tool runs the loading helper beside its real file, reached through the link.
    const Run query = run(installed(QStringLiteral("bin/platewise-query")),
                          {QStringLiteral("--password"), QStringLiteral("pw"), output,
                           QStringLiteral("select * from 水果 order by RiNeng desc")});
    QVERIFY2(query.exitCode == 0, qPrintable(query.err));
    // In descending order 218 comes first and the missing number last; the second row ends in two
    // tabs because both its fields are empty.
    QCOMPARE(query.out, QStringLiteral("Name\tRiNeng\tNote\n苹果\t218\t红富士, 生\n香蕉\t\t\n"));

    const Run wrong = run(
        installed(QStringLiteral("bin/platewise-query")),
        {QStringLiteral("--password"), QStringLiteral("nope"), output, QStringLiteral("select * from 水果")});
    QCOMPARE(wrong.exitCode, 1);
    QCOMPARE(wrong.out, QString());
}

void InstallTest::manPagesListEveryOption_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("platewise-mkdb") << "platewise-mkdb";
    QTest::newRow("platewise-query") << "platewise-query";
}

// The tool's own --help text is the list of options to look for, so an option shown there but
// absent from the man page fails.
void InstallTest::manPagesListEveryOption()
{
    QFETCH(QString, tool);
    const Run help = run(installed("bin/" + tool), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const Run page =
        run(QStringLiteral("gzip"), {QStringLiteral("-dc"), installed("share/man/man1/" + tool + ".1.gz")});
    QCOMPARE(page.exitCode, 0);
    // roff writes a hyphen in an option as "\-".
    const QString manText = QString(page.out).replace(QStringLiteral("\\-"), QStringLiteral("-"));

    // The look-behind refuses dashes that follow a word character or another dash, so a--b is no
    // option, while --no-check is taken whole.
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    QStringList options;
    for (const QRegularExpressionMatch& match : option.globalMatch(help.out))
        options.append(match.captured());
    options.removeDuplicates();
    // Guards against passing with nothing compared, should the pattern stop matching the help
    // text.
    QVERIFY2(options.size() > 1, qPrintable(help.out));
    // The look-ahead keeps a longer name from counting for a shorter one: --jet4 in the page would
    // not satisfy --jet.
    for (const QString& name : std::as_const(options))
        QVERIFY2(manText.contains(
                     QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("(?![a-z0-9-])"))),
                 qPrintable(tool + ".1 does not describe " + name));
}

QTEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
