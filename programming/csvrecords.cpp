// SPDX-License-Identifier: MIT

#include "csvrecords.h"

#include "csvrow.h"

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Finds where the records end, which is at a line end outside quotes; the
// fields within are then csvrow's to split.
class RecordEnds
{
public:
    explicit RecordEnds(QStringView text)
        : m_text(text)
    {
    }

    CsvRecords read()
    {
        for (qsizetype at = 0; at < m_text.size(); ++at) {
            const QChar c = m_text[at];
            if (isLineBreak(c))
                at = lineEnd(at);
            else
                take(c);
        }
        if (m_quoted) {
            m_records.unendedQuoteLine = m_quoteLine;
            return m_records;
        }
        if (m_start < m_text.size())
            endRecord(m_text.size());
        return m_records;
    }

private:
    void take(QChar c)
    {
        const bool quoteOpens = c == u'"' && !m_quoted && (m_fieldStart || m_quoteClosed);
        m_quoteClosed = c == u'"' && m_quoted;
        if (quoteOpens) {
            m_quoted = true;
            // The second of a doubled quote reopens the same field, which
            // began where its first quote stands.
            if (m_fieldStart)
                m_quoteLine = m_line;
        } else if (m_quoteClosed) {
            m_quoted = false;
        }
        m_fieldStart = c == u',' && !m_quoted;
    }

    // Where the line end at `at` ends, a CR LF being one.
    qsizetype lineEnd(qsizetype at)
    {
        const qsizetype last = m_text.sliced(at).startsWith(u"\r\n") ? at + 1 : at;
        ++m_line;
        m_quoteClosed = false;
        if (m_quoted)
            return last;
        endRecord(at);
        m_start = last + 1;
        m_recordLine = m_line;
        m_fieldStart = true;
        return last;
    }

    void endRecord(qsizetype end)
    {
        m_records.records.append({m_recordLine, splitCsvRow(m_text.sliced(m_start, end - m_start))});
    }

    QStringView m_text;
    CsvRecords m_records;
    qsizetype m_start = 0;
    int m_line = 1;
    int m_recordLine = 1;
    int m_quoteLine = 0;
    bool m_quoted = false;
    bool m_fieldStart = true;
    bool m_quoteClosed = false;
};

} // namespace

CsvRecords readCsvRecords(QStringView text)
{
    return RecordEnds(text).read();
}
