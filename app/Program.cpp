// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Program.h"

#include "app/SecondaryWindows.h"
#include "lookup/CompareActions.h"
#include "lookup/DatabaseCatalogue.h"
#include "lookup/HistoryActions.h"
#include "lookup/NutrientTips.h"
#include "lookup/PlateActions.h"
#include "lookup/UserFoodCatalogue.h"
#include "lookup/UserFoodsActions.h"
#include "sql/Database.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/foods/UserFoodsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SkinEngine.h"
#include "userdata/Diary.h"
#include "userdata/DiaryDay.h"
#include "userdata/FoodLists.h"
#include "userdata/FoodValueLookup.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserFoods.h"
#include "userdata/UserPagoda.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QApplication>
#include <QEvent>
#include <QStandardPaths>

namespace {

const QString DatabaseName = QStringLiteral("/userdata.db");

} // namespace

/// Closing the main window while changes wait for another copy of the program asks whether to wait and
/// store them, quit without them, or go on.
class QuitGuard : public QObject
{
public:
    /// How long one wait for the other copy lasts before the question is asked again.
    static constexpr int waitMs = 5000;

    explicit QuitGuard(UserDatabase& database) : m_database(database) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        while (m_database.hasPendingChanges()) {
            const int choice =
                Toolkit::askChoice(UserDataText::pendingOnQuit(), UserDataText::pendingOnQuitChoices());
            if (choice == 0) {
                m_database.storePendingChanges(waitMs);
            } else if (choice == 1) {
                m_database.discardPendingChanges();
            } else {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    UserDatabase& m_database;
};

UserPaths UserPaths::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return {data + DatabaseName,
            {data + QStringLiteral("/plate.json"), config + QStringLiteral("/units.json"),
             config + QStringLiteral("/targets.json"), config + QStringLiteral("/history.json")}};
}

UserPaths UserPaths::inFolder(const QString& folder)
{
    return {folder + DatabaseName,
            {folder + QStringLiteral("/plate.json"), folder + QStringLiteral("/units.json"),
             folder + QStringLiteral("/targets.json"), folder + QStringLiteral("/history.json")}};
}

Program::Program(LookupFiles files, UserPaths paths, bool openAhead, const QDateTime& now)
    : m_database(std::make_unique<Database>()), m_skin(std::make_unique<SkinEngine>())
{
    // The helper reads the file while the window is built; the handlers take the result when it is created.
    if (openAhead) {
        const Credentials credentials = files.databaseSettings.credentials();
        m_database->setCodePage(files.databaseSettings.codePage.value_or(QString()));
        m_database->openAhead(files.database, credentials.user, credentials.password);
    }
    m_window = std::make_unique<MainWindow>();
    m_window->setEncyclopedia(files.links.encyclopedia);
    const SearchSettings search = files.search;
    m_pagoda = files.pagoda;
    m_handlers = std::make_unique<LookupHandlers>(*m_window, m_state, *m_database, *m_skin, std::move(files));
    m_catalogue = std::make_unique<DatabaseCatalogue>(*m_database, search);

    UserDatabase::Clock clock = &QDateTime::currentDateTime;
    if (now.isValid())
        clock = [now] { return now; };
    m_userDatabase = std::make_unique<UserDatabase>(paths.database, clock);
    QObject::connect(m_userDatabase.get(), &UserDatabase::keptAside, m_userDatabase.get(),
                     [database = m_userDatabase.get()] {
                         Toolkit::messageBox(UserDataText::setAside(*database->setAside()));
                     });
    m_import = LegacyImport::run(*m_userDatabase, paths.legacy);
    // The plate's foods are looked up once the food table is open: asking before would wait for it.
    m_values = std::make_unique<FoodValueLookup>();
    m_day = std::make_unique<DiaryDay>(*m_userDatabase, *m_values);
    m_diary = std::make_unique<Diary>(*m_userDatabase, *m_values);
    m_targets = std::make_unique<UserTargets>(*m_userDatabase, m_userDatabase->now().date());
    m_units = std::make_unique<UserUnits>(*m_userDatabase);
    m_lists = std::make_unique<FoodLists>(*m_userDatabase);
    m_userFoods = std::make_unique<UserFoods>(*m_userDatabase);
    m_userCatalogue = std::make_unique<UserFoodCatalogue>(*m_catalogue, *m_userFoods, search);
    m_userPagoda = std::make_unique<UserPagoda>(m_pagoda, *m_userFoods, *m_userCatalogue);
    QObject::connect(m_handlers.get(), &LookupHandlers::databaseOpened, m_day.get(), [this] {
        m_tableOpen = true;
        m_userCatalogue->forget();
    });
    // The plate's own foods and dishes take their new values at once.
    QObject::connect(m_userCatalogue.get(), &UserFoodCatalogue::changed, m_day.get(), [this] {
        if (m_tableOpen)
            m_values->setCatalogue(m_userCatalogue.get());
    });
    // What another copy of the program stored is seen when this one is used again.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_userDatabase.get(),
                     [database = m_userDatabase.get()](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             database->checkForChanges();
                     });

    m_plateActions = std::make_unique<PlateActions>(*m_window, m_state, m_handlers->dataExport(), *m_day);
    m_historyActions = std::make_unique<HistoryActions>(*m_window, *m_handlers, *m_lists);
    m_tips = std::make_unique<NutrientTips>(*m_window, *m_handlers, *m_day, *m_targets);
    m_compareActions = std::make_unique<CompareActions>(*m_window, m_state, m_handlers->dataExport());
    m_windows = std::make_unique<SecondaryWindows>(
        SecondaryWindows::Parts{*m_window, *m_day, *m_diary, *m_targets, *m_units, *m_lists, *m_userCatalogue,
                                *m_historyActions, *m_userFoods, *m_userPagoda});
    m_userFoodsActions = std::make_unique<UserFoodsActions>(*m_window, m_handlers->dataExport());
    SecondaryWindows* windows = m_windows.get();
    QObject::connect(m_plateActions.get(), &PlateActions::openRequested, m_window.get(),
                     [windows] { windows->showPlate(); });
    QObject::connect(m_plateActions.get(), &PlateActions::foodAdded, m_window.get(),
                     [windows] { windows->showPlate(true); });
    QObject::connect(m_compareActions.get(), &CompareActions::openRequested, m_window.get(),
                     [windows] { windows->showCompare(); });
    QObject::connect(m_compareActions.get(), &CompareActions::compareRequested, m_window.get(),
                     [windows](const QString& category, const QString& name, double grams) {
                         windows->compareFood(FoodKey{category, name}, grams);
                     });
    QObject::connect(m_historyActions.get(), &HistoryActions::listRequested, m_window.get(),
                     [windows](FoodHistoryWindow::List list) { windows->showHistory(list); });
    QObject::connect(m_historyActions.get(), &HistoryActions::userFoodChosen, m_window.get(),
                     [windows](const FoodKey& food) { windows->showUserFoods(food); });
    QObject::connect(m_userFoodsActions.get(), &UserFoodsActions::openRequested, m_window.get(),
                     [windows] { windows->showUserFoods(); });
    QObject::connect(m_userFoodsActions.get(), &UserFoodsActions::dishFromPlateRequested, m_window.get(),
                     [windows] {
                         windows->showUserFoods();
                         windows->userFoods()->dishFromPlate();
                     });
    m_quitGuard = std::make_unique<QuitGuard>(*m_userDatabase);
    m_window->installEventFilter(m_quitGuard.get());
}

// The windows go before the user's things they show, and those before their database.
Program::~Program()
{
    m_window->removeEventFilter(m_quitGuard.get());
    m_quitGuard.reset();
    m_windows.reset();
    m_userFoodsActions.reset();
    m_compareActions.reset();
    m_tips.reset();
    m_historyActions.reset();
    m_plateActions.reset();
    m_userPagoda.reset();
    m_userCatalogue.reset();
    m_userFoods.reset();
    m_lists.reset();
    m_units.reset();
    m_targets.reset();
    m_diary.reset();
    m_day.reset();
    m_values.reset();
    m_userDatabase.reset();
    m_catalogue.reset();
    m_handlers.reset();
    m_window.reset();
    m_skin.reset();
    m_database.reset();
    m_state.release();
}

void Program::start()
{
    m_window->finishCreation();
    if (const auto& aside = m_userDatabase->setAside())
        Toolkit::messageBox(UserDataText::setAside(*aside));
    if (!m_userDatabase->writeFailure().ok())
        Toolkit::messageBox(
            UserDataText::cannotWrite(m_userDatabase->path(), m_userDatabase->writeFailure()));
    else if (const QString problems = UserDataText::importProblems(m_import); !problems.isEmpty())
        Toolkit::messageBox(problems);
    m_window->show();
}
