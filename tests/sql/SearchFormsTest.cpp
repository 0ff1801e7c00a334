// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The search forms an open makes: those of the columns the name search compares (the names of every
// food table a category names, and its other names where it has them), and none of any other column;
// on a small Access file written by our writer and opened through the loading helper.

#include "jet/writer/JetWriter.h"
#include "sql/Database.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString password = QStringLiteral("QQ:731904825");

jet::Table table(const QString& name, const QStringList& columns, const QList<QStringList>& rows)
{
    jet::Table result{name, {}, {}};
    for (const QString& column : columns)
        result.columns.append({column, jet::ColumnType::Text});
    for (const QStringList& row : rows) {
        QList<jet::Cell> cells;
        for (const QString& text : row)
            cells.append(jet::Cell(text));
        result.rows.append(cells);
    }
    return result;
}

// Two food tables, one with other names; a table no category names, with names and other names of its
// own; a category without a table. Every column holds text.
jet::Database fixture()
{
    jet::Database db;
    db.format = jet::Format::Jet4;
    db.password = password;
    db.tables.append(table(QStringLiteral("PaiX"), {"ZhongL", "YinY"},
                           {{"水果类", "维生素C"}, {"蔬菜类", "胡萝卜素"}, {"缺表", ""}}));
    db.tables.append(table(QStringLiteral("水果类"), {"Name", "BieM", "ChanD"},
                           {{"苹果", "林檎,频婆", "山东"}, {"香蕉", "甘蕉", "海南"}}));
    db.tables.append(table(QStringLiteral("蔬菜类"), {"Name", "ChanD"}, {{"番茄", "新疆"}, {"菠菜", ""}}));
    db.tables.append(table(QStringLiteral("其他"), {"Name", "BieM"}, {{"绿豆", "青小豆"}}));
    return db;
}

} // namespace

class SearchFormsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columns_data();
    void columns();
    void noneWhenOpeningIsToldNot();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void SearchFormsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("forms.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(fixture(), m_file, &error), qPrintable(error));
}

void SearchFormsTest::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("otherNames"); // the column's other names, else its forms as a name
    QTest::addColumn<bool>("madeAtOpen");

    QTest::newRow("a food table's names") << "水果类"
                                          << "Name" << false << true;
    QTest::newRow("another food table's names") << "蔬菜类"
                                                << "Name" << false << true;
    QTest::newRow("a food table's other names") << "水果类"
                                                << "BieM" << true << true;
    QTest::newRow("a food table's other text column") << "水果类"
                                                      << "ChanD" << false << false;
    QTest::newRow("the other text column of a table without other names") << "蔬菜类"
                                                                          << "ChanD" << false << false;
    QTest::newRow("the categories") << "PaiX"
                                    << "ZhongL" << false << false;
    QTest::newRow("the categories' nutrients") << "PaiX"
                                               << "YinY" << false << false;
    QTest::newRow("the names of a table no category names") << "其他"
                                                            << "Name" << false << false;
    QTest::newRow("the other names of a table no category names") << "其他"
                                                                  << "BieM" << true << false;
    QTest::newRow("a food table's names split as other names") << "水果类"
                                                               << "Name" << true << false;
    QTest::newRow("a food table's other names taken whole as a name") << "水果类"
                                                                      << "BieM" << false << false;
}

void SearchFormsTest::columns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, otherNames);
    QFETCH(bool, madeAtOpen);

    Database database;
    QVERIFY2(database.open(m_file, QStringLiteral("admin"), password), qPrintable(database.lastError()));
    const std::shared_ptr<const SearchForms> forms = database.searchForms();
    // 水果类's names and other names, 蔬菜类's names.
    QCOMPARE(forms->columnCount(), 3);

    const std::shared_ptr<const Table> probed = database.snapshot()->table(table);
    QVERIFY(probed);
    const int index = probed->columnIndex(column);
    QVERIFY(index >= 0);
    // Asking for a column's forms makes them if the open did not: one column more.
    const bool made =
        otherNames ? forms->otherNamesOf(*probed, index) != nullptr : forms->of(*probed, index) != nullptr;
    QVERIFY(made);
    QCOMPARE(forms->columnCount(), madeAtOpen ? 3 : 4);
}

void SearchFormsTest::noneWhenOpeningIsToldNot()
{
    Database database;
    database.setSearchFormsAtOpen(false);
    QVERIFY2(database.open(m_file, QStringLiteral("admin"), password), qPrintable(database.lastError()));
    QCOMPARE(database.searchForms()->columnCount(), 0);
    const std::shared_ptr<const Table> fruit = database.snapshot()->table(QStringLiteral("水果类"));
    QVERIFY(fruit);
    QVERIFY(database.searchForms()->of(*fruit, fruit->columnIndex(QStringLiteral("Name"))));
    QCOMPARE(database.searchForms()->columnCount(), 1);
}

QTEST_GUILESS_MAIN(SearchFormsTest)
#include "SearchFormsTest.moc"
