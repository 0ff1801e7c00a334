// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodCatalogue.h"

QString FoodSearchHit::note() const
{
    return SearchNotes::hitNote(otherName, region, soundsLike);
}

QString SearchNotes::soundsLike()
{
    return QStringLiteral("按读音相近");
}

QString SearchNotes::otherName(const QString& name, const QString& region)
{
    if (name.isEmpty() || region.isEmpty())
        return name;
    return name + QStringLiteral("（") + region + QStringLiteral("）");
}

QString SearchNotes::hitNote(const QString& otherName, const QString& region, bool soundsLike)
{
    if (soundsLike)
        return SearchNotes::soundsLike();
    if (otherName.isEmpty())
        return {};
    return QStringLiteral("俗名：") + SearchNotes::otherName(otherName, region);
}
