#include "Database.h"
#include "FoodFixture.h"
#include "LookupHandlers.h"
#include "MainWindow.h"
#include "SharedState.h"
#include "SkinEngine.h"
#include "Toolkit.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

constexpr const char* ChildVariable = "PLATEWISE_TYPE_MISMATCH_COLUMN";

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
// text, and then does what reads that column. It only returns if nothing ended the process.
int runChild(const QString& column)
{
    Toolkit::setMessageBoxHandler([](const QString& text) {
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
    window.control<QListWidget>(MainControl::列表框1)->setCurrentRow(0);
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
    QTest::newRow("category name") << QStringLiteral("ZhongL");
    QTest::newRow("nutrient name") << QStringLiteral("YinY");
    QTest::newRow("food name") << QStringLiteral("Name");
}

void TypeMismatchTest::nonTextColumnEndsTheProgram()
{
    QFETCH(QString, column);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), column);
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
    if (const QString column = qEnvironmentVariable(ChildVariable); !column.isEmpty()) {
        return runChild(column);
    }
    TypeMismatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TypeMismatchTest.moc"
