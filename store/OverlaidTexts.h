// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/PackedTexts.h"

#include <algorithm>
#include <vector>

/// The rows in which a form of some texts (their case-folded form, say) differs from the texts themselves:
/// the form of those rows, packed, and their row numbers. Folding a food table's names changes about one
/// in a hundred, so the form costs a little more than those few texts instead of a copy of every one.
class TextChanges
{
public:
    /// The changes that form(row) makes to texts, the form of each row's text. When whole, every row is
    /// kept, changed or not: for texts that do not stay for reading (OverlaidTexts reads through to them).
    template <class Form>
    static TextChanges of(const PackedTexts& texts, Form&& form, bool whole = false)
    {
        TextChanges changes;
        changes.m_whole = whole;
        changes.m_size = texts.size();
        for (qsizetype row = 0; row < texts.size(); ++row) {
            const QString formed = form(row);
            const QStringView text = texts.at(row);
            if (whole) {
                changes.m_texts.append(formed);
            } else if (formed != text) {
                changes.m_texts.append(formed);
                changes.m_rows.push_back(quint32(row));
            }
        }
        changes.m_texts.squeeze();
        changes.m_rows.shrink_to_fit();
        return changes;
    }

    /// True when every row is kept here (of() with whole).
    bool isWhole() const { return m_whole; }
    /// The number of rows of the texts the changes were made of.
    qsizetype size() const { return m_size; }
    /// The changed texts, in row order (every row's form when whole).
    const PackedTexts& texts() const { return m_texts; }
    /// The rows changed, ascending; empty when whole.
    const std::vector<quint32>& rows() const { return m_rows; }
    /// The bytes the changes take.
    qsizetype bytes() const { return m_texts.bytes() + qsizetype(m_rows.size() * sizeof(quint32)); }

private:
    PackedTexts m_texts;
    std::vector<quint32> m_rows;
    qsizetype m_size = 0;
    bool m_whole = false;
};

/// Texts read as some base texts with changes laid over them (TextChanges), or as the base texts alone:
/// the reading side of PackedTexts (size, at, forEachContaining). A view: the base and the changes must
/// outlive it.
class OverlaidTexts
{
public:
    /// The base texts as they are.
    explicit OverlaidTexts(const PackedTexts& base) : m_base(base) {}
    /// The base texts with the changes made of them; whole changes need no base.
    OverlaidTexts(const PackedTexts& base, const TextChanges& changes) : m_base(base), m_changes(&changes) {}

    /// The number of texts.
    qsizetype size() const { return m_changes ? m_changes->size() : m_base.size(); }
    /// The texts laid over.
    const PackedTexts& base() const { return m_base; }
    /// One text; row must be in range.
    QStringView at(qsizetype row) const
    {
        if (!m_changes)
            return m_base.at(row);
        if (m_changes->isWhole())
            return m_changes->texts().at(row);
        const auto& rows = m_changes->rows();
        const auto changed = std::lower_bound(rows.begin(), rows.end(), quint32(row));
        if (changed != rows.end() && *changed == quint32(row))
            return m_changes->texts().at(changed - rows.begin());
        return m_base.at(row);
    }
    /// Calls found(row) once for every text that contains needle (not empty), in row order.
    template <class Found>
    void forEachContaining(QStringView needle, Found&& found) const
    {
        if (!m_changes) {
            m_base.forEachContaining(needle, found);
            return;
        }
        if (m_changes->isWhole()) {
            m_changes->texts().forEachContaining(needle, found);
            return;
        }
        const auto& rows = m_changes->rows();
        std::vector<qsizetype> changedHits;
        m_changes->texts().forEachContaining(
            needle, [&](qsizetype index) { changedHits.push_back(rows[size_t(index)]); });
        // The two runs of hits merge in row order; a changed row's base text is not its text.
        auto nextChanged = changedHits.cbegin();
        auto skip = rows.cbegin();
        m_base.forEachContaining(needle, [&](qsizetype row) {
            for (; nextChanged != changedHits.cend() && *nextChanged < row; ++nextChanged)
                found(*nextChanged);
            skip = std::lower_bound(skip, rows.cend(), quint32(row));
            if (skip == rows.cend() || *skip != quint32(row))
                found(row);
        });
        for (; nextChanged != changedHits.cend(); ++nextChanged)
            found(*nextChanged);
    }

private:
    const PackedTexts& m_base;
    const TextChanges* m_changes = nullptr;
};
