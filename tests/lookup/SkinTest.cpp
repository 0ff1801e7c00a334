// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "ui/common/Toolkit.h"
#include "ui/main/HyperlinkLabel.h"
#include "ui/main/Layout.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

/// The skin file and the colour pass on first activation, on the real main window.
class SkinTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void skinFiles_data();
    void skinFiles();
    void styleSheetImages_data();
    void styleSheetImages();
    void colorPassPaintsTheWindowFrameLinksAndLabelsOnly();
    void bundledSkinStylesTheInputControls();

private:
    QColor startAndActivate(FoodFixture& fixture);

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Database> m_database;
    // Held by value and overwritten with a fresh engine at each start, so a skin loaded for one
    // data row can't reach the next.
    SkinEngine m_skin;
    std::unique_ptr<LookupHandlers> m_handlers;
    SharedState m_state;
    QStringList m_messages;
    // Copy of the application's style sheet taken after creation but before the window is shown.
    QString m_appliedStyleSheet;
};

void SkinTest::initTestCase()
{
    applyLayoutFonts();
    // Message texts are collected instead of shown, which lets skinFiles() require that a rejected
    // skin raises none.
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
}

void SkinTest::cleanup()
{
    // The handlers were built on the window, so they go first. Qt Test calls cleanup() after each
    // data row, so every start finds both pointers empty.
    m_handlers.reset();
    m_window.reset();
    m_messages.clear();
    // The style sheet belongs to the application and outlives the window; left in place, it could
    // leak into a later row that expects none.
    qApp->setStyleSheet(QString());
}

// Starts the program on the fixture's folder and returns the window's colour once it is active. An
// invalid colour means activation timed out; callers fail on it, because each compares with a
// valid colour or checks isValid().
QColor SkinTest::startAndActivate(FoodFixture& fixture)
{
    m_window = std::make_unique<MainWindow>();
    m_database = std::make_unique<Database>();
    m_skin = SkinEngine();
    m_handlers = std::make_unique<LookupHandlers>(*m_window, m_state, *m_database, m_skin,
                                                  ProgramFiles::inFolder(fixture.folder()));
    m_window->finishCreation();
    // Read before show(), so the sheet has to be in place by the end of creation, whereas the
    // colour is read only after activation.
    m_appliedStyleSheet = qApp->styleSheet();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get())) {
        return {};
    }
    return m_window->backgroundColor();
}

void SkinTest::skinFiles_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<QColor>("color"); // invalid: the palette's own window colour
    QTest::addColumn<QString>("styleSheet");

    const QByteArray styled =
        "# a comment\nname = test\nbackground = #336699\n[stylesheet]\nQPushButton { color: red; }\n";
    // The sheet is everything after the [stylesheet] line, final newline included; the comment and
    // the name entry before it do no harm.
    QTest::newRow("color and style sheet")
        << styled << QColor(0x33, 0x66, 0x99) << QStringLiteral("QPushButton { color: red; }\n");
    QTest::newRow("color only, upper case")
        << QByteArray("BACKGROUND=#A0B0C0") << QColor(0xa0, 0xb0, 0xc0) << QString();
    // A null array means no skin file is written at all, unlike the next row, whose non-null empty
    // array produces a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << QColor() << QString();
    QTest::newRow("empty") << QByteArray("") << QColor() << QString();
    // The explicit length keeps the NUL byte: 21 bytes for the colour line plus 3 binary ones make
    // 24. The valid colour comes first, so the row shows that the whole file is dropped, not just
    // its tail.
    QTest::newRow("binary") << QByteArray("background = #112233\n\0\xff\xfe", 24) << QColor() << QString();
    // QColor itself knows this name, yet the skin is expected to refuse it.
    QTest::newRow("not a color") << QByteArray("background = teal\n") << QColor() << QString();
    QTest::newRow("line without a key")
        << QByteArray("background = #112233\nnonsense\n") << QColor() << QString();
    // Without a colour the sheet is not applied either.
    QTest::newRow("style sheet without color")
        << QByteArray("[stylesheet]\nQLabel { color: red; }\n") << QColor() << QString();
    QByteArray huge = "background = #112233\n[stylesheet]\n";
    // The 34 bytes already there put the file over the limit by that much. Its colour is valid and
    // the padding falls in the style sheet section, leaving size as the reason for refusal.
    huge.append(QByteArray(SkinEngine::maxFileSize, ' '));
    QTest::newRow("huge") << huge << QColor() << QString();
}

void SkinTest::skinFiles()
{
    QFETCH(QByteArray, skin);
    QFETCH(QColor, color);
    QFETCH(QString, styleSheet);

    FoodFixture fixture;
    QVERIFY(fixture.write().isEmpty());
    if (!skin.isNull()) {
        fixture.writeSkin(skin);
    }
    const QColor plain = QApplication::palette().color(QPalette::Window);
    const QColor applied = startAndActivate(fixture);
    QCOMPARE(applied, color.isValid() ? color : plain);
    QCOMPARE(m_appliedStyleSheet, styleSheet);
    QCOMPARE(m_messages, QStringList{QString::fromUtf8(FoodFixture::UntrustedValues)});
    // The colour pass ran either way: the labels carry the same colour.
    auto* label = m_window->control<QLabel>(MainControl::标签32);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), applied);
}

void SkinTest::styleSheetImages_data()
{
    QTest::addColumn<QString>("url");     // PROGRAM: the skin's folder, OUTSIDE: the folder beside it
    QTest::addColumn<QString>("applied"); // the rule as the style sheet applied has it

    QTest::newRow("image in the folder, relative") << "good.png"
                                                   << "url(\"PROGRAM/good.png\")";
    QTest::newRow("image in the folder, quoted") << "'images/good.png'"
                                                 << "url(\"PROGRAM/images/good.png\")";
    QTest::newRow("image in the folder, absolute") << "PROGRAM/good.png"
                                                   << "url(\"PROGRAM/good.png\")";
    QTest::newRow("named pipe") << "fifo"
                                << "none";
    QTest::newRow("named pipe, absolute") << "PROGRAM/fifo"
                                          << "none";
    QTest::newRow("device") << "/dev/zero"
                            << "none";
    QTest::newRow("outside, absolute") << "OUTSIDE/outside.png"
                                       << "none";
    QTest::newRow("outside, up a folder") << "../outside/outside.png"
                                          << "none";
    QTest::newRow("up and back in") << "../program/good.png"
                                    << "url(\"PROGRAM/good.png\")";
    QTest::newRow("link out of the folder") << "link.png"
                                            << "none";
    QTest::newRow("folder") << "images"
                            << "none";
    QTest::newRow("missing") << "nothing.png"
                             << "none";
    QTest::newRow("image larger than 4 MiB") << "huge.png"
                                             << "none";
    QTest::newRow("resource") << ":/qt-project.org/styles/commonstyle/images/up-16.png"
                              << "none";
}

void SkinTest::styleSheetImages()
{
    QFETCH(QString, url);
    QFETCH(QString, applied);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/program");
    const QString outside = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(program + QStringLiteral("/images")) && QDir().mkpath(outside));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(program + QStringLiteral("/good.png")));
    QVERIFY(image.save(program + QStringLiteral("/images/good.png")));
    QVERIFY(image.save(outside + QStringLiteral("/outside.png")));
    QVERIFY(QFile::link(outside + QStringLiteral("/outside.png"), program + QStringLiteral("/link.png")));
    QVERIFY(::mkfifo(QFile::encodeName(program + QStringLiteral("/fifo")).constData(), 0600) == 0);
    QFile huge(program + QStringLiteral("/huge.png"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(4 * 1024 * 1024 + 1));
    huge.close();

    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("PROGRAM"), program).replace(QStringLiteral("OUTSIDE"), outside);
    };
    const QString skinPath = program + QStringLiteral("/mxskin24.skn");
    QFile skin(skinPath);
    QVERIFY(skin.open(QIODevice::WriteOnly));
    skin.write(QStringLiteral("background = #336699\n[stylesheet]\nQLabel { background-image: url(%1); }\n"
                              "QPushButton { color: blue; }\n")
                   .arg(place(url))
                   .toUtf8());
    skin.close();

    // A child process: a skin whose image blocks fails here on the timeout. It runs in the program folder,
    // where a relative name would be found if it were not resolved in the skin's folder.
    QProcess probe;
    probe.setWorkingDirectory(program);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-skin-probe"), {skinPath});
    const bool finished = probe.waitForFinished(20000);
    if (!finished) {
        probe.kill();
        probe.waitForFinished();
    }
    QVERIFY2(finished, "the skin blocked the program");
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()),
             QStringLiteral("QLabel { background-image: %1; }\nQPushButton { color: blue; }\n")
                 .arg(place(applied)));
}

void SkinTest::colorPassPaintsTheWindowFrameLinksAndLabelsOnly()
{
    FoodFixture fixture;
    QVERIFY(fixture.write().isEmpty());
    fixture.writeSkin("background = #204060\n");
    const QColor skin(0x20, 0x40, 0x60);
    QCOMPARE(startAndActivate(fixture), skin);

    int labels = 0;
    int links = 0;
    for (const LayoutRow& row : mainWindowLayout()) {
        auto* widget = m_window->control<QWidget>(row.name);
        // Layout rows without a widget are skipped and not counted.
        if (!widget) {
            continue;
        }
        const QColor background = widget->palette().color(QPalette::Window);
        switch (row.kind) {
        case ControlKind::Label:
            ++labels;
            QVERIFY2(widget->autoFillBackground() && background == skin, qPrintable(row.name.toString()));
            break;
        // Links need only the palette colour; unlike labels and group boxes, they aren't required
        // to fill their background.
        case ControlKind::HyperlinkLabel:
            ++links;
            QVERIFY2(background == skin, qPrintable(row.name.toString()));
            break;
        case ControlKind::GroupBox:
            QVERIFY(widget->autoFillBackground() && background == skin);
            break;
        default:
            // Qt hands a parent's palette down to its children, so this also catches the colour
            // arriving by inheritance.
            QVERIFY2(background != skin, qPrintable(row.name.toString()));
            break;
        }
    }
    // Exact totals keep the loop from passing merely because controls were not found.
    QCOMPARE(labels, 55);
    QCOMPARE(links, 12);

    // The pass runs once: a later activation leaves colours changed since alone.
    auto* label = m_window->control<QLabel>(MainControl::标签1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    label->setPalette(palette);
    // A second window has to take the activation away first; otherwise activating the main window
    // again would change nothing and prove nothing.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::yellow));
}

void SkinTest::bundledSkinStylesTheInputControls()
{
    QFile bundled(QCoreApplication::applicationDirPath() + QStringLiteral("/mxskin24.skn"));
    QVERIFY(bundled.open(QIODevice::ReadOnly));
    FoodFixture fixture;
    QVERIFY(fixture.write().isEmpty());
    fixture.writeSkin(bundled.readAll());
    // A valid colour shows only that the window became active, since a refused skin yields one
    // too; the borders below show that the sheet took effect.
    QVERIFY(startAndActivate(fixture).isValid());

    // Its style sheet draws a one-pixel border in its green (darker on the focused control) around the edit
    // box, the lists, the ranking list and the choosers, whatever classes they are made of.
    const QList<QColor> borders{QColor(0x9f, 0xb9, 0x9b), QColor(0x4f, 0x7f, 0x4a)};
    auto* ranking = m_window->control<QWidget>(MainControl::超级列表框1);
    ranking->show();
    for (const auto name : {MainControl::编辑框1, MainControl::列表框1, MainControl::列表框2,
                            MainControl::超级列表框1, MainControl::组合框1, MainControl::组合框2}) {
        auto* widget = m_window->control<QWidget>(name);
        QVERIFY(widget);
        const QImage image = widget->grab().toImage();
        // Halfway down the left edge, for example row 12 of a 24-pixel-high control, the pixel
        // lies on the border and away from the corners.
        const QColor edge = image.pixelColor(0, image.height() / 2);
        QVERIFY2(borders.contains(edge), qPrintable(name.toString() + QStringLiteral(": ") + edge.name()));
    }
}

QTEST_MAIN(SkinTest)
#include "SkinTest.moc"
