// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "app/ProgramFiles.h"
#include "app/icons/AppIcon.h"
#include "lookup/CompareActions.h"
#include "lookup/HistoryActions.h"
#include "lookup/LookupHandlers.h"
#include "lookup/NutrientTips.h"
#include "lookup/PlateActions.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

/// Releases the shared state once, when the run ends, however it ends.
class ShutdownGuard
{
public:
    explicit ShutdownGuard(SharedState& state) : m_state(state) {}
    ~ShutdownGuard() { m_state.release(); }
    ShutdownGuard(const ShutdownGuard&) = delete;
    ShutdownGuard& operator=(const ShutdownGuard&) = delete;

private:
    SharedState& m_state;
};

} // namespace

void preparePlatewise(QApplication& application)
{
    application.setApplicationName(QStringLiteral("platewise"));
    application.setApplicationVersion(QStringLiteral("1.0"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
    QApplication::setWindowIcon(platewiseIcon());
    // Ties the task bar's icon to the menu entry on desktops that look it up by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.platewise"));
}

int runPlatewise(QApplication& application)
{
    SharedState state;
    ShutdownGuard shutdown(state);

    Database database;
    SkinEngine skin;
    LookupFiles files = ProgramFiles::inFolder(Toolkit::programFolder());
    // The helpers read the file while the window is built; the handlers take the result when it is created.
    const Credentials credentials = files.databaseSettings.credentials();
    database.setCodePage(files.databaseSettings.codePage.value_or(QString()));
    database.openAhead(files.database, credentials.user, credentials.password);
    MainWindow window;
    window.setEncyclopedia(files.links.encyclopedia);
    LookupHandlers handlers(window, state, database, skin, std::move(files));
    // The plate is the user's: it lives in the user's folders, never beside the database.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    PlateActions plate(
        window, state, handlers.dataExport(), database,
        {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/plate.json"),
         config + QStringLiteral("/units.json"), config + QStringLiteral("/targets.json")});
    HistoryActions history(window, handlers, database, config + QStringLiteral("/history.json"));
    NutrientTips tips(window, handlers, plate);
    CompareActions compare(window, state, handlers.dataExport(), plate, database, handlers.searchSettings(),
                           config + QStringLiteral("/targets.json"));
    window.finishCreation();
    window.show();

    application.exec();
    return 0;
}
