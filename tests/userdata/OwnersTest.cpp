// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/userdata/UserDataFixture.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

template <typename Owner>
using Steps = QList<std::function<UserDataError(Owner&)>>;
using OwnFigures = QMap<QString, double>;
using Change = std::function<UserDataError(Owners&)>;
Q_DECLARE_METATYPE(Steps<MealPlate>)
Q_DECLARE_METATYPE(Steps<UserTargets>)
Q_DECLARE_METATYPE(Steps<UserUnits>)
Q_DECLARE_METATYPE(Steps<FoodLists>)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(UserDataError)
Q_DECLARE_METATYPE(std::function<UserDataError(MealPlate&)>)
Q_DECLARE_METATYPE(Plate)
Q_DECLARE_METATYPE(DailyReference)
Q_DECLARE_METATYPE(std::optional<DailyReference>)
Q_DECLARE_METATYPE(QList<FoodUnit>)
Q_DECLARE_METATYPE(QList<FoodKey>)
Q_DECLARE_METATYPE(UserDataError::Kind)

/// Each owner of the user's things: what it reads from the database, what it stores of each change (seen
/// by another copy of the program opening the file afterwards), and changed() after each change; two
/// copies of the program on one database; a change the other copy holds up.
class OwnersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aNewDatabaseHoldsNothing();
    void plateChanges_data();
    void plateChanges();
    void plateRefusals_data();
    void plateRefusals();
    void targetChanges_data();
    void targetChanges();
    void theDefaultReferenceIsTheLabelInForce_data();
    void theDefaultReferenceIsTheLabelInForce();
    void aChoiceStoredByAnEarlierVersionIsRead_data();
    void aChoiceStoredByAnEarlierVersionIsRead();
    void unitChanges_data();
    void unitChanges();
    void refusedUnits_data();
    void refusedUnits();
    void listChanges_data();
    void listChanges();
    void twoCopiesOnOneDatabase();
    void limitsAreCountedWhereStored_data();
    void limitsAreCountedWhereStored();
    void aChangeHeldUpIsKept_data();
    void aChangeHeldUpIsKept();
};

namespace {

// What the user keeps, as one line: what the tests compare after a change.
QString summary(const Owners& owners)
{
    QStringList plate;
    for (const PlateItem& row : owners.plate.plate())
        plate.append(rowText(row));
    QStringList units;
    for (const FoodUnits::Entry& entry : owners.units.units().entries())
        units.append(QStringLiteral("%1/%2 %3=%4")
                         .arg(entry.category, entry.name, entry.unit.name)
                         .arg(entry.unit.grams));
    QStringList targets{DailyTargets::referenceKey(owners.targets.reference())};
    const QMap<QString, double>& own = owners.targets.targets().own();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        targets.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    const auto names = [](const QList<FoodKey>& foods) {
        QStringList list;
        for (const FoodKey& key : foods)
            list.append(key.category + QLatin1Char('/') + key.name);
        return list.join(QLatin1String(", "));
    };
    return QStringLiteral("plate: %1; units: %2; targets: %3; starred: %4; recent: %5")
        .arg(plate.join(QLatin1String(", ")), units.join(QLatin1String(", ")), targets.join(QLatin1Char(' ')),
             names(owners.lists.starred()), names(owners.lists.recent()));
}

const QString nothingStored = QStringLiteral("plate: ; units: ; targets: nrv; starred: ; recent: ");

// Runs each step on the owner, which must store it and say so once; then the owner, and a second copy of
// the program opening the file afterwards, show what check reads.
template <typename Owner, typename Check>
void storeAndReopen(Owner& (*owner)(Owners&), const Steps<Owner>& steps, Check check)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Owners owners(path);
        QSignalSpy changed(&owner(owners), &Owner::changed);
        QSignalSpy outside(&owners.database, &UserDatabase::changed);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const UserDataError error = steps[i](owner(owners));
            QVERIFY2(error.ok(), qPrintable(QStringLiteral("step %1: %2").arg(i + 1).arg(error.detail)));
            QCOMPARE(changed.count(), i + 1);
        }
        check(owner(owners));
        if (QTest::currentTestFailed())
            return;
        // Its own changes are not news from another copy.
        owners.database.checkForChanges();
        QCOMPARE(outside.count(), 0);
    }
    Owners again(path);
    check(owner(again));
}

MealPlate& plateOf(Owners& owners)
{
    return owners.plate;
}
UserTargets& targetsOf(Owners& owners)
{
    return owners.targets;
}
UserUnits& unitsOf(Owners& owners)
{
    return owners.units;
}
FoodLists& listsOf(Owners& owners)
{
    return owners.lists;
}

std::function<UserDataError(MealPlate&)> add(const char* category, const char* name)
{
    return [key = food(category, name)](MealPlate& plate) { return plate.add(key); };
}

} // namespace

void OwnersTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void OwnersTest::aNewDatabaseHoldsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folder made/user.db"));
    Owners owners(path);
    QCOMPARE(owners.database.writeFailure(), UserDataError{});
    QVERIFY(!owners.database.setAside());
    QVERIFY(QFile::exists(path));
    QCOMPARE(summary(owners), nothingStored);
    QCOMPARE(owners.targets.reference(), DailyReference::Nrv);

    RawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 3);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA application_id")).toInt(), 0x504c5457);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void OwnersTest::plateChanges_data()
{
    QTest::addColumn<Steps<MealPlate>>("steps");
    QTest::addColumn<Plate>("expected");

    const auto setAmount = [](int row, double amount) {
        return [=](MealPlate& plate) { return plate.setAmount(row, amount); };
    };
    const auto setUnit = [](int row, const char* name, double grams) {
        return [=](MealPlate& plate) { return plate.setUnit(row, {QString::fromUtf8(name), grams}); };
    };

    QTest::newRow("a food added is 100 g edible, last")
        << Steps<MealPlate>{add("谷物类", "米饭"), add("蛋类", "鸡蛋")}
        << Plate{item("谷物类", "米饭", 100), item("蛋类", "鸡蛋", 100)};
    QTest::newRow("the same food twice is two rows")
        << Steps<MealPlate>{add("谷物类", "米饭"), add("谷物类", "米饭")}
        << Plate{item("谷物类", "米饭", 100), item("谷物类", "米饭", 100)};
    QTest::newRow("an amount typed") << Steps<MealPlate>{add("谷物类", "米饭"), setAmount(0, 150)}
                                     << Plate{item("谷物类", "米饭", 150)};
    QTest::newRow("an amount of nothing")
        << Steps<MealPlate>{add("谷物类", "米饭"), setAmount(0, 0)} << Plate{item("谷物类", "米饭", 0)};
    QTest::newRow("a fraction of a gram") << Steps<MealPlate>{add("谷物类", "米饭"), setAmount(0, 0.125)}
                                          << Plate{item("谷物类", "米饭", 0.125)};
    QTest::newRow("a unit keeps the row's weight")
        << Steps<MealPlate>{add("蛋类", "鸡蛋"), setUnit(0, "个", 50)}
        << Plate{item("蛋类", "鸡蛋", 2, "个", 50)};
    QTest::newRow("units counted, then grams again")
        << Steps<MealPlate>{add("蛋类", "鸡蛋"), setUnit(0, "个", 50), setAmount(0, 3), setUnit(0, "", 0)}
        << Plate{item("蛋类", "鸡蛋", 150)};
    QTest::newRow("as bought") << Steps<MealPlate>{add("蛋类", "鸡蛋"),
                                                   [](MealPlate& plate) {
                                                       return plate.setBasis(0, AmountBasis::AsBought);
                                                   }}
                               << Plate{item("蛋类", "鸡蛋", 100, "", 1, AmountBasis::AsBought)};
    QTest::newRow("the middle row removed")
        << Steps<MealPlate>{add("谷物类", "米饭"), add("蛋类", "鸡蛋"), add("水果类", "苹果"),
                            [](MealPlate& plate) { return plate.remove(1); }}
        << Plate{item("谷物类", "米饭", 100), item("水果类", "苹果", 100)};
    QTest::newRow("the first row moved last")
        << Steps<MealPlate>{add("谷物类", "米饭"), setAmount(0, 1),
                            add("蛋类", "鸡蛋"),   setAmount(1, 2),
                            add("水果类", "苹果"), [](MealPlate& plate) { return plate.move(0, 2); }}
        << Plate{item("蛋类", "鸡蛋", 2), item("水果类", "苹果", 100), item("谷物类", "米饭", 1)};
    QTest::newRow("the last row moved first")
        << Steps<MealPlate>{add("谷物类", "米饭"), add("蛋类", "鸡蛋"), add("水果类", "苹果"),
                            [](MealPlate& plate) { return plate.move(2, 0); }}
        << Plate{item("水果类", "苹果", 100), item("谷物类", "米饭", 100), item("蛋类", "鸡蛋", 100)};
    QTest::newRow("a row added after a move goes last")
        << Steps<MealPlate>{add("谷物类", "米饭"), add("蛋类", "鸡蛋"),
                            [](MealPlate& plate) { return plate.move(1, 0); }, add("水果类", "苹果")}
        << Plate{item("蛋类", "鸡蛋", 100), item("谷物类", "米饭", 100), item("水果类", "苹果", 100)};
    QTest::newRow("a plate opened in its place")
        << Steps<MealPlate>{add("谷物类", "米饭"),
                            [](MealPlate& plate) {
                                return plate.replace(
                                    {item("蛋类", "鸡蛋", 2, "个", 50, AmountBasis::AsBought),
                                     item("乳类", "牛奶", 250)});
                            }}
        << Plate{item("蛋类", "鸡蛋", 2, "个", 50, AmountBasis::AsBought), item("乳类", "牛奶", 250)};
    QTest::newRow("an empty plate opened")
        << Steps<MealPlate>{add("谷物类", "米饭"), [](MealPlate& plate) { return plate.replace({}); }}
        << Plate{};
}

void OwnersTest::plateChanges()
{
    QFETCH(Steps<MealPlate>, steps);
    QFETCH(Plate, expected);
    storeAndReopen(&plateOf, steps, [&](const MealPlate& plate) {
        QCOMPARE(plate.plate(), expected);
        QCOMPARE(plate.values().size(), expected.size());
    });
}

void OwnersTest::plateRefusals_data()
{
    QTest::addColumn<std::function<UserDataError(MealPlate&)>>("change");
    QTest::addColumn<UserDataError::Kind>("kind");
    using Kind = UserDataError::Kind;
    using PlateChange = std::function<UserDataError(MealPlate&)>;

    QTest::newRow("a negative amount")
        << PlateChange([](MealPlate& p) { return p.setAmount(0, -1); }) << Kind::Refused;
    QTest::newRow("an amount that is not a number")
        << PlateChange([](MealPlate& p) { return p.setAmount(0, std::nan("")); }) << Kind::Refused;
    QTest::newRow("more than 1,000,000 g")
        << PlateChange([](MealPlate& p) { return p.setAmount(0, 1000000.5); }) << Kind::Refused;
    QTest::newRow("a row that is not there")
        << PlateChange([](MealPlate& p) { return p.setAmount(1, 5); }) << Kind::Refused;
    QTest::newRow("a row before the first")
        << PlateChange([](MealPlate& p) { return p.remove(-1); }) << Kind::Refused;
    QTest::newRow("a unit weighing nothing") << PlateChange([](MealPlate& p) {
        return p.setUnit(0, {QStringLiteral("个"), 0});
    }) << Kind::Refused;
    QTest::newRow("a move to where it is")
        << PlateChange([](MealPlate& p) { return p.move(0, 0); }) << Kind::Refused;
    QTest::newRow("a move past the last row")
        << PlateChange([](MealPlate& p) { return p.move(0, 1); }) << Kind::Refused;
    QTest::newRow("a plate of 10,001 foods opened")
        << PlateChange([](MealPlate& p) { return p.replace(Plate(10001, item("谷物类", "米饭", 1))); })
        << Kind::TooManyFoods;
}

void OwnersTest::plateRefusals()
{
    QFETCH(std::function<UserDataError(MealPlate&)>, change);
    QFETCH(UserDataError::Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    const Plate stored{item("谷物类", "米饭", 100)};
    {
        Owners owners(path);
        QVERIFY(owners.plate.add(food("谷物类", "米饭")).ok());
        QSignalSpy changed(&owners.plate, &MealPlate::changed);
        QCOMPARE(change(owners.plate).kind, kind);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(owners.plate.plate(), stored);
    }
    Owners again(path);
    QCOMPARE(again.plate.plate(), stored);
}

void OwnersTest::targetChanges_data()
{
    QTest::addColumn<Steps<UserTargets>>("steps");
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<OwnFigures>("own");

    const auto setOwn = [](const char* column, double value) {
        return [=](UserTargets& targets) { return targets.setOwn(QLatin1String(column), value); };
    };
    const auto choose = [](DailyReference reference) {
        return [=](UserTargets& targets) { return targets.setReference(reference); };
    };

    QTest::newRow("another reference chosen") << Steps<UserTargets>{choose(DailyReference::AdultWoman18To29)}
                                              << DailyReference::AdultWoman18To29 << OwnFigures{};
    QTest::newRow("own targets") << Steps<UserTargets>{choose(DailyReference::Own), setOwn("DanBZ", 80),
                                                       setOwn("RiNeng", 8368)}
                                 << DailyReference::Own
                                 << OwnFigures{{QStringLiteral("DanBZ"), 80},
                                               {QStringLiteral("RiNeng"), 8368}};
    QTest::newRow("an own target changed")
        << Steps<UserTargets>{setOwn("DanBZ", 80), setOwn("DanBZ", 72.5)} << DailyReference::Nrv
        << OwnFigures{{QStringLiteral("DanBZ"), 72.5}};
    QTest::newRow("a target of nothing goes back to the NRV's")
        << Steps<UserTargets>{setOwn("DanBZ", 80), setOwn("Tie", 18), setOwn("DanBZ", 0)}
        << DailyReference::Nrv << OwnFigures{{QStringLiteral("Tie"), 18}};
    QTest::newRow("fibre as the ranking spells it")
        << Steps<UserTargets>{setOwn("WeiSS", 30)} << DailyReference::Nrv
        << OwnFigures{{QStringLiteral("QiangWS"), 30}};
    QTest::newRow("the NRV chosen again")
        << Steps<UserTargets>{choose(DailyReference::AdultMan18To29), choose(DailyReference::Nrv)}
        << DailyReference::Nrv << OwnFigures{};
}

void OwnersTest::targetChanges()
{
    QFETCH(Steps<UserTargets>, steps);
    QFETCH(DailyReference, reference);
    QFETCH(OwnFigures, own);
    storeAndReopen(&targetsOf, steps, [&](const UserTargets& targets) {
        QCOMPARE(targets.reference(), reference);
        QCOMPARE(targets.targets().own(), own);
    });
    // A column no reference covers is refused.
    QTemporaryDir dir;
    Owners owners(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(owners.targets.setOwn(QStringLiteral("NoSuchColumn"), 5).kind, UserDataError::Kind::Refused);
    QCOMPARE(owners.targets.targets().own(), OwnFigures{});
}

void OwnersTest::theDefaultReferenceIsTheLabelInForce_data()
{
    QTest::addColumn<std::optional<DailyReference>>("chosen"); // on 2027-01-04, if any
    QTest::addColumn<QDate>("today");
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<double>("ownZinc"); // an own target not set: the label NRV in force

    const std::optional<DailyReference> none;
    QTest::newRow("nothing chosen, the day before the change: GB 28050-2011")
        << none << QDate(2027, 3, 15) << DailyReference::Nrv << 15.0;
    QTest::newRow("nothing chosen, on the day: GB 28050-2025")
        << none << QDate(2027, 3, 16) << DailyReference::Nrv2025 << 11.0;
    QTest::newRow("nothing chosen, years later")
        << none << QDate(2031, 1, 1) << DailyReference::Nrv2025 << 11.0;
    QTest::newRow("2011 chosen before the change stays after it")
        << std::optional(DailyReference::Nrv) << QDate(2027, 4, 1) << DailyReference::Nrv << 11.0;
    QTest::newRow("2025 chosen early stays before the change")
        << std::optional(DailyReference::Nrv2025) << QDate(2027, 2, 1) << DailyReference::Nrv2025 << 15.0;
    QTest::newRow("the man's DRIs chosen stay")
        << std::optional(DailyReference::AdultMan18To29) << QDate(2028, 1, 1)
        << DailyReference::AdultMan18To29 << 11.0;
}

void OwnersTest::theDefaultReferenceIsTheLabelInForce()
{
    QFETCH(std::optional<DailyReference>, chosen);
    QFETCH(QDate, today);
    QFETCH(DailyReference, reference);
    QFETCH(double, ownZinc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    if (chosen) {
        Owners before(path, QDate(2027, 1, 4));
        QVERIFY(before.targets.setReference(*chosen).ok());
    }
    Owners owners(path, today);
    QCOMPARE(owners.targets.reference(), reference);
    QCOMPARE(owners.targets.targets().amount(DailyReference::Own, QStringLiteral("Xing")),
             std::optional(ownZinc));
}

void OwnersTest::aChoiceStoredByAnEarlierVersionIsRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<double>("zinc");

    // Earlier versions had one group of 18 to 49 for each sex; 2013's figures hold for it.
    QTest::newRow("men 18-49: men 18-29, zinc 12.5 mg")
        << "adult-man" << DailyReference::AdultMan18To29 << 12.5;
    QTest::newRow("women 18-49: women 18-29, zinc 7.5 mg")
        << "adult-woman" << DailyReference::AdultWoman18To29 << 7.5;
    QTest::newRow("women 30-49 as this version stores it")
        << "adult-woman-30-49" << DailyReference::AdultWoman30To49 << 7.5;
    QTest::newRow("a key no version wrote: the label in force, zinc 15 mg")
        << "child" << DailyReference::Nrv << 15.0;
}

void OwnersTest::aChoiceStoredByAnEarlierVersionIsRead()
{
    QFETCH(QString, stored);
    QFETCH(DailyReference, reference);
    QFETCH(double, zinc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Owners created(path);
    }
    const QString storedReference = QStringLiteral("SELECT value FROM setting WHERE key = 'reference'");
    {
        RawConnection earlier(path);
        QVERIFY2(
            earlier.exec({QStringLiteral("INSERT OR REPLACE INTO setting (key, value) VALUES ('reference', "
                                         "'%1')")
                              .arg(stored)
                              .toUtf8()
                              .constData()}),
            qPrintable(earlier.lastError()));
    }
    {
        Owners owners(path);
        QCOMPARE(owners.targets.reference(), reference);
        QCOMPARE(owners.targets.targets().amount(owners.targets.reference(), QStringLiteral("Xing")),
                 std::optional(zinc));
    }
    // Reading it changes nothing stored: the choice is there as it was until the user makes another.
    {
        RawConnection after(path);
        QCOMPARE(after.value(storedReference).toString(), stored);
    }
    {
        Owners owners(path);
        QVERIFY(owners.targets.setReference(DailyReference::AdultMan30To49).ok());
    }
    RawConnection chosen(path);
    QCOMPARE(chosen.value(storedReference).toString(), QStringLiteral("adult-man-30-49"));
}

void OwnersTest::unitChanges_data()
{
    QTest::addColumn<Steps<UserUnits>>("steps");
    QTest::addColumn<QList<FoodUnit>>("eggUnits");
    QTest::addColumn<QList<FoodUnit>>("appleUnits");

    const auto remember = [](const char* name, const char* unit, double grams) {
        return [=](UserUnits& units) {
            const QString food = QString::fromUtf8(name);
            return units.remember(food == QStringLiteral("苹果") ? QStringLiteral("水果类")
                                                                 : QStringLiteral("蛋类"),
                                  food, {QString::fromUtf8(unit), grams});
        };
    };
    const FoodUnit one{QStringLiteral("个"), 50};
    const FoodUnit box{QStringLiteral("盒"), 600};

    QTest::newRow("a unit remembered")
        << Steps<UserUnits>{remember("鸡蛋", "个", 50)} << QList<FoodUnit>{one} << QList<FoodUnit>{};
    QTest::newRow("units in the order given")
        << Steps<UserUnits>{remember("鸡蛋", "个", 50), remember("鸡蛋", "盒", 600)}
        << QList<FoodUnit>{one, box} << QList<FoodUnit>{};
    QTest::newRow("a unit given again keeps its place")
        << Steps<UserUnits>{remember("鸡蛋", "个", 50), remember("鸡蛋", "盒", 600),
                            remember("鸡蛋", "个", 55)}
        << QList<FoodUnit>{{QStringLiteral("个"), 55}, box} << QList<FoodUnit>{};
    QTest::newRow("each food its own units")
        << Steps<UserUnits>{remember("鸡蛋", "个", 50), remember("苹果", "个", 200),
                            remember("鸡蛋", "盒", 600)}
        << QList<FoodUnit>{one, box} << QList<FoodUnit>{{QStringLiteral("个"), 200}};
}

void OwnersTest::unitChanges()
{
    QFETCH(Steps<UserUnits>, steps);
    QFETCH(QList<FoodUnit>, eggUnits);
    QFETCH(QList<FoodUnit>, appleUnits);
    storeAndReopen(&unitsOf, steps, [&](const UserUnits& units) {
        QCOMPARE(units.unitsOf(QStringLiteral("蛋类"), QStringLiteral("鸡蛋")), eggUnits);
        QCOMPARE(units.unitsOf(QStringLiteral("水果类"), QStringLiteral("苹果")), appleUnits);
    });
}

void OwnersTest::refusedUnits_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("grams");
    QTest::newRow("a unit without a name") << QString() << 50.0;
    QTest::newRow("a unit weighing nothing") << QStringLiteral("个") << 0.0;
    QTest::newRow("a unit weighing less than nothing") << QStringLiteral("个") << -5.0;
    QTest::newRow("a weight that is not a number") << QStringLiteral("个") << double(std::nan(""));
}

void OwnersTest::refusedUnits()
{
    QFETCH(QString, unit);
    QFETCH(double, grams);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Owners owners(path);
        QSignalSpy changed(&owners.units, &UserUnits::changed);
        QCOMPARE(owners.units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {unit, grams}).kind,
                 UserDataError::Kind::Refused);
        QCOMPARE(changed.count(), 0);
    }
    Owners again(path);
    QCOMPARE(again.units.units().entries().size(), 0);
}

void OwnersTest::listChanges_data()
{
    QTest::addColumn<Steps<FoodLists>>("steps");
    QTest::addColumn<QList<FoodKey>>("recent");
    QTest::addColumn<QList<FoodKey>>("starred");

    const auto shown = [](const FoodKey& key) {
        return [=](FoodLists& lists) { return lists.noteShown(key); };
    };
    const auto star = [](const FoodKey& key) {
        return [=](FoodLists& lists) { return lists.toggleStar(key); };
    };
    const FoodKey rice = food("谷物类", "米饭");
    const FoodKey egg = food("蛋类", "鸡蛋");
    const FoodKey apple = food("水果类", "苹果");

    QTest::newRow("the food shown last first") << Steps<FoodLists>{shown(rice), shown(egg), shown(apple)}
                                               << QList<FoodKey>{apple, egg, rice} << QList<FoodKey>{};
    QTest::newRow("a food shown again moves first") << Steps<FoodLists>{shown(rice), shown(egg), shown(rice)}
                                                    << QList<FoodKey>{rice, egg} << QList<FoodKey>{};
    QTest::newRow("a food of the same name in another category is another food")
        << Steps<FoodLists>{shown(rice), shown(food("粥类", "米饭"))}
        << QList<FoodKey>{food("粥类", "米饭"), rice} << QList<FoodKey>{};
    QTest::newRow("a recent food taken off")
        << Steps<FoodLists>{shown(rice), shown(egg),
                            [=](FoodLists& lists) { return lists.removeRecent(rice); }}
        << QList<FoodKey>{egg} << QList<FoodKey>{};
    QTest::newRow("stars in the order given")
        << Steps<FoodLists>{star(egg), star(rice)} << QList<FoodKey>{} << QList<FoodKey>{egg, rice};
    QTest::newRow("a food starred twice loses its star")
        << Steps<FoodLists>{star(egg), star(rice), star(egg)} << QList<FoodKey>{} << QList<FoodKey>{rice};
    QTest::newRow("a food starred again goes last")
        << Steps<FoodLists>{star(egg), star(rice), star(egg), star(egg)} << QList<FoodKey>{}
        << QList<FoodKey>{rice, egg};
    QTest::newRow("a star taken away")
        << Steps<FoodLists>{star(egg), star(rice), [=](FoodLists& lists) { return lists.removeStar(egg); }}
        << QList<FoodKey>{} << QList<FoodKey>{rice};
    QTest::newRow("shown and starred are two lists")
        << Steps<FoodLists>{shown(rice), star(egg), shown(apple), star(rice)} << QList<FoodKey>{apple, rice}
        << QList<FoodKey>{egg, rice};

    // 51 foods shown, one after the other: the first goes.
    Steps<FoodLists> many;
    QList<FoodKey> lastFifty;
    for (int i = 1; i <= 51; ++i) {
        const FoodKey key{QStringLiteral("蔬菜类"), QStringLiteral("菜 %1").arg(i)};
        many.append(shown(key));
        if (i > 1)
            lastFifty.prepend(key);
    }
    QTest::newRow("fifty foods kept, the oldest goes") << many << lastFifty << QList<FoodKey>{};
}

void OwnersTest::listChanges()
{
    QFETCH(Steps<FoodLists>, steps);
    QFETCH(QList<FoodKey>, recent);
    QFETCH(QList<FoodKey>, starred);
    storeAndReopen(&listsOf, steps, [&](const FoodLists& lists) {
        QCOMPARE(lists.recent(), recent);
        QCOMPARE(lists.starred(), starred);
    });
}

void OwnersTest::twoCopiesOnOneDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Owners first(path);
    Owners second(path);
    QSignalSpy firstSaw(&first.database, &UserDatabase::changed);
    QSignalSpy secondSaw(&second.database, &UserDatabase::changed);
    QSignalSpy secondPlate(&second.plate, &MealPlate::changed);

    // Interleaved, each on what it showed last.
    QVERIFY(first.plate.add(food("谷物类", "米饭")).ok());
    QVERIFY(second.plate.add(food("蛋类", "鸡蛋")).ok());
    QVERIFY(first.lists.toggleStar(food("水果类", "苹果")).ok());
    QVERIFY(second.lists.toggleStar(food("乳类", "牛奶")).ok());
    QVERIFY(first.plate.setAmount(0, 150).ok());
    QVERIFY(second.units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("个"), 50})
                .ok());
    QVERIFY(first.targets.setOwn(QStringLiteral("DanBZ"), 80).ok());
    QVERIFY(second.lists.noteShown(food("蛋类", "鸡蛋")).ok());
    QVERIFY(first.lists.noteShown(food("谷物类", "米饭")).ok());
    // Both star the same food, each not knowing of the other's: the second takes the first's star away.
    QVERIFY(first.lists.toggleStar(food("豆类", "豆腐")).ok());
    QVERIFY(second.lists.toggleStar(food("豆类", "豆腐")).ok());
    // Its row 1 is 鸡蛋; its 米饭 is still 100 g until it looks, and stays 150 g.
    QVERIFY(second.plate.setAmount(1, 20).ok());

    const QString both =
        QStringLiteral("plate: 谷物类/米饭 150 g (1 g) edible, 蛋类/鸡蛋 20 g (1 g) edible; "
                       "units: 蛋类/鸡蛋 个=50; targets: nrv DanBZ=80; starred: 水果类/苹果, "
                       "乳类/牛奶; recent: 谷物类/米饭, 蛋类/鸡蛋");
    first.database.checkForChanges();
    second.database.checkForChanges();
    QCOMPARE(summary(first), both);
    QCOMPARE(summary(second), both);
    QCOMPARE(firstSaw.count(), 1);
    QCOMPARE(secondSaw.count(), 1);
    QVERIFY(secondPlate.count() >= 1);
    // Nothing new since.
    first.database.checkForChanges();
    QCOMPARE(firstSaw.count(), 1);

    Owners third(path);
    QCOMPARE(summary(third), both);
}

void OwnersTest::aChangeHeldUpIsKept_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("storedOnQuitting");
    QTest::addColumn<QString>("expected");

    const Change add = [](Owners& o) { return o.plate.add(food("谷物类", "米饭")); };
    const Change star = [](Owners& o) { return o.lists.toggleStar(food("水果类", "苹果")); };
    const Change unit = [](Owners& o) {
        return o.units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("个"), 50});
    };
    const Change target = [](Owners& o) { return o.targets.setOwn(QStringLiteral("DanBZ"), 80); };
    const Change reference = [](Owners& o) { return o.targets.setReference(DailyReference::Own); };
    const Change twoFoods = [](Owners& o) {
        const UserDataError first = o.plate.add(food("谷物类", "米饭"));
        if (first.kind != UserDataError::Kind::Busy)
            return first;
        return o.plate.add(food("蛋类", "鸡蛋"));
    };
    const QString rice = QStringLiteral("plate: 谷物类/米饭 100 g (1 g) edible; units: ; targets: nrv; "
                                        "starred: ; recent: ");
    const QString apple = QStringLiteral("plate: ; units: ; targets: nrv; starred: 水果类/苹果; recent: ");
    const QString egg = QStringLiteral("plate: ; units: 蛋类/鸡蛋 个=50; targets: nrv; starred: ; recent: ");

    for (const bool quitting : {false, true}) {
        const char* when = quitting ? "stored on quitting" : "stored when the database is free";
        QTest::addRow("a food added, %s", when) << add << quitting << rice;
        QTest::addRow("a food starred, %s", when) << star << quitting << apple;
        QTest::addRow("a unit remembered, %s", when) << unit << quitting << egg;
        QTest::addRow("an own target, %s", when)
            << target << quitting
            << QStringLiteral("plate: ; units: ; targets: nrv DanBZ=80; starred: ; recent: ");
        QTest::addRow("two foods added, %s in their order", when)
            << twoFoods << quitting
            << QStringLiteral("plate: 谷物类/米饭 100 g (1 g) edible, 蛋类/鸡蛋 100 g (1 g) edible; units: ; "
                              "targets: nrv; starred: ; recent: ");
    }
    QTest::newRow("the reference chosen, stored when the database is free")
        << reference << false << QStringLiteral("plate: ; units: ; targets: own; starred: ; recent: ");
}

void OwnersTest::limitsAreCountedWhereStored_data()
{
    QTest::addColumn<Change>("fill");   // made by another copy of the program
    QTest::addColumn<Change>("change"); // then by this one, which has not seen it yet
    QTest::addColumn<UserDataError>("error");
    using Kind = UserDataError::Kind;

    QTest::newRow("a food on a plate of 10,000")
        << Change([](Owners& other) { return other.plate.replace(Plate(10000, item("谷物类", "米饭", 1))); })
        << Change([](Owners& owners) { return owners.plate.add(food("肉类", "鸡肉")); })
        << UserDataError{Kind::TooManyFoods, 0, QStringLiteral("10000")};
    QTest::newRow("a unit beside 10,000") << Change([](Owners& other) {
        return other.database.write([](QSqlQuery& query) {
            for (int i = 0; i < 10000; ++i) {
                if (!UserUnits::storeUnit(query, QStringLiteral("蔬菜类"), QString::number(i),
                                          {QStringLiteral("棵"), 300}))
                    return false;
            }
            return true;
        });
    }) << Change([](Owners& owners) {
        return owners.units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"),
                                     {QStringLiteral("个"), 50});
    }) << UserDataError{Kind::TooManyUnits, 0, QStringLiteral("10000")};
    QTest::newRow("a star beside 1,000") << Change([](Owners& other) {
        return other.database.write([](QSqlQuery& query) {
            for (int i = 0; i < 1000; ++i) {
                if (!FoodLists::storeStar(query, {QStringLiteral("蔬菜类"), QString::number(i)}))
                    return false;
            }
            return true;
        });
    }) << Change([](Owners& owners) { return owners.lists.toggleStar(food("蛋类", "鸡蛋")); })
                                         << UserDataError{Kind::TooManyStarred, 0, QStringLiteral("1000")};
}

void OwnersTest::limitsAreCountedWhereStored()
{
    QFETCH(Change, fill);
    QFETCH(Change, change);
    QFETCH(UserDataError, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Owners owners(path);
    const QString before = summary(owners);
    {
        Owners other(path);
        QCOMPARE(fill(other), UserDataError{});
    }
    // No event loop ran: this copy has not seen the other's change.
    QCOMPARE(summary(owners), before);
    QCOMPARE(change(owners), error);
    Owners again(path);
    QVERIFY(!summary(again).contains(QStringLiteral("鸡蛋")));
    QVERIFY(!summary(again).contains(QStringLiteral("鸡肉")));
}

void OwnersTest::aChangeHeldUpIsKept()
{
    QFETCH(Change, change);
    QFETCH(bool, storedOnQuitting);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    auto owners = std::make_unique<Owners>(path);
    {
        // Another program holds the write lock past the wait.
        RawConnection other(path);
        QVERIFY2(other.exec({"BEGIN IMMEDIATE"}), qPrintable(other.lastError()));
        const UserDataError error = change(*owners);
        QCOMPARE(error.kind, UserDataError::Kind::Busy);
        QVERIFY(owners->database.hasPendingChanges());
        QCOMPARE(summary(*owners), nothingStored);
        QVERIFY(other.exec({"ROLLBACK"}));
    }
    if (storedOnQuitting) {
        // No event loop ran since the lock was let go: only quitting can store it.
        owners.reset();
    } else {
        QSignalSpy stored(&owners->database, &UserDatabase::changed);
        QTRY_VERIFY(!owners->database.hasPendingChanges());
        QCOMPARE(stored.count(), 1);
        QCOMPARE(summary(*owners), expected);
    }
    Owners again(path);
    QCOMPARE(summary(again), expected);
}

QTEST_GUILESS_MAIN(OwnersTest)
#include "OwnersTest.moc"
