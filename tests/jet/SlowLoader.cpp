// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-slow-loader: a stand-in for the loading helper that reads slowly but steadily, as on a huge
// file: it streams one table "Slow" (one integer column n) of five rows, a row a second, whatever its
// arguments. The loader tests plug it in with Database::setLoaderPath.

#include "jet/load/TableStream.h"

#include <QFile>

#include <chrono>
#include <thread>
#include <unistd.h>

int main()
{
    QFile output;
    if (!output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 6;
    jet::TableStreamWriter writer(&output);
    writer.beginTable(QStringLiteral("Slow"), {{QStringLiteral("n"), Value::Type::Integer}});
    for (int n = 1; n <= 5; ++n) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        writer.writeRow({Value::fromInteger(n)});
    }
    writer.endTable();
    writer.finish();
    return 0;
}
