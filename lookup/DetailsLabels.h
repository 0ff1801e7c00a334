// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/main/ControlNames.h"

#include <span>

/// The value labels of the details panel, one per nutrient in the order of Nutrients::mainWindow().
std::span<const ControlName> detailsLabels();
