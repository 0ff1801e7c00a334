// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "lookup/DataExport.h"
#include "plate/Pagoda.h"
#include "settings/DatabaseSettings.h"
#include "settings/LinkSettings.h"
#include "settings/SearchSettings.h"
#include "settings/SettingsFile.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <memory>

class Database;
class ListBox;
class MainWindow;
struct Nutrient;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportList;
class SkinEngine;
struct SharedState;

/// The files the created event reads: the skin, and the database with its settings; how the name
/// search matches and where the nutrient links lead; and what was wrong with the settings file.
struct LookupFiles
{
    QString skin;
    QString database;
    DatabaseSettings databaseSettings;
    SearchSettings search;
    LinkSettings links;
    /// The settings file, and why it was not read (none when it was).
    QString settings;
    std::optional<SettingsFile::ReadFailure> settingsFailure;
    /// The settings file's line that gives databaseSettings.codePage, when it comes from there; 0 otherwise.
    int codePageLine = 0;
    /// The values in it that its settings do not take; their defaults are used.
    QList<BadSetting> badSettings;
    /// The pagoda group of each food of the database (pagoda-groups.csv), and why it is not used, if so.
    PagodaMap::Loaded pagoda;
};

/// What the main window does when the user acts: the handlers of its events and the routines they share.
class LookupHandlers : public QObject
{
    Q_OBJECT

public:
    /// Connects the handlers to the window's events. The created event loads the skin from files.skin
    /// into skin and opens files.database in database, unless tables were set in memory before.
    LookupHandlers(MainWindow& window, SharedState& state, Database& database, SkinEngine& skin,
                   LookupFiles files);

    /// The main window has been created: load the skin, open the database, fill the choosers.
    void onCreated();
    /// The main window became active for the first time: the skin colour pass.
    void onFirstActivated();
    /// The user picked a category in the category list.
    void onCategoryPicked();
    /// The user picked a food in the food list (the name search also calls it for its first hit).
    void onFoodPicked();
    /// The user asked for a name search.
    void onSearchClicked();
    /// The user picked a category or a nutrient for the ranking.
    void onRankingChosen();
    /// The user double-clicked in the ranking list.
    void onRankingDoubleClicked();

    /// Fills the category list and both ranking choosers from the category table.
    void FillCategoryLists();
    /// Lists the foods of the current category in the food list.
    void ListCategoryFoods();
    /// Shows one food's values in the details panel; a name that is not found changes nothing.
    void ShowFoodDetails(const QString& category, const QString& food);
    /// Ranks the chosen category's foods by the chosen nutrient in the ranking list.
    void ShowRanking();

    /// Shows a food as picking it in the lists does: its category in the category list, the food in the
    /// food list, its details. False, changing nothing, when the database holds no such food.
    bool pickFood(const QString& category, const QString& food);
    /// Whether the ranking is per 100 kcal (nutrient density) rather than per 100 g; it ranks anew.
    void setRankingPerEnergy(bool perEnergy);
    /// Ranks by a nutrient of the catalogue (an index into Nutrients::all()) instead of the chooser's;
    /// -1 goes back to the chooser's. It ranks anew.
    void setRankingNutrient(int nutrient);
    /// Whether every category is ranked at once rather than the chosen one; it ranks anew.
    void setRankingAllCategories(bool all);
    bool rankingPerEnergy() const { return m_rankingPerEnergy; }

    /// The copy and export menus, which others extend.
    DataExport& dataExport() { return m_export; }
    /// How the name search matches, for the other windows that search.
    const SearchSettings& searchSettings() const { return m_files.search; }

signals:
    /// The details panel shows a food.
    void foodShown(const QString& category, const QString& food);
    /// The food table was opened, or could not be: what is stored for a food may have changed.
    void databaseOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Where the code page the database refused was set: the settings file's line, or the environment.
    QString codePageSettingText() const;
    /// Takes the database that was opened ahead, or opens it; says why when it cannot; fills the choosers.
    void openDatabase();
    QString rankingColumn(const QString& table, const QString& nutrient);
    /// Ranks the foods of the categories by a column (spelled either way), per 100 g or per 100 kcal,
    /// under the value column's header; with more than one category, each food's name says its own.
    void rankFoods(const QStringList& categories, const QString& column, const QString& header);
    /// The nutrient ranked by from the ranking's menu, or empty for the chooser's.
    const Nutrient* menuNutrient() const;
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void onEscape();
    void hideRanking();
    void onFocusChanged(QWidget* old, QWidget* now);
    void showDetailsHeader();
    void highlightShownFood(const QString& category, const QString& food);

    MainWindow& m_window;
    SharedState& m_state;
    Database& m_database;
    SkinEngine& m_skin;
    LookupFiles m_files;

    ListBox* m_categoryList;
    ListBox* m_foodList;
    QComboBox* m_nutrientChooser;
    QComboBox* m_categoryChooser;
    QLineEdit* m_searchText;
    QPushButton* m_searchButton;
    ReportList* m_rankingList;
    QLabel* m_nameLabel;
    QLabel* m_categoryLabel;
    QLabel* m_portionLabel;
    // The food-name header as the details panel shows it: the layout's font and the last food shown.
    QFont m_nameLabelFont;
    QString m_shownFoodCaption;
    // What a screen reader says for the food-name and category headers while the details show.
    QString m_shownFoodSpoken;
    // Where the focus was before it entered the ranking: it goes back there when the ranking closes.
    QPointer<QWidget> m_focusBeforeRanking;
    QString m_shownFoodOtherNames; // the details name label's tooltip: the shown food's other names
    bool m_rankingPerEnergy = false;
    /// From the ranking's menu: the index into Nutrients::all() ranked by (-1: the chooser's nutrient), and
    /// whether every category is ranked at once.
    int m_menuNutrient = -1;
    bool m_rankingAllCategories = false;
    /// The foods ranked by rankFoods, in the list's order (empty for the ranking of the database's own
    /// statement): double-clicking one shows it from its own category.
    std::shared_ptr<const QList<FoodKey>> m_rankedFoods;
    DataExport m_export;
};
