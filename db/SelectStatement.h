#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// One parsed statement of the dialect the program speaks:
/// SELECT * | <column>[, <column>...] FROM <table> [WHERE <column> = '<text>' | WHERE <column> LIKE
/// '<pattern>'] [ORDER BY <column> [ASC|DESC]]
struct SelectStatement
{
    enum class Filter
    {
        None,
        Equals,
        Like
    };

    QStringList columns; // the columns to select, in order; empty: * (every column)
    QString table;
    Filter filter = Filter::None;
    QString filterColumn;
    QString filterText;
    QString orderColumn; // empty: no ORDER BY
    bool descending = false;

    /// Parses one statement; std::nullopt and *error on anything outside the dialect.
    static std::optional<SelectStatement> parse(const QString& statement, QString* error);
};

/// True when a name can stand bare in a statement (letters, digits, '_', any non-ASCII character,
/// not starting with a digit, not a keyword); other names need [brackets].
bool isPlainIdentifier(const QString& name);
