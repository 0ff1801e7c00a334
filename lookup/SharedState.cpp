// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/SharedState.h"

void SharedState::release()
{
    CurrentCategory = QString();
    ResultCategories = QStringList();
    CurrentFood = QString();
}
