// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PagodaGroups.h"

#include "plate/Pagoda.h"

QStringList PagodaGroups::all()
{
    return Pagoda::foodGroupNames();
}
