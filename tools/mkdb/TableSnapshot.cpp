#include "TableSnapshot.h"

namespace {

Value::Type valueType(jet::ColumnType type)
{
    switch (type) {
    case jet::ColumnType::Boolean:
        return Value::Type::Boolean;
    case jet::ColumnType::Integer:
    case jet::ColumnType::Long:
        return Value::Type::Integer;
    case jet::ColumnType::Single:
        return Value::Type::Single;
    case jet::ColumnType::Double:
        return Value::Type::Double;
    case jet::ColumnType::Text:
    case jet::ColumnType::Memo:
        return Value::Type::Text;
    }
    return Value::Type::Null;
}

Value toValue(jet::ColumnType type, const jet::Cell& cell)
{
    if (const auto* flag = std::get_if<bool>(&cell))
        return Value::fromBoolean(*flag);
    if (const auto* integer = std::get_if<qint64>(&cell))
        return Value::fromInteger(*integer);
    if (const auto* number = std::get_if<double>(&cell))
        return type == jet::ColumnType::Single ? Value::fromSingle(float(*number))
                                               : Value::fromDouble(*number);
    if (const auto* text = std::get_if<QString>(&cell))
        return Value::fromText(*text);
    return Value();
}

} // namespace

Snapshot toSnapshot(const jet::Database& database)
{
    Snapshot snapshot;
    for (const jet::Table& source : database.tables) {
        QStringList names;
        QList<Value::Type> types;
        for (const jet::Column& column : source.columns) {
            names.append(column.name);
            types.append(valueType(column.type));
        }
        Table table(source.name, names, types);
        for (const QList<jet::Cell>& row : source.rows) {
            QList<Value> values;
            values.reserve(row.size());
            for (qsizetype c = 0; c < row.size() && c < source.columns.size(); ++c)
                values.append(toValue(source.columns[c].type, row[c]));
            table.appendRow(std::move(values));
        }
        snapshot.addTable(std::move(table));
    }
    return snapshot;
}
