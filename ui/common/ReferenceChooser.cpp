// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/ReferenceChooser.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

namespace {

// The entries, in DailyReferences::all order; a label beside the chooser names the reference in full.
const char* const referenceChoices[] = {"营养素参考值 NRV（GB 28050-2011）",
                                        "营养素参考值 NRV（GB 28050-2025）", "成年男性 DRIs（2013）",
                                        "成年女性 DRIs（2013）", "我的每日目标"};
static_assert(std::size(referenceChoices) == std::size(DailyReferences::all));

} // namespace

ReferenceChooser::ReferenceChooser(QWidget* parent) : QComboBox(parent)
{
    for (const char* choice : referenceChoices)
        addItem(QString::fromUtf8(choice));
    view()->setAccessibleName(QStringLiteral("参考标准选项"));
}

DailyReference ReferenceChooser::reference() const
{
    const int index = std::max(0, currentIndex());
    return DailyReferences::all[std::min<size_t>(size_t(index), std::size(DailyReferences::all) - 1)];
}

void ReferenceChooser::showReference(DailyReference reference)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(
        int(std::find(std::begin(DailyReferences::all), std::end(DailyReferences::all), reference) -
            std::begin(DailyReferences::all)));
}
