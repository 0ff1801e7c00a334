// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-hanzi-table: writes the per-character table of Chinese characters the name search folds
// names with (see HanziTable.h), from ICU's Hant-Hans and Han-Latin transforms and a hand-written list
// of extra readings. Run by the build; the program itself does not link ICU.
//   platewise-hanzi-table EXTRA_READINGS.txt OUTPUT.cpp

#include "search/HanziTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/uversion.h>
#include <vector>

namespace {

using Readings = std::vector<std::string>;

std::unique_ptr<icu::Transliterator> transform(const char* id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> result(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !result) {
        std::fprintf(stderr, "platewise-hanzi-table: ICU has no transform %s: %s\n", id, u_errorName(status));
        std::exit(1);
    }
    return result;
}

/// A reading as ICU writes it ("lǜ") in the table's form: lower-case ASCII without tones, ü as v.
/// Empty when the text is not one Latin syllable.
std::string toneless(const icu::UnicodeString& latin)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::UnicodeString decomposed = nfd->normalize(latin, status);
    if (U_FAILURE(status))
        return {};
    std::string result;
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        const char16_t c = decomposed[i];
        if (c == 0x0308 && !result.empty() && result.back() == 'u')
            result.back() = 'v';
        else if (c >= 0x0300 && c <= 0x036F)
            continue;
        else if (c >= 'a' && c <= 'z')
            result += char(c);
        else if (c >= 'A' && c <= 'Z')
            result += char(c - 'A' + 'a');
        else
            return {};
    }
    return result;
}

/// "字 reading reading ..." lines; # starts a comment.
std::map<char16_t, Readings> readExtraReadings(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "platewise-hanzi-table: cannot read %s\n", path);
        std::exit(1);
    }
    std::map<char16_t, Readings> extra;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string character;
        if (!(words >> character))
            continue;
        const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(character);
        if (unicode.length() != 1 || unicode[0] < HanziTable::firstCharacter ||
            unicode[0] > HanziTable::lastCharacter) {
            std::fprintf(stderr, "platewise-hanzi-table: %s:%d: not one Chinese character\n", path, number);
            std::exit(1);
        }
        std::string reading;
        while (words >> reading) {
            if (toneless(icu::UnicodeString::fromUTF8(reading)) != reading) {
                std::fprintf(stderr, "platewise-hanzi-table: %s:%d: %s is not a toneless reading\n", path,
                             number, reading.c_str());
                std::exit(1);
            }
            extra[unicode[0]].push_back(reading);
        }
    }
    return extra;
}

void addUnique(Readings& readings, const Readings& more)
{
    for (const std::string& r : more) {
        if (std::find(readings.begin(), readings.end(), r) == readings.end())
            readings.push_back(r);
    }
}

int writeTable(const char* extraReadingsPath, const char* outputPath)
{
    const std::map<char16_t, Readings> extra = readExtraReadings(extraReadingsPath);
    const auto toSimplified = transform("Hant-Hans");
    const auto toLatin = transform("Han-Latin");

    const int count = HanziTable::lastCharacter - HanziTable::firstCharacter + 1;
    std::vector<char16_t> simplified(count, 0);
    std::vector<Readings> readings(count);
    for (int i = 0; i < count; ++i) {
        const char16_t c = char16_t(HanziTable::firstCharacter + i);
        icu::UnicodeString folded(c);
        toSimplified->transliterate(folded);
        if (folded.length() == 1 && folded[0] != c && folded[0] >= HanziTable::firstCharacter &&
            folded[0] <= HanziTable::lastCharacter)
            simplified[i] = folded[0];
    }
    for (int i = 0; i < count; ++i) {
        const char16_t c = char16_t(HanziTable::firstCharacter + i);
        const char16_t s = simplified[i] ? simplified[i] : c;
        // The character's own reading first, else its Simplified form's; the extra readings of both.
        for (const char16_t source : {c, s}) {
            icu::UnicodeString latin(source);
            toLatin->transliterate(latin);
            const std::string reading = toneless(latin);
            if (!reading.empty()) {
                addUnique(readings[i], {reading});
                break;
            }
        }
        for (const char16_t source : {c, s}) {
            const auto found = extra.find(source);
            if (found != extra.end())
                addUnique(readings[i], found->second);
        }
    }

    // Each distinct set of readings once, as "a b c"; set 0 is the empty set.
    std::vector<std::string> sets{""};
    std::map<std::string, int> setIndex{{"", 0}};
    std::vector<int> entrySet(count);
    for (int i = 0; i < count; ++i) {
        std::string joined;
        for (const std::string& r : readings[i])
            joined += (joined.empty() ? "" : " ") + r;
        const auto [it, added] = setIndex.emplace(joined, int(sets.size()));
        if (added)
            sets.push_back(joined);
        entrySet[i] = it->second;
    }

    std::ofstream out(outputPath);
    out << "// Generated by platewise-hanzi-table from ICU " U_ICU_VERSION
           " (Hant-Hans, Han-Latin) and the extra readings; do not edit.\n"
           "#include \"search/HanziTable.h\"\n\n"
           "const char* const HanziTable::readingSets[] = {\n";
    for (const std::string& set : sets)
        out << "    \"" << set << "\",\n";
    out << "};\nconst int HanziTable::readingSetCount = " << sets.size() << ";\n\n"
        << "const HanziTable::Entry HanziTable::entries[] = {\n";
    for (int i = 0; i < count; ++i) {
        out << (i % 8 == 0 ? "    " : " ") << "{" << int(simplified[i]) << "," << entrySet[i] << "},";
        if (i % 8 == 7 || i + 1 == count)
            out << "\n";
    }
    out << "};\n";
    if (!out) {
        std::fprintf(stderr, "platewise-hanzi-table: cannot write %s\n", outputPath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: platewise-hanzi-table EXTRA_READINGS.txt OUTPUT.cpp\n");
        return 2;
    }
    const int status = writeTable(argv[1], argv[2]);
    // ICU's caches go too, so a leak checker sees nothing left.
    u_cleanup();
    return status;
}
