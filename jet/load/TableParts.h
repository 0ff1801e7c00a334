// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace jet {

/// The most loading helpers that share one file's tables.
inline constexpr int maxTableParts = 8;

/// Splits the user tables, in catalog order, into `parts` runs of about equal weight (a table's rows as
/// its definition counts them), so that several loading helpers can each stream one run and the runs, put end
/// to end, keep the catalog order. A table goes to the part its weight's midpoint falls in; with no weight at
/// all, tables are split by count. Every helper computes the same split from the same file.
inline std::vector<int> partOfTables(const std::vector<quint64>& weights, int parts)
{
    std::vector<int> result(weights.size(), 0);
    if (parts <= 1 || weights.empty())
        return result;
    quint64 total = 0;
    for (const quint64 weight : weights)
        total += weight;
    const auto count = quint64(weights.size());
    quint64 before = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // The midpoint against a total a hair larger, so that one table holding all the weight stays in the
        // first part and weightless tables after it go to the next.
        const quint64 part = total == 0 ? quint64(i) * quint64(parts) / count
                                        : (2 * before + weights[i]) * quint64(parts) / (2 * total + 1);
        result[i] = int(std::min<quint64>(part, quint64(parts - 1)));
        before += weights[i];
    }
    return result;
}

} // namespace jet
