// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/StoredFood.h"

#include "food/Nutrients.h"
#include "food/Schema.h"
#include "sql/Database.h"
#include "sql/Statements.h"

namespace {

/// A nutrient's column as the table spells it (water and fibre have two spellings).
QString spelledColumn(const QStringList& columns, const QString& column)
{
    if (columns.contains(column, Qt::CaseInsensitive))
        return column;
    const QString other = Nutrients::otherSpelling(column);
    return !other.isEmpty() && columns.contains(other, Qt::CaseInsensitive) ? other : column;
}

} // namespace

std::optional<FoodValues> StoredFood::values(Database& database, const QString& category, const QString& name)
{
    RecordSet records = database.query(Statements::oneFood(category, name));
    const QStringList columns = records.columnNames();
    records.moveFirst();
    std::optional<FoodValues> found;
    while (!records.isPastEnd()) {
        FoodValues food;
        const Value portion = records.field(Schema::SheB);
        bool isNumber = false;
        const double percent = portion.toText().toDouble(&isNumber);
        if (isNumber)
            food.ediblePercent = percent;
        const auto nutrients = Nutrients::all();
        for (size_t i = 0; i < nutrients.size() && i < food.texts.size(); ++i) {
            const QString column = spelledColumn(columns, QString::fromLatin1(nutrients[i].column));
            food.missingColumns[i] = !columns.contains(column, Qt::CaseInsensitive);
            food.texts[i] = records.field(column).toText();
        }
        found = food;
        records.moveNext();
    }
    return found;
}
