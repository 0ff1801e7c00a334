// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/OtherNames.h"

#include <QHash>

// Splits texts into names, and packs the names of a whole column so that each different one is
// stored once. Both functions cut the text with forEachName; of() numbers the names in order of
// first appearance and derives the folded and search forms only from the finished list.
QStringList OtherNames::split(QStringView text)
{
    QStringList names;
    forEachName(text, [&names](QStringView name) { names.append(name.toString()); });
    return names;
}

PackedOtherNames PackedOtherNames::of(const PackedTexts& texts)
{
    PackedOtherNames packed;
    packed.firstOfRow.reserve(size_t(texts.size()) + 1);
    // Keyed by views into the texts, which stay while the names are made.
    QHash<QStringView, quint32> indexOf;
    indexOf.reserve(texts.size());
    for (qsizetype row = 0; row < texts.size(); ++row) {
        // Texts "a,b", "" and "b" give nameOf 0, 1, 1, rows 0, 0, 2 and firstOfRow 0, 2, 2, 3.
        packed.firstOfRow.push_back(quint32(packed.nameOf.size()));
        OtherNames::forEachName(texts.at(row), [&](QStringView name) {
            auto found = indexOf.constFind(name);
            if (found == indexOf.constEnd()) {
                found = indexOf.insert(name, quint32(packed.names.size()));
                packed.names.append(name);
            }
            packed.nameOf.push_back(*found);
            packed.rows.push_back(quint32(row));
        });
    }
    // Closes the last row's range, so that firstOfRow[row + 1] can be read for every row.
    packed.firstOfRow.push_back(quint32(packed.nameOf.size()));
    packed.names.squeeze();
    packed.foldedChanges = TextChanges::of(
        packed.names, [&packed](qsizetype i) { return packed.names.rawText(i).toCaseFolded(); });
    packed.forms = PackedForms::of(packed.names);
    return packed;
}
