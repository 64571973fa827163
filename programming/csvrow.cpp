// SPDX-License-Identifier: MIT

#include "csvrow.h"

namespace {

bool needsQuotes(const QString &field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
}

QString quoted(const QString &field)
{
    if (!needsQuotes(field))
        return field;
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// Reads one line a character at a time.
class LineReader
{
public:
    // False once the line turns out not to be comma-separated values.
    bool take(QChar c)
    {
        switch (m_place) {
        case Place::FieldStart:
        case Place::Plain: return outsideQuotes(c);
        case Place::Quoted: return insideQuotes(c);
        case Place::QuoteSeen: return afterQuote(c);
        }
        return false;
    }

    std::optional<QStringList> finish()
    {
        if (m_place == Place::Quoted)
            return std::nullopt;
        endField();
        return m_fields;
    }

private:
    enum class Place {
        FieldStart,
        Plain,     // in a field without quotes
        Quoted,    // inside a field's quotes
        QuoteSeen, // a quote inside quotes: the field's end, or the first of a doubled one
    };

    bool outsideQuotes(QChar c)
    {
        if (c == u',') {
            endField();
            return true;
        }
        if (c == u'"') {
            // A quote may only open a field.
            const bool opens = m_place == Place::FieldStart;
            m_place = Place::Quoted;
            return opens;
        }
        m_field += c;
        m_place = Place::Plain;
        return true;
    }

    bool insideQuotes(QChar c)
    {
        if (c == u'"')
            m_place = Place::QuoteSeen;
        else
            m_field += c;
        return true;
    }

    bool afterQuote(QChar c)
    {
        if (c == u'"') {
            m_field += c;
            m_place = Place::Quoted;
            return true;
        }
        if (c == u',') {
            endField();
            return true;
        }
        return false;
    }

    void endField()
    {
        m_fields.append(m_field);
        m_field.clear();
        m_place = Place::FieldStart;
    }

    QStringList m_fields;
    QString m_field;
    Place m_place = Place::FieldStart;
};

} // namespace

QString joinCsvFields(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written.append(quoted(field));
    return written.join(u',');
}

std::optional<QStringList> splitCsvRow(QStringView line)
{
    LineReader reader;
    for (const QChar c : line) {
        if (!reader.take(c))
            return std::nullopt;
    }
    return reader.finish();
}
