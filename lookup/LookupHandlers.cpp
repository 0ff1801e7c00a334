#include "LookupHandlers.h"

#include "MainWindow.h"
#include "SharedState.h"

LookupHandlers::LookupHandlers(MainWindow& window, SharedState& state) : m_window(window), m_state(state)
{
    connect(&m_window, &MainWindow::created, this, &LookupHandlers::onCreated);
    connect(&m_window, &MainWindow::firstActivated, this, &LookupHandlers::onFirstActivated);
}

void LookupHandlers::onCreated() {}

void LookupHandlers::onFirstActivated() {}
