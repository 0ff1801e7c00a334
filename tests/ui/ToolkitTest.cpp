#include "Toolkit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

constexpr const char* childModeVariable = "PLATEWISE_TOOLKIT_TEST_FATAL";

// In the child, the message box prints its text so that the parent can read it.
[[noreturn]] void runFatalErrorChild(int code)
{
    Toolkit::setMessageBoxHandler([](const QString& text) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    Toolkit::fatalError(static_cast<Toolkit::FatalError>(code));
}

} // namespace

class ToolkitTest : public QObject
{
    Q_OBJECT

private slots:
    void fatalErrorReportsItsCodeAndEndsTheProcess_data();
    void fatalErrorReportsItsCodeAndEndsTheProcess();
    void programFolderHasNoTrailingSeparator();
};

void ToolkitTest::fatalErrorReportsItsCodeAndEndsTheProcess_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("type mismatch") << int(Toolkit::FatalError::TypeMismatch);
    QTest::newRow("index out of range") << int(Toolkit::FatalError::IndexOutOfRange);
}

void ToolkitTest::fatalErrorReportsItsCodeAndEndsTheProcess()
{
    QFETCH(int, code);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), QString::number(code));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), code);
    const QString message = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(message.contains(QString::number(code)), qPrintable(message));
}

void ToolkitTest::programFolderHasNoTrailingSeparator()
{
    const QString folder = Toolkit::programFolder();
    QVERIFY(!folder.isEmpty());
    QVERIFY(!folder.endsWith(QLatin1Char('/')));
    QCOMPARE(folder + QStringLiteral("/ToolkitTest"), QCoreApplication::applicationFilePath());
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (const QByteArray code = qgetenv(childModeVariable); !code.isEmpty())
        runFatalErrorChild(code.toInt());
    ToolkitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToolkitTest.moc"
