// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The text of data/pagoda/ranges.csv, built into the program (see Pagoda::groups).
namespace PagodaText {
extern const char ranges[];
} // namespace PagodaText
