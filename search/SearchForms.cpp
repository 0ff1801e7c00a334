// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/SearchForms.h"

#include "store/Table.h"

// Makes search forms per table and column on first demand and keeps them for later searches. The
// prepare functions just call the getters and drop the result, so preparing ahead and searching
// fill the same two maps, and one mutex guards both.
void SearchForms::prepare(const Table& table, int column)
{
    of(table, column);
}

const PackedForms* SearchForms::of(const Table& table, int column) const
{
    // Held while the forms are made too: a second thread asking for the same column waits, then
    // finds them instead of making them again.
    const std::lock_guard lock(m_mutex);
    // The key is the table's address, not its content, so texts changed later do not renew the
    // forms.
    const auto key = std::make_pair(&table, column);
    const auto found = m_forms.find(key);
    if (found != m_forms.end())
        return found->second.get();
    PackedTexts scratch;
    const PackedTexts* texts = table.texts(column, scratch);
    // The scratch texts end with this call, so PackedForms::of is told whether the texts lie
    // there.
    auto forms =
        texts ? std::make_unique<const PackedForms>(PackedForms::of(*texts, texts != &scratch)) : nullptr;
    // A null result is stored as well, so a column without text is looked at once.
    return m_forms.emplace(key, std::move(forms)).first->second.get();
}

void SearchForms::prepareOtherNames(const Table& table, int column)
{
    otherNamesOf(table, column);
}

const PackedOtherNames* SearchForms::otherNamesOf(const Table& table, int column) const
{
    const std::lock_guard lock(m_mutex);
    const auto key = std::make_pair(&table, column);
    const auto found = m_otherNames.find(key);
    if (found != m_otherNames.end())
        return found->second.get();
    PackedTexts scratch;
    const PackedTexts* texts = table.texts(column, scratch);
    auto names = texts ? std::make_unique<const PackedOtherNames>(PackedOtherNames::of(*texts)) : nullptr;
    return m_otherNames.emplace(key, std::move(names)).first->second.get();
}

qsizetype SearchForms::columnCount() const
{
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_forms.size() + m_otherNames.size());
}

qsizetype SearchForms::bytes() const
{
    const std::lock_guard lock(m_mutex);
    qsizetype total = 0;
    for (const auto& [column, forms] : m_forms) {
        if (forms)
            total += forms->bytes();
    }
    return total;
}
