// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/NutrientTips.h"

#include "food/Nutrients.h"
#include "lookup/DetailsLabels.h"
#include "lookup/LookupHandlers.h"
#include "plate/PlateTotals.h"
#include "ui/main/MainWindow.h"
#include "userdata/DiaryDay.h"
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

NutrientTips::NutrientTips(MainWindow& window, LookupHandlers& handlers, const DiaryDay& plate,
                           const UserTargets& targets)
    : m_window(window), m_plate(plate), m_targets(targets)
{
    connect(&handlers, &LookupHandlers::foodShown, this, &NutrientTips::show);
    // What a screen reader reads must be current, not only what the mouse shows.
    connect(&m_plate, &DiaryDay::changed, this, [this] {
        if (!m_food.isEmpty())
            update();
    });
    connect(&m_targets, &UserTargets::changed, this, [this] {
        if (!m_food.isEmpty())
            update();
    });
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
    // Every row of the food on the plate counts, their edible grams together.
    int rows = 0;
    int unknown = 0;
    double edible = 0;
    for (qsizetype row = 0; row < m_plate.plate().size(); ++row) {
        const PlateItem& item = m_plate.plate()[row];
        if (item.category != category || item.name != food)
            continue;
        ++rows;
        if (const std::optional<double> grams = PlateMath::edibleGrams(item, m_plate.values().value(row)))
            edible += *grams;
        else
            ++unknown;
    }
    const bool onPlate = rows > unknown;
    const auto nutrients = Nutrients::mainWindow();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        auto* label = m_window.control<QLabel>(detailsLabels()[i]);
        bool isNumber = false;
        const double value = label->text().toDouble(&isNumber);
        if (!isNumber) {
            label->setToolTip(QString());
            label->setAccessibleDescription(label->text());
            continue;
        }
        const Nutrient& nutrient = nutrients[i];
        const QString unit = QString::fromUtf8(nutrient.unitSymbol);
        const std::optional<double> daily =
            targets.amount(targets.reference, QString::fromLatin1(nutrient.column));
        // A DRIs' amount is named with its edition.
        const QString reference =
            DailyReferences::shortName(targets.reference, QString::fromLatin1(nutrient.column));
        const int decimals = PlateMath::decimalsOf(label->text());
        QString tip = QString::fromUtf8(nutrient.caption) + QLatin1Char(' ') +
                      shareLine(value, decimals, unit, daily, reference) + QStringLiteral("（每 100 克）");
        if (onPlate) {
            tip += rows > 1 ? QStringLiteral("\n餐盘中 %1 行共 %2 克：")
                                  .arg(rows)
                                  .arg(PlateMath::formatNumber(edible, 1))
                            : QStringLiteral("\n餐盘中的 %1 克：").arg(PlateMath::formatNumber(edible, 1));
            tip += shareLine(value * edible / 100, decimals, unit, daily, reference);
            if (unknown > 0)
                tip += QStringLiteral("（另有 %1 行的可食部分无法得知）").arg(unknown);
        }
        const QString note = DailyReferences::note(targets.reference, QString::fromLatin1(nutrient.column));
        if (daily && !note.isEmpty())
            tip += QLatin1Char('\n') + note;
        label->setToolTip(tip);
        // A screen reader says the label's name, then this: the value and, when there are any, its shares.
        label->setAccessibleDescription(daily || onPlate
                                            ? label->text() + QStringLiteral("；") +
                                                  QString(tip).replace(u'\n', QStringLiteral("；"))
                                            : label->text());
    }
}
