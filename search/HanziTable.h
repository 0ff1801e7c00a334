// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

/// Per-character data of the Chinese characters U+3400 to U+9FFF, generated at build time by
/// platewise-hanzi-table (db/hanzi) from ICU's Hant-Hans and Han-Latin transforms and the hand-written
/// extra readings in db/hanzi/ExtraReadings.txt.
namespace HanziTable {
inline constexpr char16_t firstCharacter = 0x3400;
inline constexpr char16_t lastCharacter = 0x9FFF;

struct Entry
{
    char16_t simplified;    // the Simplified form; 0 when the character is its own
    std::uint16_t readings; // index into readingSets
};

/// One entry per character from firstCharacter to lastCharacter.
extern const Entry entries[];
/// Sets of toneless pinyin readings, blank-separated, the most common first, ü written v;
/// set 0 is empty (a character without a reading).
extern const char* const readingSets[];
extern const int readingSetCount;
} // namespace HanziTable
