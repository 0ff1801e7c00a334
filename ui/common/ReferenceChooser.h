// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyReferences.h"

#include <QComboBox>

/// Offers the daily references by their chooser names, in DailyReferences::all order.
class ReferenceChooser : public QComboBox
{
    Q_OBJECT

public:
    explicit ReferenceChooser(QWidget* parent);

    /// The chosen reference.
    DailyReference reference() const;
    /// Shows reference as chosen, without telling anyone.
    void showReference(DailyReference reference);
};
