// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started on a food table it cannot wholly trust: a file platewise-mkdb made and that was
// damaged since, or one made elsewhere with values no food holds. It says so once, at start, and works.

#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using M = MainControl;
using namespace UserInput;
// Writes the program folder's mcm.mdb; false when it cannot.
using Making = std::function<bool(FoodFixture&)>;

// Three beans made into the fixture's folder by platewise-mkdb, then one bit of the first one's calcium
// (176.375 mg, a single stored once in the file) flipped; bit -1 flips none.
Making madeByMkdb(int byte, int bit)
{
    return [byte, bit](FoodFixture& fixture) {
        QTemporaryDir input;
        const auto write = [&input](const QString& name, const QByteArray& content) {
            QFile file(input.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        if (!write(QStringLiteral("PaiX.csv"), "ZhongL:text,YinY:text\n豆类,钙\n") ||
            !write(QStringLiteral("豆类.csv"),
                   "Name:text,SheB:single,RiNeng:single,XuiF:single,DanBZ:single,ZhiF:single,TangL:single,"
                   "Gai:single\n"
                   "Kidneybean,100,1400.5,10.25,21.5,1.25,60.75,176.375\n"
                   "Blackbean,100,1500,11,22,1.5,58,150\n"))
            return false;
        fixture.writeSettings(QString::fromLatin1(FoodFixture::Password));
        QProcess mkdb;
        mkdb.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-mkdb"),
                   {QStringLiteral("--password"), QString::fromLatin1(FoodFixture::Password),
                    QStringLiteral("--force"), input.path(), fixture.databasePath()});
        if (!mkdb.waitForFinished(60000) || mkdb.exitStatus() != QProcess::NormalExit || mkdb.exitCode() != 0)
            return false;
        if (bit < 0)
            return true;
        QFile file(fixture.databasePath());
        if (!file.open(QIODevice::ReadWrite))
            return false;
        QByteArray bytes = file.readAll();
        const float calcium = 176.375f;
        quint32 bits = 0;
        std::memcpy(&bits, &calcium, sizeof bits);
        const quint32 little = qToLittleEndian(bits);
        const QByteArray stored(reinterpret_cast<const char*>(&little), sizeof little);
        const qsizetype at = bytes.indexOf(stored);
        if (at < 0 || bytes.indexOf(stored, at + 1) >= 0)
            return false;
        bytes[at + byte] = char(bytes[at + byte] ^ (1 << bit));
        return file.seek(0) && file.write(bytes) == bytes.size();
    };
}

} // namespace

Q_DECLARE_METATYPE(Making)

class DamagedFileWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saysOnceAtStartAndWorks_data();
    void saysOnceAtStartAndWorks();

private:
    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    QStringList m_messages;
    QStringList m_details;
};

void DamagedFileWindowTest::init()
{
    m_fixture = std::make_unique<FoodFixture>();
    m_userFolder = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    m_details.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString& details) {
        m_messages << text;
        m_details << details;
    });
}

void DamagedFileWindowTest::cleanup()
{
    m_program.reset();
    m_userFolder.reset();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
}

void DamagedFileWindowTest::saysOnceAtStartAndWorks_data()
{
    QTest::addColumn<Making>("making");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("firstDetail"); // the first line behind the message's details
    QTest::addColumn<QString>("food");        // the second food of the first category, as the panel names it
    QTest::addColumn<QString>("calcium");     // as the details panel shows it

    QTest::newRow("made by mkdb, intact") << madeByMkdb(0, -1) << QStringList() << QString()
                                          << QStringLiteral("食品名称:  Blackbean") << QStringLiteral("150");
    QTest::newRow("made by mkdb, the lowest bit of a calcium flipped")
        << madeByMkdb(0, 0)
        << QStringList{QStringLiteral("食物数据库在生成后被修改或损坏，与生成时不符的表：豆类")} << QString()
        << QStringLiteral("食品名称:  Blackbean") << QStringLiteral("150");
    QTest::newRow("made by mkdb, a bit of a calcium's exponent flipped: 11,558,912 mg")
        << madeByMkdb(3, 3)
        << QStringList{QStringLiteral("食物数据库在生成后被修改或损坏，与生成时不符的表：豆类\n"
                                      "食物数据库中有不可信的数值，这些食物的数据可能有误")}
        << QStringLiteral("豆类 第1行（Kidneybean）：钙 11558912 mg，超过任何食物的含量（至多 15400 mg）")
        << QStringLiteral("食品名称:  Blackbean") << QStringLiteral("150");
    QTest::newRow("made elsewhere, without a digest, values past the bounds")
        << Making([](FoodFixture& fixture) { return fixture.write().isEmpty(); })
        << QStringList{QStringLiteral("食物数据库中有不可信的数值，这些食物的数据可能有误")}
        << QStringLiteral("谷物类 第1行（大米）：脂肪 106.25 克，超过食物本身的重量")
        << QStringLiteral("食品名称:  Chef's salad") << QStringLiteral("209.25");
}

void DamagedFileWindowTest::saysOnceAtStartAndWorks()
{
    QFETCH(Making, making);
    QFETCH(QStringList, messages);
    QFETCH(QString, firstDetail);
    QFETCH(QString, food);
    QFETCH(QString, calcium);
    QVERIFY(making(*m_fixture));

    m_program = ProgramHarness::startOnFile(*m_fixture, m_userFolder->path());
    MainWindow& window = m_program->window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    activate(&window);
    QCOMPARE(m_messages, messages);
    if (!messages.isEmpty())
        QCOMPARE(m_details.first().section(QLatin1Char('\n'), 0, 0), firstDetail);

    // The window works: the first category lists its foods, and a food shows its values.
    auto* categories = window.control<ListBox>(M::列表框1);
    auto* foods = window.control<ListBox>(M::列表框2);
    clickRow(categories, 0);
    QTRY_VERIFY(foods->count() > 1);
    clickRow(foods, 1);
    QCOMPARE(window.control<QLabel>(M::标签4)->text(), food);
    QCOMPARE(window.control<QLabel>(M::标签41)->text(), calcium);
    // Nothing more was said.
    QCOMPARE(m_messages, messages);
}

QTEST_MAIN(DamagedFileWindowTest)
#include "DamagedFileWindowTest.moc"
