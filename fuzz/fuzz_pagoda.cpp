// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pagoda groups file beside the program: any bytes as the group of each category and food. A text
// refused is not used at all and names a line; one read places the foods its rows name.

#include "fuzz/FuzzSupport.h"
#include "plate/Pagoda.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(inputBytes(data, size));
    std::optional<PagodaMapError> error;
    const PagodaMap map = PagodaMap::parse(text, &error);
    if (error) {
        FUZZ_CHECK(map.isEmpty() && error->kind == PagodaMapError::Kind::BadLine && error->line >= 1);
        return 0;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() == 3 && !line.contains(QLatin1Char('"')) && !line.startsWith(QLatin1Char('#')) &&
            cells[0] != QLatin1String("category")) {
            const PagodaGroup* group = map.groupOf(cells[0].trimmed(), cells[1].trimmed());
            FUZZ_CHECK(group && group->takesFoods());
        }
    }
    return 0;
}
