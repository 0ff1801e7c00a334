// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/DailyTargets.h"

#include "plate/UserFile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr auto targetsFormat = "platewise-targets";
constexpr int targetsVersion = 1;
// Larger than any daily amount in any unit the tables use (energy: 8400 kJ).

// The reference's name in the file and the user database; one table for reader and writer, which
// writes a reference's first key.
struct ReferenceKey
{
    DailyReference reference;
    const char* key;
};
constexpr ReferenceKey referenceKeys[] = {
    {DailyReference::Nrv, "nrv"},
    {DailyReference::Nrv2025, "nrv-2025"},
    {DailyReference::AdultMan18To29, "adult-man-18-29"},
    {DailyReference::AdultMan30To49, "adult-man-30-49"},
    {DailyReference::AdultWoman18To29, "adult-woman-18-29"},
    {DailyReference::AdultWoman30To49, "adult-woman-30-49"},
    {DailyReference::Own, "own"},
    // Stored before the DRIs were split at 30, for 18 to 49: read as 18 to 29, the group that keeps 2013's
    // figures where the 2023 edition, as transcribed, splits them (it lowers zinc, magnesium and
    // phosphorus at 30 to 49).
    {DailyReference::AdultMan18To29, "adult-man"},
    {DailyReference::AdultWoman18To29, "adult-woman"},
};

} // namespace

std::optional<double> DailyTargets::amount(DailyReference which, const QString& column) const
{
    if (which == DailyReference::Own) {
        const auto own = m_own.constFind(DailyReferences::canonicalColumn(column));
        if (own != m_own.cend())
            return *own;
        return DailyReferences::amount(labelReference, column);
    }
    return DailyReferences::amount(which, column);
}

void DailyTargets::setOwn(const QString& column, double value)
{
    const QString key = DailyReferences::canonicalColumn(column);
    if (key.isEmpty())
        return;
    if (isValidTarget(value))
        m_own.insert(key, value);
    else
        m_own.remove(key);
}

bool DailyTargets::hasOwn(const QString& column) const
{
    return m_own.contains(DailyReferences::canonicalColumn(column));
}

bool DailyTargets::isValidTarget(double value)
{
    return value > 0 && value <= maxTarget;
}

QLatin1String DailyTargets::referenceKey(DailyReference which)
{
    for (const ReferenceKey& entry : referenceKeys) {
        if (entry.reference == which)
            return QLatin1String(entry.key);
    }
    return {};
}

std::optional<DailyReference> DailyTargets::referenceOf(const QString& key)
{
    for (const ReferenceKey& entry : referenceKeys) {
        if (key == QLatin1String(entry.key))
            return entry.reference;
    }
    return std::nullopt;
}

QByteArray DailyTargets::toJson() const
{
    const QString key = referenceKey(reference);
    QJsonObject own;
    for (auto it = m_own.cbegin(); it != m_own.cend(); ++it)
        own.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), QLatin1String(targetsFormat)},
                                     {QStringLiteral("version"), targetsVersion},
                                     {QStringLiteral("reference"), key},
                                     {QStringLiteral("targets"), own}})
        .toJson(QJsonDocument::Indented);
}

std::optional<DailyTargets> DailyTargets::fromJson(const QByteArray& bytes, PlateFileError* error)
{
    const auto fail = [error](const QString& field) {
        if (error)
            *error = {PlateFileError::Kind::BadField, 0, 0, field, {}};
        return std::nullopt;
    };
    const std::optional<QJsonObject> root =
        UserFile::parse(bytes, QLatin1String(targetsFormat), targetsVersion, error);
    if (!root)
        return std::nullopt;
    DailyTargets targets;
    const std::optional<DailyReference> chosen =
        referenceOf(root->value(QStringLiteral("reference")).toString());
    if (!chosen)
        return fail(QStringLiteral("reference"));
    targets.reference = *chosen;
    const QJsonValue own = root->value(QStringLiteral("targets"));
    if (!own.isObject())
        return fail(QStringLiteral("targets"));
    const QJsonObject ownObject = own.toObject();
    for (auto it = ownObject.constBegin(); it != ownObject.constEnd(); ++it) {
        const double value = it.value().toDouble(-1);
        const QString column = DailyReferences::canonicalColumn(it.key());
        if (column.isEmpty() || !it.value().isDouble() || !isValidTarget(value))
            return fail(it.key());
        targets.m_own.insert(column, value);
    }
    return targets;
}

std::optional<DailyTargets> DailyTargets::load(const QString& path, PlateFileError* error)
{
    return UserFile::loadOrDefault<DailyTargets>(path, error);
}
