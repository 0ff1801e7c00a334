// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

/// The fields the own-food and dish forms share.
namespace FormFields {
/// The widget, named for tests and for screen readers.
QWidget* named(QWidget* widget, const char* objectName, const char* accessibleName);
/// An editable box offering the categories the user's foods use (fallback when they use none), with
/// current shown (the first offered when empty); its edit and list carry its name.
QComboBox* categoryBox(QWidget* parent, const QStringList& used, const QString& fallback,
                       const QString& current, const char* objectName, const char* accessibleName);
} // namespace FormFields
