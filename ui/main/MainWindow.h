// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/LinkSettings.h"
#include "ui/main/ControlNames.h"

#include <QColor>
#include <QWidget>

/// The program's working window: the 77 controls of its layout table at their fixed places.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    /// The control with this layout name; nullptr when there is none of that type.
    template <class T>
    T* control(ControlName name) const
    {
        return findChild<T*>(name.toString());
    }

    /// Ends construction: raises the created event once, before the window is shown.
    void finishCreation();

    /// Paints the window's own background in this colour; its controls keep theirs.
    void setBackgroundColor(const QColor& color);
    /// The colour set by setBackgroundColour(); invalid before.
    QColor backgroundColor() const { return m_background; }

    /// Points the nutrient links at this encyclopaedia's articles (at start, the locale's choice).
    void setEncyclopedia(Encyclopedia encyclopedia);

signals:
    void created();
    void firstActivated();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openAboutWindow();
    void openFocusedMenu();
    void nameInputControls();
    void setTabOrder();

    bool m_created = false;
    bool m_activated = false;
    QColor m_background;
};
