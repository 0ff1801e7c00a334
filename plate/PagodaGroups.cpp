// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PagodaGroups.h"

namespace {

constexpr const char* groups[] = {
    "谷类", "薯类",       "蔬菜类",       "水果类", "畜禽肉", "水产品",
    "蛋类", "奶及奶制品", "大豆及坚果类", "油",     "盐",     "其他",
};

} // namespace

QStringList PagodaGroups::all()
{
    QStringList names;
    for (const char* group : groups)
        names << QString::fromUtf8(group);
    return names;
}
