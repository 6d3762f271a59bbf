/*
 * Holds an INI text as raw lines and edits it in place. fromBytes splits the bytes into lines and
 * records the byte-order mark, the line-end style and whether the last line ended; toBytes puts
 * these back. findSection gives the lines from a header to the next header, findKey scans only
 * those lines, and value and setValue build on the pair.
 */
#include "settings/IniDocument.h"

#include <QFile>
#include <QSaveFile>

namespace {

std::optional<QString> sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']'))
        return std::nullopt;
    return QString::fromUtf8(t.mid(1, t.size() - 2)).trimmed();
}

bool isComment(const QByteArray& trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

QByteArray nativeLineEnd()
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray& input)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    IniDocument doc;
    doc.m_byteOrderMark = input.startsWith(bom);
    const QByteArray bytes = doc.m_byteOrderMark ? input.mid(bom.size()) : input;
    // The first line end decides the style for the whole document: "a=1\r\nb=2" gives CRLF, and
    // text with no line end at all gives the platform's.
    const qsizetype firstLf = bytes.indexOf('\n');
    doc.m_lineEnd = firstLf > 0 && bytes.at(firstLf - 1) == '\r' ? QByteArray("\r\n")
                    : firstLf >= 0                               ? QByteArray("\n")
                                                                 : nativeLineEnd();
    if (bytes.isEmpty())
        return doc;
    doc.m_finalLineEnd = bytes.endsWith('\n');
    doc.m_lines = bytes.split('\n');
    // split leaves an empty last part after a final '\n'; removing it stops toBytes from adding an
    // extra blank line.
    if (doc.m_finalLineEnd)
        doc.m_lines.removeLast();
    for (QByteArray& line : doc.m_lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out = m_byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    out += m_lines.join(m_lineEnd);
    if (!m_lines.isEmpty() && m_finalLineEnd)
        out += m_lineEnd;
    return out;
}

IniDocument IniDocument::load(const QString& path)
{
    // An unreadable file falls back to an empty document, so reading gives the defaults instead of
    // failing.
    return loadForUpdate(path).value_or(fromBytes({}));
}

std::optional<IniDocument> IniDocument::loadForUpdate(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return fromBytes({});
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return fromBytes(file.readAll());
}

bool IniDocument::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // write or commit leaves the old file in place and reports errorString.
    if (file.open(QIODevice::WriteOnly) && file.write(toBytes()) >= 0 && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<IniDocument::Span> IniDocument::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
            continue;
        Span span{i, i + 1};
        // The section ends at the next header line or at the end of the document; lines before the
        // first header belong to no section.
        while (span.end < m_lines.size() && !sectionName(m_lines[span.end]))
            ++span.end;
        return span;
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(const Span& span, const QString& key) const
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const QByteArray t = m_lines[i].trimmed();
        const qsizetype eq = t.indexOf('=');
        // Lines without '=', lines with '=' first, and lines starting with ';' or '#' are never
        // keys, even when a comment holds "key=value".
        if (eq <= 0 || isComment(t))
            continue;
        if (QString::fromUtf8(t.left(eq)).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const auto span = findSection(section);
    if (!span)
        return std::nullopt;
    const auto line = findKey(*span, key);
    if (!line)
        return std::nullopt;
    const QByteArray& raw = m_lines[*line];
    // The '=' search runs on the raw line, which findKey has shown to hold one. Everything after
    // the first '=' is the value, so "a = x=y" gives "x=y".
    QString v = QString::fromUtf8(raw.mid(raw.indexOf('=') + 1)).trimmed();
    // Only a matching pair of quotes is stripped: "\"abc\"" gives abc, and a lone '"' stays.
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    QString clean = value;
    clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QByteArray line = key.toUtf8() + '=' + clean.toUtf8();

    auto span = findSection(section);
    if (!span) {
        // A new section goes at the very end, with no blank line before it.
        m_lines << '[' + section.toUtf8() + ']' << line;
        return;
    }
    if (const auto at = findKey(*span, key)) {
        m_lines[*at] = line;
        return;
    }
    // After the section's last non-blank line, so a blank line that separates
    // it from the next section stays in place.
    qsizetype insertAt = span->end;
    // Example: for [S], a=1, a blank line and [T], the header is at index 0 and the end at 3. The
    // blank at index 2 is skipped, so the key is inserted at 2.
    while (insertAt > span->header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}
