// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

/// One typed field value as read from a Jet table; null is not the same as the empty text.
class Value
{
public:
    enum class Type
    {
        Null,
        Text,
        Integer,
        Single,
        Double,
        Currency,
        Date,
        Boolean,
        Bytes
    };

    /// A null value.
    Value() = default;
    /// A text value.
    static Value fromText(const QString& text);
    /// An integer value (Byte, Integer and Long columns).
    static Value fromInteger(qint64 number);
    /// A 4-byte floating point value.
    static Value fromSingle(float number);
    /// An 8-byte floating point value.
    static Value fromDouble(double number);
    /// A currency value counted in ten-thousandths.
    static Value fromCurrency(qint64 tenThousandths);
    /// A date as an OLE automation date (days since 1899-12-30, time as the fraction).
    static Value fromDate(double oleDate);
    /// A Yes/No value.
    static Value fromBoolean(bool flag);
    /// A byte string (OLE objects, binary columns).
    static Value fromBytes(const QByteArray& bytes);

    /// The value's type.
    Type type() const { return m_type; }
    /// True for the null value.
    bool isNull() const { return m_type == Type::Null; }
    /// True for a text value.
    bool isText() const { return m_type == Type::Text; }
    /// True for integers, floating point, currency, dates and booleans.
    bool isNumeric() const;

    /// The text shown to the user. Floating point prints in the shortest form that reads back to the
    /// same value of its own width, with an exponent (1E-07, 3.4E+38) only outside 1e-5 .. 1e15;
    /// currency with up to 4 decimals; dates as yyyy-MM-dd, plus HH:mm:ss when there is a time;
    /// booleans as Jet's VBA text "True" / "False"; bytes as lower-case hex; null as "".
    QString toText() const;
    /// The number this value stands for (currency in units, dates as OLE dates, True as -1); 0 otherwise.
    double toDouble() const;
    /// The integer of an Integer value; 0 otherwise.
    qint64 integer() const;
    /// The ten-thousandths of a Currency value; 0 otherwise.
    qint64 currency() const;
    /// The raw bytes of a Bytes value; empty otherwise.
    QByteArray bytes() const;

    /// Exact equality of type and content (for tests and the stream reader).
    bool operator==(const Value& other) const;

    /// Orders two values for ORDER BY: null first, then numbers by value, then texts (compared with
    /// the given case-folded forms), then bytes. Returns <0, 0 or >0.
    static int compare(const Value& a, QStringView aFolded, const Value& b, QStringView bFolded);

private:
    using Data = std::variant<std::monostate, QString, qint64, float, double, bool, QByteArray>;
    Value(Type type, Data data) : m_type(type), m_data(std::move(data)) {}

    Type m_type = Type::Null;
    Data m_data;
};

// A variant of implicitly shared Qt values and plain numbers: lists may move it with memmove/realloc.
Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);

/// Shortest text that reads back to the same float (see Value::toText).
QString formatSingle(float number);
/// Shortest text that reads back to the same double (see Value::toText).
QString formatDouble(double number);
