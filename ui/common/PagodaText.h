// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Pagoda.h"

/// The one wording of the pagoda groups, for every window that shows them.
namespace PagodaText {
/// Why the food table's foods are not grouped, naming the file: missing, unreadable or which line.
QString mapFailure(const PagodaMapError& error);
/// The group's daily range: "200～300 克", "不超过 5 克"; "—" for a group without one.
QString range(const PagodaGroup& group);
/// The amount: "260 克", "≥ 260 克" for a lower bound; salt "约 4.1 克（由钠估算）", "≥ 4.1 克（由钠估算）".
QString amount(const PagodaGroupTotal& total);
/// Where the amount stands: 偏低, 适宜, 偏高; empty for a group without a range.
QString status(PagodaStatus status);
} // namespace PagodaText
