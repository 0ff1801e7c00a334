// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Value.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

namespace {

// Writes shortest round-trip digits, then lays them out plainly for ordinary magnitudes and with a
// VBA-style exponent (1E-07, 3.4E+38) for very small or very large ones.
template <typename Float>
QString formatShortest(Float number)
{
    // NaN and the infinities must leave here: to_chars spells them without an exponent, so the
    // std::stoi call below would find no number and throw.
    if (std::isnan(number))
        return QStringLiteral("NaN");
    if (std::isinf(number))
        return number < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Also catches negative zero, which would otherwise print as "-0".
    if (number == 0)
        return QStringLiteral("0");

    char buffer[64];
    // to_chars adds no terminating zero, so result.ptr marks the end of the text. The 64 bytes are
    // ample for the shortest digits of a float or double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    // scientific looks like "-d.dddde+XX".
    const auto ePos = scientific.find('e');
    std::string mantissa = scientific.substr(0, ePos);
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9')
            digits += c;
    }

    std::string out = negative ? "-" : "";
    // The exponent is that of the first digit, so 1e-5 still prints as 0.00001 and 1e15 is the
    // first power of ten to print as 1E+15.
    if (exponent < -5 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent < 0) {
        // 0.00125 has digits "125" and exponent -3: two zeros after the point, then the digits.
        out += "0." + std::string(-exponent - 1, '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // A whole number whose trailing zeros were dropped gets them back: 1500 has digits "15"
        // and exponent 3, so two zeros are added.
        out += digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        // The point falls inside the digits: 12.5 has digits "125" and exponent 1, so two digits
        // go before it.
        out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// Splits the count into units and a four-digit remainder, with the sign kept apart because a zero
// unit part cannot carry it: -5000 becomes "-0.5".
QString formatCurrency(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // Work on the unsigned magnitude so the smallest qint64 does not overflow.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(tenThousandths) : tenThousandths;
    QString text = QString::number(magnitude / 10000);
    // The padding keeps the decimal places right: 10500 leaves 500, written "0500" and trimmed to
    // "05", giving 1.05. For 20000 all four zeros go, and the point with them.
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString formatDate(double oleDate)
{
    // Values that are not finite or lie beyond three million days either way print as plain
    // numbers, which also keeps the conversion to whole days in range.
    if (!std::isfinite(oleDate) || std::abs(oleDate) > 3e6)
        return formatShortest(oleDate);
    // Negative OLE dates count days back but the time forward: -1.25 is 1899-12-29 06:00.
    double days = std::trunc(oleDate);
    double fraction = std::abs(oleDate - days);
    // Rounds to the nearest second, since most times of day have no exact binary fraction and
    // truncation could show one second too few.
    qint64 seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += oleDate < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds != 0)
        text += QLatin1Char(' ') +
                QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
    return text;
}

// Gives the group a value sorts in. The switch in compare() uses these numbers as its cases, so
// change both together.
int typeRank(const Value& v)
{
    if (v.isNull())
        return 0;
    if (v.isNumeric())
        return 1;
    if (v.isText())
        return 2;
    return 3;
}

} // namespace

QString formatSingle(float number)
{
    // Keeps the float instantiation: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    return formatShortest(number);
}

QString formatDouble(double number)
{
    return formatShortest(number);
}

Value Value::fromText(const QString& text)
{
    return Value(Type::Text, text);
}

Value Value::fromInteger(qint64 number)
{
    return Value(Type::Integer, number);
}

Value Value::fromSingle(float number)
{
    return Value(Type::Single, number);
}

Value Value::fromDouble(double number)
{
    return Value(Type::Double, number);
}

Value Value::fromCurrency(qint64 tenThousandths)
{
    return Value(Type::Currency, tenThousandths);
}

Value Value::fromDate(double oleDate)
{
    return Value(Type::Date, oleDate);
}

Value Value::fromBoolean(bool flag)
{
    return Value(Type::Boolean, flag);
}

Value Value::fromBytes(const QByteArray& bytes)
{
    return Value(Type::Bytes, bytes);
}

bool Value::isNumeric() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
    case Type::Date:
    case Type::Boolean:
        return true;
    default:
        return false;
    }
}

QString Value::toText() const
{
    switch (m_type) {
    case Type::Null:
        return QString();
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::Integer:
        return QString::number(std::get<qint64>(m_data));
    case Type::Single:
        return formatSingle(std::get<float>(m_data));
    case Type::Double:
        return formatDouble(std::get<double>(m_data));
    case Type::Currency:
        return formatCurrency(std::get<qint64>(m_data));
    case Type::Date:
        return formatDate(std::get<double>(m_data));
    case Type::Boolean:
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Bytes:
        return QString::fromLatin1(std::get<QByteArray>(m_data).toHex());
    }
    return QString();
}

double Value::toDouble() const
{
    switch (m_type) {
    case Type::Integer:
        return static_cast<double>(std::get<qint64>(m_data));
    case Type::Single:
        // Widening is exact, so a Single 0.1 compares greater than a Double 0.1.
        return std::get<float>(m_data);
    case Type::Double:
    case Type::Date:
        return std::get<double>(m_data);
    case Type::Currency:
        return static_cast<double>(std::get<qint64>(m_data)) / 10000.0;
    case Type::Boolean:
        // As True counts as -1, it sorts before False.
        return std::get<bool>(m_data) ? -1.0 : 0.0;
    default:
        return 0.0;
    }
}

qint64 Value::integer() const
{
    return m_type == Type::Integer ? std::get<qint64>(m_data) : 0;
}

qint64 Value::currency() const
{
    // The type check matters although Integer holds a qint64 too: an Integer 5 gives 0 here, not
    // five ten-thousandths.
    return m_type == Type::Currency ? std::get<qint64>(m_data) : 0;
}

QByteArray Value::bytes() const
{
    return m_type == Type::Bytes ? std::get<QByteArray>(m_data) : QByteArray();
}

bool Value::operator==(const Value& other) const
{
    // Stricter than compare(): Integer 2 and Double 2.0 tie there but are not equal here.
    return m_type == other.m_type && m_data == other.m_data;
}

// The folded forms are read only when both values are texts; for other pairs their content has no
// effect.
int Value::compare(const Value& a, QStringView aFolded, const Value& b, QStringView bFolded)
{
    const int rankA = typeRank(a);
    const int rankB = typeRank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 1: {
        // Integers are compared directly because double cannot tell neighbours above 2^53 apart:
        // 9007199254740992 and 9007199254740993 would tie.
        if (a.type() == Type::Integer && b.type() == Type::Integer) {
            const qint64 x = a.integer(), y = b.integer();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2:
        // Texts whose folded forms match tie, even if their originals differ in case.
        return aFolded.compare(bFolded);
    case 3:
        return a.bytes() < b.bytes() ? -1 : (b.bytes() < a.bytes() ? 1 : 0);
    default:
        return 0;
    }
}
