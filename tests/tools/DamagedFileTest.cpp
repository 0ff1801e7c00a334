// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file platewise-mkdb made, damaged afterwards, or written past the bounds of a food: what
// platewise-query --check and platewise-mkdb say of it.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace {

using Damage = std::function<bool(QByteArray&)>;

const QByteArray categories = "ZhongL:text,YinY:text\n豆类,钙\n";
const QByteArray header =
    "Name:text,SheB:single,RiNeng:single,XuiF:single,DanBZ:single,ZhiF:single,TangL:single,Gai:single,"
    "Na:single\n";
// Three beans, all within the bounds; the first one's calcium (176.375 mg) is stored once in the file.
const QByteArray beans = header + "Kidneybean,100,1400.5,10.25,21.5,1.25,60.75,176.375,2.5\n"
                                  "Blackbean,100,1500,11,22,1.5,58,150,3\n"
                                  "Mungbean,100,1450,12,23,1,57,120,4\n";

QString tool(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

struct Run
{
    int exitCode = -1;
    QString standardOutput;
    QStringList errors; ///< the lines of standard error but the warnings
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.contains(QStringLiteral(": warning: ")))
            result.errors.append(line);
    }
    return result;
}

// Writes PaiX and 豆类 into a folder of the directory and makes OUTPUT from it with platewise-mkdb.
Run make(const QTemporaryDir& dir, const QByteArray& foods, const QStringList& options = {})
{
    QDir(dir.path()).mkdir(QStringLiteral("in"));
    const auto write = [&dir](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(QStringLiteral("in/") + name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    if (!write(QStringLiteral("PaiX.csv"), categories) || !write(QStringLiteral("豆类.csv"), foods))
        return {};
    return run(tool("platewise-mkdb"),
               options + QStringList{QStringLiteral("--password"), QStringLiteral("pw"),
                                     dir.filePath(QStringLiteral("in")),
                                     dir.filePath(QStringLiteral("mcm.mdb"))});
}

QByteArray singleBytes(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const quint32 little = qToLittleEndian(bits);
    return QByteArray(reinterpret_cast<const char*>(&little), sizeof little);
}

// Flips one bit of the only place the bytes are found; false when they are not found exactly once.
Damage flipIn(const QByteArray& found, int byte, int bit)
{
    return [found, byte, bit](QByteArray& file) {
        const qsizetype at = file.indexOf(found);
        if (at < 0 || file.indexOf(found, at + 1) >= 0)
            return false;
        file[at + byte] = char(file[at + byte] ^ (1 << bit));
        return true;
    };
}

// The table definition page (Jet4: 4096 bytes, type 2) that counts `rows` rows; its count gets one bit
// flipped.
Damage flipRowCount(quint32 rows)
{
    return [rows](QByteArray& file) {
        constexpr qsizetype page = 4096;
        for (qsizetype at = 0; at + page <= file.size(); at += page) {
            if (file[at] == 2 && file[at + 1] == 1 &&
                qFromLittleEndian<quint32>(file.constData() + at + 16) == rows) {
                file[at + 16] = char(file[at + 16] ^ 1);
                return true;
            }
        }
        return false;
    };
}

const QString digestDiffers =
    QStringLiteral("platewise-query: error: the digest in table ZhaiY does not hold for "
                   "'豆类': the file was changed or damaged since platewise-mkdb made it");

} // namespace

Q_DECLARE_METATYPE(Damage)

class DamagedFileTest : public QObject
{
    Q_OBJECT

private slots:
    void intactFileHasAHoldingDigest();
    void checkNamesTheDamage_data();
    void checkNamesTheDamage();
    void valuesPastTheBounds_data();
    void valuesPastTheBounds();
};

void DamagedFileTest::intactFileHasAHoldingDigest()
{
    QTemporaryDir dir;
    QCOMPARE(make(dir, beans).exitCode, 0);
    const QString file = dir.filePath(QStringLiteral("mcm.mdb"));
    const Run check = run(tool("platewise-query"), {QStringLiteral("--password"), QStringLiteral("pw"),
                                                    QStringLiteral("--check"), file});
    QCOMPARE(check.errors, QStringList());
    QCOMPARE(
        check.standardOutput,
        file + QStringLiteral(": a food table the program can use\n") + file +
            QStringLiteral(": the digest in table ZhaiY holds: every table as platewise-mkdb made it\n"));
    QCOMPARE(check.exitCode, 0);
}

void DamagedFileTest::checkNamesTheDamage_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("a bit of calcium's exponent: 11,558,912 mg")
        << flipIn(singleBytes(176.375f), 3, 3)
        << QStringList{
               QStringLiteral("platewise-query: error: table '豆类', row 1 (Kidneybean), column 'Gai': "
                              "11558912 mg in 100 g of food, more than any food holds (at most 15400 mg)"),
               digestDiffers};
    QTest::newRow("the lowest bit of calcium: a value no bound can tell")
        << flipIn(singleBytes(176.375f), 0, 0) << QStringList{digestDiffers};
    QTest::newRow("a bit of a food's name: Jidneybean")
        << flipIn("Kidneybean", 0, 0) << QStringList{digestDiffers};
    QTest::newRow("a bit of the row count of 豆类")
        << flipRowCount(3)
        << QStringList{QStringLiteral("platewise-query: the database file is damaged: table '豆类': 3 rows "
                                      "read, but its definition says 2")};
}

void DamagedFileTest::checkNamesTheDamage()
{
    QFETCH(Damage, damage);
    QFETCH(QStringList, errors);
    QTemporaryDir dir;
    QCOMPARE(make(dir, beans).exitCode, 0);
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QVERIFY2(damage(bytes), "the place to damage is not in the file once");
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const Run check = run(tool("platewise-query"), {QStringLiteral("--password"), QStringLiteral("pw"),
                                                    QStringLiteral("--check"), path});
    QCOMPARE(check.errors, errors);
    QCOMPARE(check.standardOutput, QString());
    QCOMPARE(check.exitCode, 1);
}

void DamagedFileTest::valuesPastTheBounds_data()
{
    QTest::addColumn<QByteArray>("foods");
    QTest::addColumn<QString>("error"); // without the program's name

    QTest::newRow("calcium above its ceiling")
        << QByteArray(header + "Kidneybean,100,1400.5,10.25,21.5,1.25,60.75,20000,2.5\n")
        << QStringLiteral(
               "error: table '豆类', row 1 (Kidneybean), column 'Gai': 20000 mg in 100 g of food, more "
               "than any food holds (at most 15400 mg)");
    QTest::newRow("more energy than protein, fat and carbohydrate give")
        << QByteArray(header + "Kidneybean,100,3000,10.25,21.5,1.25,60.75,176.375,2.5\n")
        << QStringLiteral(
               "error: table '豆类', row 1 (Kidneybean), column 'RiNeng': 3000 kJ, more than the 2045.8 "
               "kJ its protein, fat and carbohydrate can give (17, 37 and 17 kJ/g) with the rest of its "
               "weight");
    QTest::newRow("the four parts within 105 g, with the sodium above 106 g")
        << QByteArray(header + "Kidneybean,100,400,90,10,2,2.5,176.375,3000\n")
        << QStringLiteral(
               "error: table '豆类', row 1 (Kidneybean): XuiF/ShuiF, DanBZ, ZhiF and TangL with the "
               "minerals and vitamins weigh 107.6764 g in 100 g of food (at most 106 g)");
}

void DamagedFileTest::valuesPastTheBounds()
{
    QFETCH(QByteArray, foods);
    QFETCH(QString, error);
    // mkdb refuses the table and writes nothing.
    QTemporaryDir refused;
    const Run made = make(refused, foods);
    QCOMPARE(made.errors,
             (QStringList{QStringLiteral("platewise-mkdb: ") + error,
                          QStringLiteral("platewise-mkdb: %1 would not be a food table the program can "
                                         "use; nothing written (--no-check writes it anyway)")
                              .arg(refused.filePath(QStringLiteral("mcm.mdb")))}));
    QCOMPARE(made.exitCode, 1);
    QVERIFY(!QFile::exists(refused.filePath(QStringLiteral("mcm.mdb"))));

    // Written anyway, its digest holds, and the check names the value.
    QTemporaryDir dir;
    QCOMPARE(make(dir, foods, {QStringLiteral("--no-check")}).exitCode, 0);
    const Run check =
        run(tool("platewise-query"), {QStringLiteral("--password"), QStringLiteral("pw"),
                                      QStringLiteral("--check"), dir.filePath(QStringLiteral("mcm.mdb"))});
    QCOMPARE(check.errors, QStringList{QStringLiteral("platewise-query: ") + error});
    QCOMPARE(check.exitCode, 1);
}

QTEST_GUILESS_MAIN(DamagedFileTest)
#include "DamagedFileTest.moc"
