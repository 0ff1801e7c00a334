// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sql/Database.h"

#include <QString>

/// What the user is told at start about a food database that opened but holds what the program cannot
/// trust: the message and the lines behind its details button.
struct FindingsText
{
    QString text;
    QString details;
    bool isEmpty() const { return text.isEmpty(); }

    /// The message for the findings of an open; empty when there is nothing to say.
    static FindingsText of(const Database::Findings& findings);
};
