// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/Statements.h"

#include "food/Schema.h"
#include "sql/SelectStatement.h"

#include <QStringList>

// Builds the statement texts that SelectStatement::parse reads back. Table and column names given
// by the caller go through identifier, which doubles a closing bracket inside brackets, so a]b
// becomes [a]]b]. Texts go through quoted, so a quote in a food's name cannot end the literal
// early.
QString Statements::identifier(const QString& name)
{
    if (isPlainIdentifier(name))
        return name;
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

QString Statements::quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString Statements::categories()
{
    return QStringLiteral("select * from ") + Schema::PaiX;
}

QString Statements::categoryFoods(const QString& table)
{
    return QStringLiteral("select * from ") + identifier(table);
}

QString Statements::oneFood(const QString& table, const QString& name)
{
    return QStringLiteral("select * from ") + identifier(table) + QStringLiteral(" where name='") +
           quoted(name) + QLatin1Char('\'');
}

QString Statements::nameSearch(const QString& table, const QString& text)
{
    // Only quotes are escaped: a % typed in the text reaches the LIKE pattern unchanged.
    return QStringLiteral("select * from ") + identifier(table) + QStringLiteral(" where name LIKE'%") +
           quoted(text) + QStringLiteral("%'");
}

QString Statements::extendedNameSearch(const QString& table, const QString& text, bool pinyin, bool variants)
{
    // With no fold on, the list after USING would be empty, which the parser refuses.
    if (!pinyin && !variants)
        return nameSearch(table, text);
    QStringList folds;
    if (pinyin)
        folds.append(QStringLiteral("PINYIN"));
    if (variants)
        folds.append(QStringLiteral("VARIANTS"));
    return QStringLiteral("select * from ") + identifier(table) + QStringLiteral(" where name MATCHES '") +
           quoted(text) + QStringLiteral("' USING ") + folds.join(QStringLiteral(", "));
}

QString Statements::ranking(const QString& table, const QString& column)
{
    // Numeric columns list their largest values first and rows with a null last.
    return QStringLiteral("select * from ") + identifier(table) + QStringLiteral(" ORDER BY ") +
           identifier(column) + QStringLiteral(" DESC");
}
