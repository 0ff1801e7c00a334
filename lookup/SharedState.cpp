#include "SharedState.h"

void SharedState::release()
{
    currentCategory = QString();
    resultCategories = QStringList();
    currentFood = QString();
}
