// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodTableCheck.h"

#include <QList>
#include <QString>

/// One line naming table and column, e.g. "table '谷类', column 'Name': holds integer values; the
/// program reads it as text".
QString describe(const FoodTableProblem& problem);

/// Writes every problem to standard error as "<program>: error: ..." or "<program>: warning: ..." (the
/// nutrient columns a table lacks in one line);
/// returns the number of errors.
int printProblems(const QList<FoodTableProblem>& problems, const QString& program);
