#include "lookup/SharedState.h"

void SharedState::release()
{
    CurrentCategory = QString();
    ResultCategories = QStringList();
    CurrentFood = QString();
}
