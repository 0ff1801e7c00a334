// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/writer/JetWriter.h"
#include "store/Table.h"

#include <QString>
#include <QTemporaryDir>

/// A program folder with a small food database, its settings file and optionally a skin.
///
/// Categories in PaiX order: 谷物类 (nutrient 蛋白质), 肉类 (YinY empty), 空类 (YinY null, no foods),
/// 鱼类 (铁), 蔬菜类 (纤维素), 杂类 (维他命Z, not a nutrient the program knows). 谷物类 spells water and
/// fibre XuiF/QiangWS, 鱼类 ShuiF/WeiSS; 蔬菜类 holds both spellings of fibre with different values.
class FoodFixture
{
public:
    static constexpr const char* Password = "fixture:pw";
    /// What the program says at start when it opens the fixture's file: its values (food × 100 + column,
    /// see nutrientValue) are more than any food holds, and it has no digest of its own.
    static constexpr const char* UntrustedValues = "食物数据库中有不可信的数值，这些食物的数据可能有误";

    FoodFixture();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("mcm.mdb")); }

    /// The database as written; tests change it before write().
    jet::Database& database() { return m_database; }
    /// Writes mcm.mdb and platewise.ini into the folder; returns an error or "".
    QString write();
    /// The same tables held in memory, with the types a file read back gives.
    Snapshot snapshot() const;
    /// Writes platewise.ini with the given password, and more lines after the [database] section.
    void writeSettings(const QString& password, const QByteArray& more = {});
    /// Writes mxskin24.skn with these bytes.
    void writeSkin(const QByteArray& bytes);

    /// The value the fixture stores for food number `food` (counting from 1) in nutrient column
    /// number `column` (0 to 23 in the details order); exactly representable as a Single.
    static double nutrientValue(int food, int column) { return food * 100 + column + 0.25; }

    /// The details columns, in order, with the water and fibre spelling of the given table.
    static QStringList detailColumns(const QString& waterColumn, const QString& fibreColumn);

private:
    QTemporaryDir m_dir;
    jet::Database m_database;
};
