// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/SelectStatement.h"

#include <QList>

namespace {

// Turns the text of one statement into a SelectStatement, or into an error text that names a
// position. parse first has tokenize cut the whole text into a token list, then walks that list
// once with a Parser, whose methods step past a token only when it is the one asked for. A failed
// test leaves the position alone, so parse can try alternatives in turn, such as =, LIKE and
// MATCHES. Names are checked for their form only; whether a table or column exists is left to the
// caller.
struct Token
{
    // Keywords and bare names both arrive as Word, and Parser tells them apart. Bracketed is a
    // kind of its own, so [order] is a name and not the keyword.
    enum Kind
    {
        Word,
        Bracketed,
        Literal,
        Symbol,
        End
    } kind = End;
    QString text;
    // Zero-based offset of the token's first character in the statement, the opening quote or
    // bracket included; fail reports it.
    qsizetype position = 0;
};

// Words that cannot be bare names, in any case. PINYIN and VARIANTS are not listed, so columns
// with those names need no brackets.
const char* const keywords[] = {"select", "from",  "where", "like", "matches",
                                "using",  "order", "by",    "asc",  "desc"};

bool isWordChar(QChar c)
{
    // Non-ASCII characters other than spaces count as word characters, so Chinese names stand
    // bare. That includes full-width punctuation: a full-width comma joins two names into one
    // instead of separating them.
    if (c.unicode() >= 0x80)
        return !c.isSpace();
    return c.isLetterOrNumber() || c == u'_';
}

bool isKeyword(const QString& word)
{
    for (const char* k : keywords) {
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Reads a 'literal' or a [name] that starts at *i, up to its closing character; a doubled closing
// character inside stands for one. False when the closing character never comes.
bool readDelimited(const QString& s, qsizetype* i, char16_t closing, QString* text)
{
    ++*i;
    while (*i < s.size()) {
        if (s[*i] == closing) {
            // The doubled character must be tested before the single one, or the text would end at
            // the first of the pair: 'it''s' reads as it's, and '''' as one quote.
            if (*i + 1 < s.size() && s[*i + 1] == closing) {
                *text += closing;
                *i += 2;
                continue;
            }
            ++*i;
            return true;
        }
        *text += s[(*i)++];
    }
    return false;
}

// Splits the statement into tokens; returns false with *error on an unterminated literal or bracket
// or a character the dialect does not use.
bool tokenize(const QString& s, QList<Token>* tokens, QString* error)
{
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token;
        // Taken before i moves on, so errors point at the start of the token and not at where
        // reading stopped.
        token.position = i;
        if (c == u'\'') {
            token.kind = Token::Literal;
            if (!readDelimited(s, &i, u'\'', &token.text)) {
                *error = QStringLiteral("unterminated text literal at position %1").arg(token.position);
                return false;
            }
        } else if (c == u'[') {
            token.kind = Token::Bracketed;
            if (!readDelimited(s, &i, u']', &token.text)) {
                *error = QStringLiteral("unterminated [name] at position %1").arg(token.position);
                return false;
            }
        } else if (c == u'*' || c == u'=' || c == u',') {
            token.kind = Token::Symbol;
            token.text = c;
            ++i;
        } else if (isWordChar(c)) {
            token.kind = Token::Word;
            // Stops at the first character that is no word character, so blanks are optional
            // around symbols and quotes: LIKE'%a%' gives the word LIKE and then a literal.
            while (i < s.size() && isWordChar(s[i]))
                token.text += s[i++];
        } else {
            *error = QStringLiteral("unexpected character '%1' at position %2").arg(c).arg(i);
            return false;
        }
        tokens->append(token);
    }
    // The closing End token lets Parser read m_tokens[m_pos] without a bounds check: none of its
    // methods steps past an End.
    Token end;
    end.position = s.size();
    tokens->append(end);
    return true;
}

// A cursor over the tokens. keyword and symbol only test and write no error, so they suit optional
// parts; expectKeyword, identifier and literal report a mismatch through fail. The token list is
// held by reference and must outlive the parser.
class Parser
{
public:
    Parser(const QList<Token>& tokens, QString* error) : m_tokens(tokens), m_error(error) {}

    bool keyword(const char* word)
    {
        const Token& t = m_tokens[m_pos];
        // The kind is tested as well as the text, so that 'from' in quotes or [from] in brackets
        // is not taken for the keyword.
        if (t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool expectKeyword(const char* word)
    {
        if (keyword(word))
            return true;
        return fail(QStringLiteral("expected %1").arg(QString::fromLatin1(word).toUpper()));
    }

    bool symbol(QChar c)
    {
        const Token& t = m_tokens[m_pos];
        if (t.kind == Token::Symbol && t.text == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool identifier(QString* name, const QString& what)
    {
        const Token& t = m_tokens[m_pos];
        if (t.kind == Token::Bracketed || (t.kind == Token::Word && !isKeyword(t.text))) {
            // Only brackets can give a blank name, as in [] or [ ]. The trimmed text serves this
            // test alone; the name is stored with its blanks.
            if (t.text.trimmed().isEmpty())
                return fail(QStringLiteral("empty %1 name").arg(what));
            *name = t.text;
            ++m_pos;
            return true;
        }
        return fail(QStringLiteral("expected a %1 name").arg(what));
    }

    bool literal(QString* text)
    {
        const Token& t = m_tokens[m_pos];
        if (t.kind == Token::Literal) {
            *text = t.text;
            ++m_pos;
            return true;
        }
        return fail(QStringLiteral("expected a quoted text"));
    }

    bool atEnd() const { return m_tokens[m_pos].kind == Token::End; }

    // Describes the current token, so it must be called before stepping on: "select * form t"
    // gives "expected FROM at position 9, found 'form'". It returns false so that callers can
    // return its result directly.
    bool fail(const QString& message)
    {
        const Token& t = m_tokens[m_pos];
        const QString found =
            t.kind == Token::End ? QStringLiteral("end of statement") : QStringLiteral("'%1'").arg(t.text);
        *m_error = QStringLiteral("%1 at position %2, found %3").arg(message).arg(t.position).arg(found);
        return false;
    }

private:
    const QList<Token>& m_tokens;
    QString* m_error;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<SelectStatement> SelectStatement::parse(const QString& statement, QString* error)
{
    QString scratch;
    // Callers may pass null for error; the scratch text lets the code below write to it without
    // testing.
    if (!error)
        error = &scratch;
    QList<Token> tokens;
    if (!tokenize(statement, &tokens, error))
        return std::nullopt;

    Parser p(tokens, error);
    SelectStatement result;
    if (!p.expectKeyword("select"))
        return std::nullopt;
    if (!p.symbol(u'*')) {
        // At least one column is needed, and one after each comma: "select a, from t" fails
        // because from is a keyword and no column name.
        do {
            QString column;
            if (!p.identifier(&column, QStringLiteral("column")))
                return std::nullopt;
            result.columns.append(column);
        } while (p.symbol(u','));
    }
    if (!p.expectKeyword("from") || !p.identifier(&result.table, QStringLiteral("table")))
        return std::nullopt;

    if (p.keyword("where")) {
        if (!p.identifier(&result.filterColumn, QStringLiteral("column")))
            return std::nullopt;
        if (p.symbol(u'=')) {
            result.filter = Filter::Equals;
        } else if (p.keyword("like")) {
            result.filter = Filter::Like;
        } else if (p.keyword("matches")) {
            result.filter = Filter::Matches;
        } else {
            p.fail(QStringLiteral("expected =, LIKE or MATCHES"));
            return std::nullopt;
        }
        if (!p.literal(&result.filterText))
            return std::nullopt;
        // USING is tried only after MATCHES. After = or LIKE it is left unread and fails the end
        // check below.
        if (result.filter == Filter::Matches && p.keyword("using")) {
            // The folds may come in either order; naming one twice just sets its flag again.
            do {
                if (p.keyword("pinyin")) {
                    result.matchPinyin = true;
                } else if (p.keyword("variants")) {
                    result.matchVariants = true;
                } else {
                    p.fail(QStringLiteral("expected PINYIN or VARIANTS"));
                    return std::nullopt;
                }
            } while (p.symbol(u','));
        }
    }

    if (p.keyword("order")) {
        if (!p.expectKeyword("by") || !p.identifier(&result.orderColumn, QStringLiteral("column")))
            return std::nullopt;
        // Ascending is the default, so ASC changes nothing in the result, but it must still be
        // stepped over or the end check would refuse it.
        if (p.keyword("desc"))
            result.descending = true;
        else
            p.keyword("asc");
    }

    // Without this check "select * from a b" would run as if b were not there.
    if (!p.atEnd()) {
        p.fail(QStringLiteral("unexpected text after the statement"));
        return std::nullopt;
    }
    return result;
}

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || isKeyword(name))
        return false;
    const QChar first = name.front();
    // Only ASCII digits are refused at the start; a full-width digit counts as any other non-ASCII
    // character.
    if (first.unicode() < 0x80 && first.isDigit())
        return false;
    for (QChar c : name) {
        if (!isWordChar(c))
            return false;
    }
    return true;
}
