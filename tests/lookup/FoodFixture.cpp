// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lookup/FoodFixture.h"

#include <QFile>

namespace {

// The place of a name in this list is the `column` argument of nutrientValue(), so reordering it
// changes the stored values as well as the layout: DanBZ at place 4 gives food 3 the value 304.25.
// Places 2 and 10 are filled in by detailColumns() with the spelling each table uses.
const QStringList DetailColumns = {
    QStringLiteral("RiNeng"), QStringLiteral("WeiE"), QStringLiteral("XuiF"),    QStringLiteral("DanGC"),
    QStringLiteral("DanBZ"),  QStringLiteral("Jia"),  QStringLiteral("ZhiF"),    QStringLiteral("Na"),
    QStringLiteral("TangL"),  QStringLiteral("Gai"),  QStringLiteral("QiangWS"), QStringLiteral("Mei"),
    QStringLiteral("HuLBS"),  QStringLiteral("Tie"),  QStringLiteral("VA"),      QStringLiteral("Meng"),
    QStringLiteral("ShiHC"),  QStringLiteral("Xing"), QStringLiteral("WeiB1"),   QStringLiteral("Tong"),
    QStringLiteral("WeiB2"),  QStringLiteral("Ling"), QStringLiteral("WeiPP"),   QStringLiteral("Xi"),
};

// Lays out a table as Name, SheB, then the 24 details columns, so the nutrient at place 4 sits in
// cell 2 + 4 of a row. Columns and cells are appended in the same order and must stay in step,
// because a cell carries no name. An empty food list gives a table with columns and no rows.
jet::Table foodTable(const QString& name, const QString& water, const QString& fibre,
                     const QList<std::pair<int, QString>>& foods)
{
    jet::Table table{
        name,
        {{QStringLiteral("Name"), jet::ColumnType::Text}, {QStringLiteral("SheB"), jet::ColumnType::Single}},
        {}};
    for (const QString& column : FoodFixture::detailColumns(water, fibre)) {
        table.columns.append({column, jet::ColumnType::Single});
    }
    for (const auto& [number, foodName] : foods) {
        // SheB is ten times the food number plus a half, such as 130.5 for food 13, so the value
        // on screen tells which food was read.
        QList<jet::Cell> row{foodName, double(number * 10 + 0.5)};
        for (int column = 0; column < DetailColumns.size(); ++column) {
            row.append(FoodFixture::nutrientValue(number, column));
        }
        table.rows.append(row);
    }
    return table;
}

} // namespace

QStringList FoodFixture::detailColumns(const QString& waterColumn, const QString& fibreColumn)
{
    QStringList columns = DetailColumns;
    // Just the names at these two places change. The values go by place, so food 21 has 2102.25
    // for water whether its column is called XuiF or ShuiF.
    columns[2] = waterColumn;
    columns[10] = fibreColumn;
    return columns;
}

FoodFixture::FoodFixture()
{
    jet::Table paix{
        QStringLiteral("PaiX"),
        {{QStringLiteral("ZhongL"), jet::ColumnType::Text}, {QStringLiteral("YinY"), jet::ColumnType::Text}},
        {{QStringLiteral("谷物类"), QStringLiteral("蛋白质")},
         {QStringLiteral("肉类"), QString(QLatin1String(""))},
         {QStringLiteral("空类"), std::monostate()},
         {QStringLiteral("鱼类"), QStringLiteral("铁")},
         {QStringLiteral("蔬菜类"), QStringLiteral("纤维素")},
         {QStringLiteral("杂类"), QStringLiteral("维他命Z")}}};
    m_database.format = jet::Format::Jet4;
    m_database.password = QString::fromLatin1(Password);
    // Tests reach the tables by place: PaiX is 0 and the categories follow in PaiX order, from 谷物类
    // at 1 to 杂类 at 6. Inserting a table before the end would shift them.
    m_database.tables = {
        paix,
        foodTable(QStringLiteral("谷物类"), QStringLiteral("XuiF"), QStringLiteral("QiangWS"),
                  {{1, QStringLiteral("大米")},
                   {2, QStringLiteral("Chef's salad")},
                   {3, QStringLiteral("鸡米花")},
                   {4, QStringLiteral("100%全麦")},
                   {5, QStringLiteral("a_b 燕麦")},
                   {6, QStringLiteral("[特]米")},
                   {7, QStringLiteral("  空格米  ")}}),
        foodTable(QStringLiteral("肉类"), QStringLiteral("XuiF"), QStringLiteral("QiangWS"),
                  {{11, QStringLiteral("鸡肉")}, {12, QStringLiteral("大米")}, {13, QStringLiteral("Beef")}}),
        foodTable(QStringLiteral("空类"), QStringLiteral("XuiF"), QStringLiteral("QiangWS"), {}),
        foodTable(QStringLiteral("鱼类"), QStringLiteral("ShuiF"), QStringLiteral("WeiSS"),
                  {{21, QStringLiteral("鲈鱼")}, {22, QStringLiteral("鸡鱼")}}),
        foodTable(QStringLiteral("蔬菜类"), QStringLiteral("XuiF"), QStringLiteral("QiangWS"),
                  {{31, QStringLiteral("菠菜")}, {32, QStringLiteral("芹菜")}}),
        foodTable(QStringLiteral("杂类"), QStringLiteral("XuiF"), QStringLiteral("QiangWS"),
                  {{41, QStringLiteral("盐")}}),
    };
    // 蔬菜类 also has the ranking spelling of fibre, holding other values than QiangWS.
    jet::Table& vegetables = m_database.tables[5];
    // The extra column comes after the 26 others, so each row needs one more cell to match. Its
    // numbers run the other way from QiangWS: 菠菜 has 9 against 2 for 芹菜 here, but 3110.25 against
    // 3210.25 there, so a ranking shows which column it used.
    vegetables.columns.append({QStringLiteral("WeiSS"), jet::ColumnType::Single});
    vegetables.rows[0].append(9.0);
    vegetables.rows[1].append(2.0);
    // Ranking by protein in 谷物类 meets a null: it sorts after every number.
    m_database.tables[1].rows[6][2 + 4] = std::monostate();
}

// Converts the tables as they stand at the time of the call, so changes made through database()
// must come first. A null cell becomes an empty Value.
Snapshot FoodFixture::snapshot() const
{
    Snapshot snapshot;
    for (const jet::Table& source : m_database.tables) {
        QStringList columns;
        for (const jet::Column& column : source.columns)
            columns << column.name;
        Table table(source.name, columns);
        for (const QList<jet::Cell>& cells : source.rows) {
            QList<Value> row;
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const jet::Cell& cell = cells[i];
                // Both floating types arrive as a double; the column type decides whether the
                // value is narrowed to float.
                const jet::ColumnType type = source.columns[i].type;
                if (const auto* text = std::get_if<QString>(&cell))
                    row << Value::fromText(*text);
                else if (const auto* number = std::get_if<double>(&cell))
                    row << (type == jet::ColumnType::Single ? Value::fromSingle(float(*number))
                                                            : Value::fromDouble(*number));
                else if (const auto* integer = std::get_if<qint64>(&cell))
                    row << Value::fromInteger(*integer);
                else if (const auto* flag = std::get_if<bool>(&cell))
                    row << Value::fromBoolean(*flag);
                else
                    row << Value();
            }
            table.appendRow(row);
        }
        table.finish();
        snapshot.addTable(std::move(table));
    }
    return snapshot;
}

// Puts the fixture's own password into platewise.ini on each call, so a test that wants other
// settings calls writeSettings() after this.
QString FoodFixture::write()
{
    writeSettings(QString::fromLatin1(Password));
    QString error;
    jet::writeDatabase(m_database, databasePath(), &error);
    return error;
}

void FoodFixture::writeSettings(const QString& password, const QByteArray& more)
{
    QFile file(m_dir.filePath(QStringLiteral("platewise.ini")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("[database]\nuser = admin\npassword = \"" + password.toUtf8() + "\"\n" + more);
}

void FoodFixture::writeSkin(const QByteArray& bytes)
{
    QFile file(m_dir.filePath(QStringLiteral("mxskin24.skn")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}
