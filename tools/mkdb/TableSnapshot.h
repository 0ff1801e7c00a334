#pragma once

#include "JetWriter.h"
#include "Table.h"

/// The tables about to be written as the program's database component will read them back (column
/// types and values), so that the food-table check runs before a file exists.
Snapshot toSnapshot(const jet::Database& database);
