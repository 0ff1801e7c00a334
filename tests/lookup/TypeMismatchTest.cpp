// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr const char* childVariable = "PLATEWISE_TYPE_MISMATCH";

/// Replaces the text column with a Long column holding numbers.
void makeNumeric(jet::Table& table, const QString& column)
{
    for (qsizetype index = 0; index < table.columns.size(); ++index) {
        if (table.columns[index].name == column) {
            table.columns[index].type = jet::ColumnType::Long;
            for (QList<jet::Cell>& row : table.rows) {
                row[index] = qint64(42);
            }
        }
    }
}

// The child starts the program on a database whose column holds numbers where the program expects
// text, and then does what the user does to read that column: picks the first category, or searches.
// It only returns if nothing ended the process.
int runChild(const QString& column, const QString& action)
{
    Toolkit::setMessageBoxHandler([](const QString& text, const QString&) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    FoodFixture fixture;
    jet::Table& table = fixture.database().tables[column == QLatin1String("Name") ? 1 : 0];
    makeNumeric(table, column);
    if (!fixture.write().isEmpty()) {
        return 3;
    }
    SharedState state;
    MainWindow window;
    Database database;
    SkinEngine skin;
    LookupHandlers handlers(window, state, database, skin, ProgramFiles::inFolder(fixture.folder()));
    window.finishCreation();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 4;
    if (action == QLatin1String("search")) {
        // Names that are numbers match as their text, as in Access.
        window.control<QLineEdit>(MainControl::编辑框1)->setText(QStringLiteral("4"));
        QTest::mouseClick(window.control<QPushButton>(MainControl::按钮1), Qt::LeftButton);
    } else {
        auto* categories = window.control<ListBox>(MainControl::列表框1);
        if (categories->count() > 0)
            QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, categories->rowRect(0).center());
    }
    return 0;
}

} // namespace

class TypeMismatchTest : public QObject
{
    Q_OBJECT

private slots:
    void nonTextColumnEndsTheProgram_data();
    void nonTextColumnEndsTheProgram();
};

void TypeMismatchTest::nonTextColumnEndsTheProgram_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("action");
    QTest::newRow("category name") << QStringLiteral("ZhongL") << QStringLiteral("pick");
    QTest::newRow("nutrient name") << QStringLiteral("YinY") << QStringLiteral("pick");
    QTest::newRow("food name, listed") << QStringLiteral("Name") << QStringLiteral("pick");
    QTest::newRow("food name, found by the search") << QStringLiteral("Name") << QStringLiteral("search");
}

void TypeMismatchTest::nonTextColumnEndsTheProgram()
{
    QFETCH(QString, column);
    QFETCH(QString, action);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child ends by the fatal error, before it can remove its fixture folder: it makes it in ours.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    environment.insert(QString::fromLatin1(childVariable), column + QLatin1Char(':') + action);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), int(Toolkit::FatalError::TypeMismatch));
    QVERIFY2(!output.contains(QStringLiteral("数据库打开失败")), qPrintable(output));
    QVERIFY2(output.contains(QString::number(int(Toolkit::FatalError::TypeMismatch))), qPrintable(output));
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (const QString child = qEnvironmentVariable(childVariable); !child.isEmpty())
        return runChild(child.section(QLatin1Char(':'), 0, 0), child.section(QLatin1Char(':'), 1));
    TypeMismatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TypeMismatchTest.moc"
