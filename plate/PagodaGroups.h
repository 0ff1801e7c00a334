// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

/// The groups of the Chinese food pagoda (中国居民平衡膳食宝塔, 2022) a food counts in.
namespace PagodaGroups {
/// The names of the groups a food can be given, from the pagoda's base up (Pagoda::foodGroupNames).
QStringList all();
} // namespace PagodaGroups
