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
        /// As many units as may be kept are kept; detail: that number.
        TooManyUnits,
        /// As many foods as may be starred are starred; detail: that number.
        TooManyStarred,
        /// The change was refused; code is SQLite's result code, detail the system's reason.
        CannotWrite,
        /// Another own food or dish has that category and name; detail: the name.
        NameTaken,
        /// As many own foods, or dishes, are kept as may be; detail: that number.
        TooManyUserFoods,
        /// The dish would hold itself, through other dishes or directly.
        DishCycle,
        /// The dishes would lie more than Dish::maxLevels one inside another; detail: that number.
        DishTooDeep,
    };
    Kind kind = Kind::None;
    int code = 0;
    QString detail;

    bool ok() const { return kind == Kind::None; }
    bool operator==(const UserDataError&) const = default;
};

/// A database found at the user database's path that could not be used, kept aside under another name.
struct UserDatabaseSetAside
{
    enum class Reason
    {
        NotADatabase, ///< the file is not an SQLite database
        Damaged,      ///< it failed the integrity check
        Foreign,      ///< it is another program's database
        Newer,        ///< a newer version of this program wrote it
    };
    Reason reason = Reason::Damaged;
    /// The database's path, where a new one is made.
    QString path;
    /// Where the old one was moved; empty when it could not be moved.
    QString keptAs;
    /// For Newer: the version found.
    int version = 0;
};
