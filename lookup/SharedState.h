#pragma once

#include <QString>
#include <QStringList>

/// The values the lookup handlers share for the whole run.
struct SharedState
{
    /// 0: the food list shows one category's foods; 1: it shows the hits of a name search.
    int SearchMode = 0;
    /// The food table whose foods are listed or whose food is being looked up.
    QString CurrentCategory;
    /// In search mode, the food table of each row of the food list, row for row.
    QStringList ResultCategories;
    /// The food whose details were last asked for from the food list.
    QString CurrentFood;

    /// Releases the texts and the list; the program's shutdown runs it once.
    void release();
};
