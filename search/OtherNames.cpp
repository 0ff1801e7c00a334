// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/OtherNames.h"

QStringList OtherNames::split(QStringView text)
{
    QStringList names;
    qsizetype from = 0;
    const auto isSeparator = [](QChar c) { return c == u',' || c == u'、' || c == u'，'; };
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i]))
            continue;
        const QStringView name = text.sliced(from, i - from).trimmed();
        if (!name.isEmpty())
            names.append(name.toString());
        from = i + 1;
    }
    return names;
}

PackedOtherNames PackedOtherNames::of(const PackedTexts& texts)
{
    PackedOtherNames packed;
    packed.names.reserve(texts.size(), texts.characters());
    packed.firstOfRow.reserve(size_t(texts.size()) + 1);
    for (qsizetype row = 0; row < texts.size(); ++row) {
        packed.firstOfRow.push_back(quint32(packed.names.size()));
        const QStringView text = texts.at(row);
        if (text.isEmpty())
            continue;
        for (const QString& name : OtherNames::split(text)) {
            packed.names.append(name);
            packed.rows.push_back(quint32(row));
        }
    }
    packed.firstOfRow.push_back(quint32(packed.names.size()));
    packed.names.squeeze();
    packed.foldedChanges = TextChanges::of(
        packed.names, [&packed](qsizetype i) { return packed.names.rawText(i).toCaseFolded(); });
    packed.forms = PackedForms::of(packed.names);
    return packed;
}
