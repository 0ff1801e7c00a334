// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/CalendarKeys.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>

namespace {

class Opener : public QObject
{
public:
    explicit Opener(QDateEdit* edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 && !(key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier))
            return QObject::eventFilter(watched, event);
        QCalendarWidget* calendar = m_edit->calendarWidget();
        calendar->setSelectedDate(m_edit->date());
        QWidget* popup = calendar->window();
        popup->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
        popup->show();
        calendar->setFocus(Qt::PopupFocusReason);
        return true;
    }

private:
    QDateEdit* m_edit;
};

} // namespace

void CalendarKeys::install(QDateEdit* edit)
{
    edit->installEventFilter(new Opener(edit));
}
