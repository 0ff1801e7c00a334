// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

/// One way a database falls short of the food table the program reads.
struct FoodTableProblem
{
    enum class Kind
    {
        MissingTable,           ///< table: PaiX, or a table that PaiX.ZhongL lists
        EmptyCategory,          ///< a row of PaiX whose ZhongL is null or empty
        MissingColumn,          ///< a text column the program reads (ZhongL, YinY, Name)
        MissingNutrient,        ///< a nutrient column; a warning only: the program shows the value empty
        NotText,                ///< a column the program reads as text holds something else
        NotNumber,              ///< a nutrient column holds something other than numbers
        DuplicateCategory,      ///< a row of PaiX names a category an earlier row names (firstRow)
        UnknownNutrient,        ///< a row of PaiX offers for the ranking a nutrient the program does not know
        EmptyName,              ///< a food whose Name is null, empty or blank
        NotFinite,              ///< a nutrient or the edible portion is not a finite number
        NegativeAmount,         ///< a nutrient amount below 0
        MoreThanTheFood,        ///< grams of one nutrient per 100 g above gramsLimit
        SumMoreThanTheFood,     ///< water, protein, fat and carbohydrate together above gramsLimit (value)
        PortionOutOfRange,      ///< the edible portion (SheB) outside 0 to 100 %
        MassMoreThanTheFood,    ///< the weighed parts with the minerals and vitamins above massLimit (value)
        EnergyMoreThanItsParts, ///< energy (RiNeng) above what protein, fat and carbohydrate can give
        AboveCeiling,           ///< a mineral or vitamin above its ceiling (NutrientCeilings)
        PartsMoreThanTheWhole,  ///< the parts of a nutrient (the fatty acids of the fat, sugar of the
                                ///< carbohydrate) above it by more than partsSlack (value: their grams)
    };

    Kind kind = Kind::MissingTable;
    QString table;
    /// The column, or every spelling a missing nutrient column may have.
    QStringList columns;
    /// NotText, NotNumber: what the column holds.
    Value::Type found = Value::Type::Null;
    /// The row of the table, counted from 1: EmptyCategory, DuplicateCategory and UnknownNutrient count
    /// the rows of PaiX, the value faults those of the food table.
    qsizetype row = 0;
    /// DuplicateCategory: the row that names the category first.
    qsizetype firstRow = 0;
    /// The value faults: the food's name, when it has one. DuplicateCategory and UnknownNutrient: the
    /// category or the nutrient named.
    QString name;
    /// The value found; for SumMoreThanTheFood and MassMoreThanTheFood, the sum.
    Value value;
    /// EnergyMoreThanItsParts: the most energy the food's parts can give (kJ); AboveCeiling: the ceiling;
    /// PartsMoreThanTheWhole: the whole nutrient's grams.
    double bound = 0;
    /// For a value fault, instead of one row: how many more rows of the table have the same fault in the
    /// same column (only the first few are listed one by one); row is then 0.
    qsizetype moreRows = 0;

    /// False for a warning: the program works, one value just shows empty.
    bool isError() const { return kind != Kind::MissingNutrient; }
    /// A fault of the values of a food (or of rows counted together), not of the tables' layout.
    bool isValueFault() const
    {
        switch (kind) {
        case Kind::EmptyName:
        case Kind::NotFinite:
        case Kind::NegativeAmount:
        case Kind::MoreThanTheFood:
        case Kind::SumMoreThanTheFood:
        case Kind::PortionOutOfRange:
        case Kind::MassMoreThanTheFood:
        case Kind::EnergyMoreThanItsParts:
        case Kind::AboveCeiling:
        case Kind::PartsMoreThanTheWhole:
            return true;
        default:
            return false;
        }
    }
};

/// Checks that a database is a food table the program can use: PaiX with text ZhongL and YinY, each
/// category named once and each ranked nutrient one the program knows; every table PaiX.ZhongL lists
/// present with a text Name (and, when it has one, a text BieM), and its nutrient columns holding
/// numbers; and values a food can have: a name for every food, no negative amount, no more grams of
/// water, protein, fat, carbohydrate or fibre than the food weighs (nor of the first four together),
/// an edible portion from 0 to 100 %, with the minerals and vitamins no more than the food weighs, no
/// more energy than its parts can give, no mineral or vitamin above its ceiling, and no more fatty acids
/// than fat nor more sugar than carbohydrate.
namespace FoodTableCheck {
/// Measured food tables overshoot 100 g per 100 g a little: the bundled source holds an oil with
/// 100.3 g of fat, and foods whose water, protein, fat and carbohydrate add up to 104.9994 g, as the
/// methods of analysis (protein from nitrogen, carbohydrate by difference) each err by a few grams.
inline constexpr double gramsLimit = 105;
/// Water, protein, fat and carbohydrate with the minerals and vitamins, counted in grams: the sample's
/// 小羊腰脊肉 weighs 104.9994 g in its four parts and 105.69 g with its minerals, as the ash the minerals
/// make up is measured apart from the carbohydrate taken by difference; one gram more than gramsLimit.
inline constexpr double massLimit = gramsLimit + 1;
/// How far the parts of a nutrient may add up above it, in grams per 100 g: each is measured on its own,
/// within the slack of gramsLimit. The bundled source holds a milk pudding with 17.909 g of sugar in
/// 13.1104 g of carbohydrate, and a beef rib whose fatty acids add up to 34.3144 g in 32.2514 g of fat.
inline constexpr double partsSlack = gramsLimit - 100;
/// kJ per gram of protein, fat and carbohydrate.
inline constexpr double proteinKj = 17;
inline constexpr double fatKj = 37;
inline constexpr double carbohydrateKj = 17;
/// The most energy a food can hold beyond its protein, fat and carbohydrate: what its grams not yet
/// accounted for (up to gramsLimit, plus the slack again) give at most, at fat's 37 kJ/g. It is
/// alcohol in a wine (the sample's 陈年绍兴酒 holds 202 kJ more than its three parts give), and
/// measured error in the rest (小羊腰脊肉: 25 kJ more with its four parts at 104.9994 g).
double energyAllowance(double weighedGrams);
/// Value faults listed one by one per table, fault and column; the rest are counted.
inline constexpr int listedRows = 3;

/// The problems, in the order of PaiX's rows (each row's own, then its table's: faults, then the values,
/// then missing nutrient columns); empty when the program can use the tables. A column's declared
/// type counts, else the type of its values. The values of a table named in valueProblems (by its name
/// case-folded) are not read: that table's value problems are taken from there instead.
QList<FoodTableProblem> run(const Snapshot& snapshot,
                            const QHash<QString, QList<FoodTableProblem>>& valueProblems = {});
} // namespace FoodTableCheck

/// Checks the values of a food table's rows one at a time, for a table that is never held whole
/// (platewise-mkdb streams its rows to the file).
class FoodRowCheck
{
public:
    /// A check of the rows of the table with these columns.
    FoodRowCheck(const QString& table, const QStringList& columns);
    /// Checks the next row: its values in the order of the columns.
    void check(const QList<Value>& row);
    /// The value problems of the rows checked so far, in row order, the counts of those not listed last.
    QList<FoodTableProblem> problems() const;

private:
    struct Column
    {
        int index = -1;
        QString name;
        bool operator==(const Column&) const = default;
    };
    void report(FoodTableProblem::Kind kind, const Column& column, const Value& value, const QString& food,
                double bound = 0);

    QString m_table;
    qsizetype m_row = 0;
    int m_name = -1;
    QList<Column> m_amounts; ///< every nutrient column: not negative
    QList<Column> m_grams;   ///< the nutrients weighed in grams: at most gramsLimit each
    QList<Column> m_summed;  ///< one spelling of each nutrient that makes up the food's weight
    /// The minerals and vitamins with their ceiling and the factor from their unit to grams.
    struct Bounded
    {
        Column column;
        double ceiling = 0;
        double toGrams = 0;
    };
    QList<Bounded> m_bounded;
    /// A nutrient with the columns of its parts, each with the factor from its unit to grams.
    struct Whole
    {
        Column column;
        QList<std::pair<Column, double>> parts;
    };
    QList<Whole> m_wholes;
    Column m_energy, m_protein, m_fat, m_carbohydrate, m_water;
    Column m_portion;
    /// One fault in one column: where it was first met, and in how many rows.
    struct Fault
    {
        FoodTableProblem first;
        qsizetype rows = 0;
    };
    QList<FoodTableProblem> m_listed;
    QHash<QString, Fault> m_faults; ///< by fault and column
    QStringList m_order;            ///< the keys of m_faults in the order the faults were first met
};
