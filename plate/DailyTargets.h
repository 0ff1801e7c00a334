// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyReferences.h"
#include "plate/PlateFile.h"

#include <QMap>

/// The user's choice of daily reference and their own daily targets, kept as a small JSON file
/// {"format": "platewise-targets", "version": 1, "reference": "nrv", "targets": {"DanBZ": 70, ...}}.
/// Own targets the user has not set are those of the label NRV in force.
class DailyTargets
{
public:
    /// The reference the plate's shares are of.
    DailyReference reference = DailyReference::Nrv;
    /// The label NRV in force, which the own targets not set are (not stored: it follows the date).
    DailyReference labelReference = DailyReference::Nrv;

    /// The daily amount for a nutrient column under a reference: the user's own target, or the
    /// published value; empty when none is set.
    std::optional<double> amount(DailyReference which, const QString& column) const;
    /// Sets the user's own target for a column; a value that is not positive goes back to the NRV's.
    void setOwn(const QString& column, double value);
    /// Whether the user has set their own target for the column.
    bool hasOwn(const QString& column) const;
    /// The user's own targets by canonical column.
    const QMap<QString, double>& own() const { return m_own; }
    /// Whether an own target is one the user may set: positive and not absurdly large.
    static bool isValidTarget(double value);
    /// The largest own target, in the food tables' units.
    static constexpr double maxTarget = 1e6;

    /// The reference's name as the user's files and database keep it ("nrv", "adult-man-18-29", ...).
    static QLatin1String referenceKey(DailyReference reference);
    /// The reference a key names, also a key of an earlier version ("adult-man", 18 to 49, is read as
    /// 18 to 29); empty for an unknown key.
    static std::optional<DailyReference> referenceOf(const QString& key);

    /// The targets as the file's bytes.
    QByteArray toJson() const;
    /// Reads targets from a file's bytes; on failure an empty result and the reason in error.
    static std::optional<DailyTargets> fromJson(const QByteArray& bytes, PlateFileError* error);
    /// Reads targets from path; a missing file holds the defaults.
    static std::optional<DailyTargets> load(const QString& path, PlateFileError* error);

    bool operator==(const DailyTargets&) const = default;

private:
    QMap<QString, double> m_own;
};
