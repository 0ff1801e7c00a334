// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserPagoda.h"

#include "userdata/UserPagodaFoods.h"

PagodaTotals UserPagoda::day(const DayRecord& day) const
{
    // The user's foods as they are now: they may have changed since the last day was worked out.
    return PagodaMath::day(day, m_map.map, UserPagodaFoods(m_foods, m_catalogue));
}

PagodaTotals UserPagoda::period(const QList<DayRecord>& recorded) const
{
    return PagodaMath::period(recorded, m_map.map, UserPagodaFoods(m_foods, m_catalogue));
}
