// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/LegacyImport.h"

#include "tests/userdata/UserDataFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(PlateFileError::Kind)

/// The old JSON files brought into the user database once: what each held is what the owners show, each
/// file is renamed .imported, a damaged one is kept aside under its own name and named, and nothing is
/// imported twice.
class LegacyImportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theFourFilesAreImported();
    void aSecondRunImportsNothingTwice();
    void aDamagedFileIsKeptAside_data();
    void aDamagedFileIsKeptAside();
    void anEarlierDamagedFileIsNotOverwritten();
    void anImportHeldUpIsStoredLater();
    void noFilesNothingImported();
    void aThousandStarsAtMost();
};

namespace {

const QByteArray plateJson = R"({
    "format": "platewise-plate",
    "version": 1,
    "foods": [
        { "category": "谷物类", "name": "米饭", "amount": 150, "unit": "g", "basis": "edible" },
        { "category": "蛋类", "name": "鸡蛋", "amount": 2, "unit": "个", "unitGrams": 50, "basis": "as-bought" },
        { "category": "乳类", "name": "牛奶", "amount": 250, "basis": "edible" }
    ]
})";

const QByteArray unitsJson = R"({
    "format": "platewise-units",
    "version": 1,
    "units": [
        { "category": "蛋类", "name": "鸡蛋", "unit": "个", "grams": 50 },
        { "category": "蛋类", "name": "鸡蛋", "unit": "盒", "grams": 600 },
        { "category": "水果类", "name": "苹果", "unit": "个", "grams": 200 }
    ]
})";

const QByteArray targetsJson = R"({
    "format": "platewise-targets",
    "version": 1,
    "reference": "own",
    "targets": { "DanBZ": 80, "RiNeng": 8368 }
})";

const QByteArray historyJson = R"({
    "format": "platewise-history",
    "version": 1,
    "recent": [
        { "category": "谷物类", "name": "米饭" },
        { "category": "蛋类", "name": "鸡蛋" },
        { "category": "水果类", "name": "苹果" }
    ],
    "starred": [
        { "category": "乳类", "name": "牛奶" },
        { "category": "豆类", "name": "豆腐" }
    ]
})";

const Plate importedPlate{item("谷物类", "米饭", 150),
                          item("蛋类", "鸡蛋", 2, "个", 50, AmountBasis::AsBought),
                          item("乳类", "牛奶", 250)};

// The old files in folder, as the earlier version kept them.
LegacyFiles legacyFiles(const QTemporaryDir& dir)
{
    return {dir.filePath(QStringLiteral("plate.json")), dir.filePath(QStringLiteral("units.json")),
            dir.filePath(QStringLiteral("targets.json")), dir.filePath(QStringLiteral("history.json"))};
}

bool writeAll(const LegacyFiles& files)
{
    return writeBytes(files.plate, plateJson) && writeBytes(files.units, unitsJson) &&
           writeBytes(files.targets, targetsJson) && writeBytes(files.history, historyJson);
}

// Checks that each of the owners shows what the file of its kind held; a kind left out shows nothing.
void checkImported(const Owners& owners, bool plate, bool units, bool targets, bool history)
{
    QCOMPARE(owners.plate.plate(), plate ? importedPlate : Plate{});
    const QList<FoodUnit> eggUnits{{QStringLiteral("个"), 50}, {QStringLiteral("盒"), 600}};
    const QList<FoodUnit> appleUnits{{QStringLiteral("个"), 200}};
    QCOMPARE(owners.units.unitsOf(QStringLiteral("蛋类"), QStringLiteral("鸡蛋")),
             units ? eggUnits : QList<FoodUnit>());
    QCOMPARE(owners.units.unitsOf(QStringLiteral("水果类"), QStringLiteral("苹果")),
             units ? appleUnits : QList<FoodUnit>());
    QCOMPARE(owners.units.units().entries().size(), qsizetype(units ? 3 : 0));
    QCOMPARE(owners.targets.reference(), targets ? DailyReference::Own : DailyReference::Nrv);
    const QMap<QString, double> own{{QStringLiteral("DanBZ"), 80}, {QStringLiteral("RiNeng"), 8368}};
    QCOMPARE(owners.targets.targets().own(), targets ? own : decltype(own)());
    const QList<FoodKey> recent{food("谷物类", "米饭"), food("蛋类", "鸡蛋"), food("水果类", "苹果")};
    const QList<FoodKey> starred{food("乳类", "牛奶"), food("豆类", "豆腐")};
    QCOMPARE(owners.lists.recent(), history ? recent : QList<FoodKey>());
    QCOMPARE(owners.lists.starred(), history ? starred : QList<FoodKey>());
}

} // namespace

void LegacyImportTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void LegacyImportTest::theFourFilesAreImported()
{
    QTemporaryDir dir;
    const LegacyFiles files = legacyFiles(dir);
    QVERIFY(writeAll(files));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        // As the program starts: the import, then the owners.
        UserDatabase database(path, noonOf());
        const LegacyImportResult result = LegacyImport::run(database, files);
        QCOMPARE(result.failure, UserDataError{});
        QCOMPARE(result.imported, QStringList({files.plate, files.units, files.targets, files.history}));
        QCOMPARE(result.damaged.size(), 0);
        MealPlate plate(database, nullptr);
        QCOMPARE(plate.plate(), importedPlate);
    }
    for (const auto& [file, bytes] :
         {std::pair{files.plate, plateJson}, std::pair{files.units, unitsJson},
          std::pair{files.targets, targetsJson}, std::pair{files.history, historyJson}}) {
        QVERIFY2(!QFile::exists(file), qPrintable(file));
        QCOMPARE(readBytes(file + QStringLiteral(".imported")), bytes);
    }
    Owners again(path);
    checkImported(again, true, true, true, true);
}

void LegacyImportTest::aSecondRunImportsNothingTwice()
{
    QTemporaryDir dir;
    const LegacyFiles files = legacyFiles(dir);
    QVERIFY(writeAll(files));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        UserDatabase database(path, noonOf());
        QCOMPARE(LegacyImport::run(database, files).imported.size(), 4);
    }
    {
        // The next start: the files are gone.
        UserDatabase database(path, noonOf());
        const LegacyImportResult result = LegacyImport::run(database, files);
        QCOMPARE(result.imported, QStringList());
        QCOMPARE(result.damaged.size(), 0);
        QCOMPARE(result.failure, UserDataError{});
    }
    {
        // A start after the renaming failed: the files are there again, and were imported already.
        QVERIFY(writeAll(files));
        UserDatabase database(path, noonOf());
        const LegacyImportResult result = LegacyImport::run(database, files);
        QCOMPARE(result.imported, QStringList());
        QCOMPARE(result.damaged.size(), 0);
    }
    Owners owners(path);
    checkImported(owners, true, true, true, true);
}

void LegacyImportTest::aDamagedFileIsKeptAside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlateFileError::Kind>("kind");
    using Kind = PlateFileError::Kind;

    QTest::newRow("a plate that is not JSON")
        << QStringLiteral("plate.json")
        << QByteArray(R"({"format": "platewise-plate", "version": 1, "foods": [)") << Kind::NotJson;
    QTest::newRow("a plate that is not UTF-8")
        << QStringLiteral("plate.json") << QByteArray("{\"format\": \"\xff\xfe\"}") << Kind::NotUtf8;
    QTest::newRow("a plate of a newer version")
        << QStringLiteral("plate.json")
        << QByteArray(R"({"format": "platewise-plate", "version": 2, "foods": []})") << Kind::NewerVersion;
    QTest::newRow("a plate with a food without a name")
        << QStringLiteral("plate.json")
        << QByteArray(R"({"format": "platewise-plate", "version": 1, "foods": [
               {"category": "谷物类", "amount": 100, "basis": "edible"}]})")
        << Kind::BadField;
    QTest::newRow("units in the plate's format")
        << QStringLiteral("units.json") << plateJson << Kind::NotAPlate;
    QTest::newRow("units cut off") << QStringLiteral("units.json") << unitsJson.left(60) << Kind::NotJson;
    QTest::newRow("targets of a newer version")
        << QStringLiteral("targets.json")
        << QByteArray(R"({"format": "platewise-targets", "version": 3, "reference": "nrv", "targets": {}})")
        << Kind::NewerVersion;
    QTest::newRow("targets with a reference unknown")
        << QStringLiteral("targets.json")
        << QByteArray(R"({"format": "platewise-targets", "version": 1, "reference": "child", "targets": {}})")
        << Kind::BadField;
    QTest::newRow("history that is a list")
        << QStringLiteral("history.json") << QByteArray("[1, 2, 3]") << Kind::NotAPlate;
    QTest::newRow("history of a newer version")
        << QStringLiteral("history.json")
        << QByteArray(R"({"format": "platewise-history", "version": 2, "recent": [], "starred": []})")
        << Kind::NewerVersion;
}

void LegacyImportTest::aDamagedFileIsKeptAside()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(PlateFileError::Kind, kind);
    QTemporaryDir dir;
    const LegacyFiles files = legacyFiles(dir);
    QVERIFY(writeAll(files));
    const QString damaged = dir.filePath(file);
    QVERIFY(writeBytes(damaged, bytes));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        UserDatabase database(path, noonOf());
        const LegacyImportResult result = LegacyImport::run(database, files);
        QCOMPARE(result.failure, UserDataError{});
        QCOMPARE(result.damaged.size(), 1);
        QCOMPARE(result.damaged[0].file, damaged);
        QCOMPARE(result.damaged[0].keptAs, damaged + QStringLiteral(".damaged"));
        QCOMPARE(result.damaged[0].error.kind, kind);
        QCOMPARE(result.imported.size(), 3);
        QVERIFY(!result.imported.contains(damaged));
    }
    QVERIFY(!QFile::exists(damaged));
    QCOMPARE(readBytes(damaged + QStringLiteral(".damaged")), bytes);
    QVERIFY(!QFile::exists(damaged + QStringLiteral(".imported")));
    Owners owners(path);
    checkImported(owners, file != QLatin1String("plate.json"), file != QLatin1String("units.json"),
                  file != QLatin1String("targets.json"), file != QLatin1String("history.json"));

    // The next start finds nothing more to do.
    const LegacyImportResult again = LegacyImport::run(owners.database, files);
    QCOMPARE(again.imported, QStringList());
    QCOMPARE(again.damaged.size(), 0);
    QCOMPARE(readBytes(damaged + QStringLiteral(".damaged")), bytes);
}

void LegacyImportTest::anEarlierDamagedFileIsNotOverwritten()
{
    QTemporaryDir dir;
    const LegacyFiles files = legacyFiles(dir);
    const QByteArray earlier = "an earlier start kept this aside";
    const QByteArray now = "{ not json either";
    QVERIFY(writeBytes(files.plate + QStringLiteral(".damaged"), earlier));
    QVERIFY(writeBytes(files.plate, now));
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf());
    const LegacyImportResult result = LegacyImport::run(database, files);
    QCOMPARE(result.damaged.size(), 1);
    const QString keptAs = result.damaged[0].keptAs;
    QVERIFY2(keptAs.startsWith(files.plate + QStringLiteral(".damaged-")), qPrintable(keptAs));
    QCOMPARE(readBytes(keptAs), now);
    QCOMPARE(readBytes(files.plate + QStringLiteral(".damaged")), earlier);
    QVERIFY(!QFile::exists(files.plate));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("plate.json*")}, QDir::Files).size(), 2);
}

void LegacyImportTest::anImportHeldUpIsStoredLater()
{
    QTemporaryDir dir;
    const LegacyFiles files = legacyFiles(dir);
    QVERIFY(writeAll(files));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Owners owners(path);
        {
            RawConnection other(path);
            QVERIFY(other.exec({"BEGIN IMMEDIATE"}));
            const LegacyImportResult result = LegacyImport::run(owners.database, files);
            QCOMPARE(result.failure.kind, UserDataError::Kind::Busy);
            QCOMPARE(result.imported, QStringList());
            QVERIFY(other.exec({"ROLLBACK"}));
        }
        // The file read is kept with the change, and stored once the other program lets go.
        QTRY_VERIFY(!owners.database.hasPendingChanges());
        QCOMPARE(owners.plate.plate(), importedPlate);
    }
    {
        // The next start imports the rest, and the plate not twice.
        UserDatabase database(path, noonOf());
        const LegacyImportResult result = LegacyImport::run(database, files);
        QCOMPARE(result.failure, UserDataError{});
        QCOMPARE(result.imported, QStringList({files.units, files.targets, files.history}));
    }
    Owners owners(path);
    checkImported(owners, true, true, true, true);
}

void LegacyImportTest::noFilesNothingImported()
{
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf());
    const LegacyImportResult result = LegacyImport::run(database, legacyFiles(dir));
    QCOMPARE(result.imported, QStringList());
    QCOMPARE(result.damaged.size(), 0);
    QCOMPARE(result.failure, UserDataError{});
    QCOMPARE(LegacyImport::run(database, LegacyFiles{}).imported, QStringList());
}

void LegacyImportTest::aThousandStarsAtMost()
{
    QTemporaryDir dir;
    LegacyFiles files;
    files.history = dir.filePath(QStringLiteral("history.json"));
    QByteArray starred;
    for (int i = 1; i <= 1001; ++i)
        starred += QStringLiteral("%1{\"category\": \"蔬菜类\", \"name\": \"菜 %2\"}")
                       .arg(i > 1 ? QStringLiteral(", ") : QString())
                       .arg(i)
                       .toUtf8();
    QVERIFY(writeBytes(files.history,
                       R"({"format": "platewise-history", "version": 1, "recent": [], "starred": [)" +
                           starred + "]}"));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        UserDatabase database(path, noonOf());
        QCOMPARE(LegacyImport::run(database, files).imported, QStringList{files.history});
    }
    Owners owners(path);
    QCOMPARE(owners.lists.starred().size(), 1000);
    QCOMPARE(owners.lists.starred().first(), (FoodKey{QStringLiteral("蔬菜类"), QStringLiteral("菜 1")}));
    QCOMPARE(owners.lists.starred().last(), (FoodKey{QStringLiteral("蔬菜类"), QStringLiteral("菜 1000")}));

    // One more is refused, saying the limit; one starred loses its star, and then another can have one.
    const FoodKey another = food("乳类", "牛奶");
    QCOMPARE(owners.lists.toggleStar(another),
             (UserDataError{UserDataError::Kind::TooManyStarred, 0, QStringLiteral("1000")}));
    QVERIFY(!owners.lists.isStarred(another));
    QCOMPARE(owners.lists.toggleStar({QStringLiteral("蔬菜类"), QStringLiteral("菜 7")}), UserDataError{});
    QCOMPARE(owners.lists.starred().size(), 999);
    QCOMPARE(owners.lists.toggleStar(another), UserDataError{});
    QCOMPARE(owners.lists.starred().size(), 1000);
    QCOMPARE(owners.lists.starred().last(), another);

    Owners again(path);
    QCOMPARE(again.lists.starred().size(), 1000);
    QVERIFY(again.lists.isStarred(another));
    QVERIFY(!again.lists.isStarred({QStringLiteral("蔬菜类"), QStringLiteral("菜 7")}));
}

QTEST_GUILESS_MAIN(LegacyImportTest)
#include "LegacyImportTest.moc"
