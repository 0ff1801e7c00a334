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
/// Calls found(name) for every name of one text, blanks around each dropped, empty ones left out, in
/// their order; each name is a view into the text.
template <class Found>
void forEachName(QStringView text, Found&& found)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u',' && text[i] != u'、' && text[i] != u'，')
            continue;
        const QStringView name = text.sliced(from, i - from).trimmed();
        if (!name.isEmpty())
            found(name);
        from = i + 1;
    }
}
/// The names of one text, blanks around each dropped, empty ones left out, in their order.
QStringList split(QStringView text);
} // namespace OtherNames

/// The other names of every text of a column, with the forms the search compares: a search matches
/// within one name, never across the separator. Each different name is kept, folded and given its forms
/// once, however many foods it names (large tables give thousands of foods the same few names).
struct PackedOtherNames
{
    PackedTexts names;               // each different name as written (blanks around it dropped)
    TextChanges foldedChanges;       // the names that case-folding changes
    PackedForms forms;               // the search forms of each name
    std::vector<quint32> nameOf;     // per occurrence of a name in a text, in text order: its name
    std::vector<quint32> rows;       // per occurrence, the text (row) it is in, ascending
    std::vector<quint32> firstOfRow; // per row, its first occurrence; one more entry, the number of them

    /// Each name case-folded, for LIKE; valid while these names are unchanged.
    OverlaidTexts folded() const { return OverlaidTexts(names, foldedChanges); }
    /// The other names of these texts.
    static PackedOtherNames of(const PackedTexts& texts);
};
