// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

class Database;

/// Stops the run with a finding when an invariant does not hold.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

/// The fuzzer's input as bytes (no copy).
QByteArray inputBytes(const uint8_t* data, size_t size);
/// Creates the application object the database component expects (it finds the loading helper in the
/// program folder).
void makeApplication(int* argc, char*** argv);
/// A small food database in memory: PaiX and two food tables with texts, numbers, nulls and odd names.
Snapshot smallSnapshot();
/// Checks that a statement made by a Statements:: builder parses back to the table, filter and order
/// it was made from, whatever the names and texts hold.
void checkBuilderRoundTrip(const QString& table, const QString& column, const QString& text);
/// Runs what the program runs on an open database: the categories, each table's foods, one food, a
/// name search and a ranking; checks what the record sets say about themselves.
void runProgramStatements(Database& database, const QString& searchText);
