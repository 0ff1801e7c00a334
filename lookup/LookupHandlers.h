#pragma once

#include <QObject>

class MainWindow;
struct SharedState;

/// What the main window does when the user acts: the handlers of its events.
class LookupHandlers : public QObject
{
    Q_OBJECT

public:
    LookupHandlers(MainWindow& window, SharedState& state);

    /// The main window has been created: load the skin, open the database, fill the choosers.
    void onCreated();
    /// The main window became active for the first time: the skin colour pass.
    void onFirstActivated();

private:
    MainWindow& m_window;
    SharedState& m_state;
};
