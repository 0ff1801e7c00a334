// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/ReferenceChooser.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

// A label beside the chooser names the reference in full.
ReferenceChooser::ReferenceChooser(QWidget* parent) : QComboBox(parent)
{
    for (const DailyReference reference : DailyReferences::all)
        addItem(DailyReferences::choiceName(reference));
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
