// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/NutrientTips.h"

#include "food/Nutrients.h"
#include "lookup/DetailsLabels.h"
#include "lookup/LookupHandlers.h"
#include "plate/PlateTotals.h"
#include "ui/main/MainWindow.h"
#include "userdata/CurrentPlate.h"
#include "userdata/UserTargets.h"

#include <QEvent>
#include <QLabel>

namespace {

// "12.7 g = 21% NRV", or "12.7 g" where the reference sets no value.
QString shareLine(double value, int decimals, const QString& unit, std::optional<double> daily,
                  const QString& reference)
{
    QString line = PlateMath::formatNumber(value, decimals) + QLatin1Char(' ') + unit;
    if (const std::optional<double> percent = PlateMath::share(value, daily))
        line += QStringLiteral(" = %1% %2").arg(PlateMath::formatNumber(*percent, 0), reference);
    return line;
}

} // namespace

NutrientTips::NutrientTips(MainWindow& window, LookupHandlers& handlers, const CurrentPlate& plate,
                           const UserTargets& targets)
    : m_window(window), m_plate(plate), m_targets(targets)
{
    connect(&handlers, &LookupHandlers::foodShown, this, &NutrientTips::show);
    // The plate and its reference change while a food is shown: a tooltip is made anew when it shows.
    for (const ControlName name : detailsLabels())
        m_window.control<QLabel>(name)->installEventFilter(this);
}

bool NutrientTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_food.isEmpty())
        update();
    return QObject::eventFilter(watched, event);
}

void NutrientTips::show(const QString& category, const QString& food)
{
    m_category = category;
    m_food = food;
    update();
}

void NutrientTips::update()
{
    const QString& category = m_category;
    const QString& food = m_food;
    const DailyTargets& targets = m_targets.targets();
    const QString reference = DailyReferences::shortName(targets.reference);
    const std::optional<double> grams = m_plate.lastEdibleGrams({category, food});
    const auto nutrients = Nutrients::mainWindow();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        auto* label = m_window.control<QLabel>(detailsLabels()[i]);
        bool isNumber = false;
        const double value = label->text().toDouble(&isNumber);
        if (!isNumber) {
            label->setToolTip(QString());
            continue;
        }
        const Nutrient& nutrient = nutrients[i];
        const QString unit = QString::fromUtf8(nutrient.unitSymbol);
        const std::optional<double> daily =
            targets.amount(targets.reference, QString::fromLatin1(nutrient.column));
        const int decimals = PlateMath::decimalsOf(label->text());
        QString tip = QString::fromUtf8(nutrient.caption) + QLatin1Char(' ') +
                      shareLine(value, decimals, unit, daily, reference) + QStringLiteral("（每 100 克）");
        if (grams)
            tip += QStringLiteral("\n餐盘中的 %1 克：").arg(PlateMath::formatNumber(*grams, 1)) +
                   shareLine(value * *grams / 100, decimals, unit, daily, reference);
        const QString note = DailyReferences::note(targets.reference, QString::fromLatin1(nutrient.column));
        if (daily && !note.isEmpty())
            tip += QLatin1Char('\n') + note;
        label->setToolTip(tip);
    }
}
