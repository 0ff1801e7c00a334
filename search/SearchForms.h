// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/NameForms.h"
#include "search/OtherNames.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

class Table;

/// The search forms (variants, pinyin, initials) of the columns a name search compares, made once per
/// column: ahead for the columns known to be searched, else on a column's first search.
class SearchForms
{
public:
    /// Makes the forms of a column now, unless they are made already.
    void prepare(const Table& table, int column);
    /// The forms of a column, made now if they were not; null when the column holds no text. Safe to call
    /// from several threads; the forms live as long as this object.
    const PackedForms* of(const Table& table, int column) const;
    /// Makes the other names of a column (its texts split into names) and their forms now, unless they are
    /// made already.
    void prepareOtherNames(const Table& table, int column);
    /// The other names of a column and their forms, made now if they were not; null when the column holds
    /// no text. Safe to call from several threads; they live as long as this object.
    const PackedOtherNames* otherNamesOf(const Table& table, int column) const;
    /// The number of columns whose forms are made (names and other names).
    qsizetype columnCount() const;
    /// The bytes the forms take.
    qsizetype bytes() const;

private:
    mutable std::mutex m_mutex;
    // Null for a column that holds no text.
    mutable std::map<std::pair<const Table*, int>, std::unique_ptr<const PackedForms>> m_forms;
    mutable std::map<std::pair<const Table*, int>, std::unique_ptr<const PackedOtherNames>> m_otherNames;
};
