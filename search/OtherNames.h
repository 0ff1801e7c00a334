// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/NameForms.h"
#include "store/OverlaidTexts.h"
#include "store/PackedTexts.h"

#include <QStringList>
#include <QStringView>

#include <vector>

/// The other names of a food (a food table's BieM text): names separated by ',', '、' or '，'.
namespace OtherNames {
/// The names of one text, blanks around each dropped, empty ones left out, in their order.
QStringList split(QStringView text);
} // namespace OtherNames

/// The other names of every text of a column, one entry per name, with the forms the search compares:
/// a search matches within one name, never across the separator.
struct PackedOtherNames
{
    PackedTexts names;               // each name as written (blanks around it dropped)
    TextChanges foldedChanges;       // the names that case-folding changes
    PackedForms forms;               // the search forms of each name
    std::vector<quint32> rows;       // the text (row) each name belongs to, ascending
    std::vector<quint32> firstOfRow; // per row, its first name; one more entry, the number of names

    /// Each name case-folded, for LIKE; valid while these names are unchanged.
    OverlaidTexts folded() const { return OverlaidTexts(names, foldedChanges); }
    /// The names of these texts, in their order.
    static PackedOtherNames of(const PackedTexts& texts);
};
