// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// Why a change to the user database was not stored; the windows turn it into a message.
struct UserDataError
{
    enum class Kind
    {
        None,
        /// Another copy of the program kept the database busy past a short wait; the change is kept and
        /// stored as soon as the database is free.
        Busy,
        /// The change makes no sense (a row that is not there, a negative amount); nothing was stored.
        Refused,
        /// The plate holds as many foods as it may; detail: that number.
        TooManyFoods,
        /// The change was refused; code is SQLite's result code, detail the system's reason.
        CannotWrite,
    };
    Kind kind = Kind::None;
    int code = 0;
    QString detail;

    bool ok() const { return kind == Kind::None; }
    bool operator==(const UserDataError&) const = default;
};
