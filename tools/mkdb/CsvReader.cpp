#include "CsvReader.h"

namespace mkdb {

namespace {

class Parser
{
public:
    explicit Parser(const QByteArray& data) : m_data(data)
    {
        if (m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    bool run(QList<CsvRecord>* records, CsvError* error)
    {
        while (m_pos < m_data.size()) {
            if (atLineEnd()) {
                skipLineEnd();
                continue;
            }
            CsvRecord record;
            record.line = m_line;
            if (!readRecord(&record, error))
                return false;
            records->append(std::move(record));
        }
        return true;
    }

private:
    bool atLineEnd() const { return m_data[m_pos] == '\n' || m_data[m_pos] == '\r'; }

    void skipLineEnd()
    {
        if (m_data[m_pos] == '\r' && m_pos + 1 < m_data.size() && m_data[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    bool fail(CsvError* error, int line, int column, const QString& message)
    {
        *error = {line, column, message};
        return false;
    }

    bool readRecord(CsvRecord* record, CsvError* error)
    {
        while (true) {
            CsvField field;
            const int column = int(record->fields.size()) + 1;
            if (m_pos < m_data.size() && m_data[m_pos] == '"') {
                if (!readQuoted(&field, column, error))
                    return false;
            } else if (!readPlain(&field, column, error)) {
                return false;
            }
            record->fields.append(std::move(field));
            if (m_pos >= m_data.size())
                return true;
            if (m_data[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            skipLineEnd();
            return true;
        }
    }

    bool readQuoted(CsvField* field, int column, CsvError* error)
    {
        const int startLine = m_line;
        field->quoted = true;
        ++m_pos;
        while (true) {
            if (m_pos >= m_data.size())
                return fail(error, startLine, column,
                            QStringLiteral("the quote opened here is never closed"));
            const char c = m_data[m_pos];
            if (c == '"') {
                if (m_pos + 1 < m_data.size() && m_data[m_pos + 1] == '"') {
                    field->bytes.append('"');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            if (c == '\n' || (c == '\r' && (m_pos + 1 >= m_data.size() || m_data[m_pos + 1] != '\n')))
                ++m_line;
            field->bytes.append(c);
            ++m_pos;
        }
        if (m_pos < m_data.size() && m_data[m_pos] != ',' && !atLineEnd())
            return fail(error, m_line, column, QStringLiteral("unexpected text after a closing quote"));
        return true;
    }

    bool readPlain(CsvField* field, int column, CsvError* error)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && m_data[m_pos] != ',' && !atLineEnd()) {
            if (m_data[m_pos] == '"')
                return fail(
                    error, m_line, column,
                    QStringLiteral("a quote inside an unquoted field (quote the whole field and double "
                                   "the quote)"));
            ++m_pos;
        }
        field->bytes = m_data.mid(start, m_pos - start);
        return true;
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

bool parseCsv(const QByteArray& data, QList<CsvRecord>* records, CsvError* error)
{
    records->clear();
    return Parser(data).run(records, error);
}

} // namespace mkdb
