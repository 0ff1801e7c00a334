// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/NameSearch.h"

#include "food/Schema.h"
#include "sql/Database.h"
#include "sql/Statements.h"

#include <optional>

namespace {

/// A column stored as text: null reads as the empty text; std::nullopt for any other type.
std::optional<QString> textField(const RecordSet& records, const QString& column)
{
    const Value value = records.field(column);
    if (value.isNull())
        return QString();
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

} // namespace

QString NameSearch::effectiveText(const QString& text, const SearchSettings& settings)
{
    return settings.pinyin || settings.variants ? text.trimmed() : text;
}

NameSearch::Result NameSearch::run(Database& database, const QString& text, const SearchSettings& settings)
{
    Result result;
    const QString searched = effectiveText(text, settings);
    if (searched.isEmpty()) {
        result.status = Result::Status::EmptyText;
        return result;
    }
    RecordSet categories = database.query(Statements::categories());
    for (categories.moveFirst(); !categories.isPastEnd(); categories.moveNext()) {
        const auto category = textField(categories, Schema::ZhongL);
        if (!category) {
            result.status = Result::Status::NotText;
            result.hits.clear();
            return result;
        }
        RecordSet hits = database.query(
            Statements::extendedNameSearch(*category, searched, settings.pinyin, settings.variants));
        for (hits.moveFirst(); !hits.isPastEnd(); hits.moveNext()) {
            const auto name = textField(hits, Schema::Name);
            if (!name) {
                result.status = Result::Status::NotText;
                result.hits.clear();
                return result;
            }
            result.hits.append({*category, *name});
        }
    }
    return result;
}
