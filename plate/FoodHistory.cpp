// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/FoodHistory.h"

#include "plate/UserFile.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr auto historyFormat = "platewise-history";
constexpr int historyVersion = 1;

QJsonArray toArray(const QList<FoodKey>& foods)
{
    QJsonArray array;
    for (const FoodKey& food : foods)
        array.append(
            QJsonObject{{QStringLiteral("category"), food.category}, {QStringLiteral("name"), food.name}});
    return array;
}

// The foods of a list, each once, at most limit; false when an entry is not a food.
bool readList(const QJsonValue& value, qsizetype limit, QList<FoodKey>* foods, int* badEntry)
{
    if (!value.isArray())
        return false;
    int entry = 0;
    for (const QJsonValue& item : value.toArray()) {
        ++entry;
        const QJsonObject object = item.toObject();
        const QJsonValue category = object.value(QStringLiteral("category"));
        const QJsonValue name = object.value(QStringLiteral("name"));
        if (!category.isString() || !name.isString() || category.toString().isEmpty() ||
            name.toString().isEmpty()) {
            *badEntry = entry;
            return false;
        }
        const FoodKey food{category.toString(), name.toString()};
        if (!foods->contains(food) && foods->size() < limit)
            foods->append(food);
    }
    return true;
}

} // namespace

void FoodHistory::noteShown(const FoodKey& food)
{
    m_recent.removeAll(food);
    m_recent.prepend(food);
    if (m_recent.size() > maxRecent)
        m_recent.resize(maxRecent);
}

bool FoodHistory::toggleStar(const FoodKey& food)
{
    if (m_starred.removeAll(food) > 0)
        return false;
    if (m_starred.size() >= maxStarred)
        return false;
    m_starred.append(food);
    return true;
}

FoodHistory FoodHistory::fromLists(QList<FoodKey> recent, QList<FoodKey> starred)
{
    FoodHistory history;
    recent.resize(std::min(recent.size(), maxRecent));
    starred.resize(std::min(starred.size(), maxStarred));
    history.m_recent = std::move(recent);
    history.m_starred = std::move(starred);
    return history;
}

QByteArray FoodHistory::toJson() const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), QLatin1String(historyFormat)},
                                     {QStringLiteral("version"), historyVersion},
                                     {QStringLiteral("recent"), toArray(m_recent)},
                                     {QStringLiteral("starred"), toArray(m_starred)}})
        .toJson(QJsonDocument::Indented);
}

std::optional<FoodHistory> FoodHistory::fromJson(const QByteArray& bytes, PlateFileError* error)
{
    const std::optional<QJsonObject> root =
        UserFile::parse(bytes, QLatin1String(historyFormat), historyVersion, error);
    if (!root)
        return std::nullopt;
    FoodHistory history;
    for (const auto& [field, list, limit] :
         {std::tuple{QStringLiteral("recent"), &history.m_recent, maxRecent},
          std::tuple{QStringLiteral("starred"), &history.m_starred, maxStarred}}) {
        int badEntry = 0;
        if (!readList(root->value(field), limit, list, &badEntry)) {
            if (error)
                *error = {PlateFileError::Kind::BadField, 0, badEntry, field, {}};
            return std::nullopt;
        }
    }
    return history;
}

std::optional<FoodHistory> FoodHistory::load(const QString& path, PlateFileError* error)
{
    return UserFile::loadOrDefault<FoodHistory>(path, error);
}
