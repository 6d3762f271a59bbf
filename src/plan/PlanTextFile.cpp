/*
 * Reads and writes the plan as a text table of five fixed columns (card number, person, from, to,
 * note) followed by one column per door, as UTF-8 CSV or TSV. parsePlanText runs readLines for
 * size limits, byte order mark, separator choice, field splitting and per-field UTF-8 and control
 * character checks, then checkHeader for the fixed columns and unique door names, then validates
 * each row into a PlanCard whose grants are keyed by door column index. The first fault stops the
 * parse and comes back as a PlanTextError with its line and column. writePlanText writes the same
 * layout, with ';' between CSV fields.
 */
#include "plan/PlanTextFile.h"

#include "data/FuncCode.h"
#include "plan/CardNumberText.h"

#include <QStringDecoder>

#include <map>

namespace {
const QStringList kFixedColumns{QStringLiteral("Card Number"), QStringLiteral("Person"), QStringLiteral("From"),
                                QStringLiteral("To"), QStringLiteral("Note")};

// Case and spaces are ignored, so "card number", "CardNumber" and "CARD NUMBER" all give
// "cardnumber".
QString headerKey(const QString& name)
{
    QString key = name.toLower();
    key.remove(QLatin1Char(' '));
    return key;
}

// Only the first non-empty line is passed here, and its choice holds for the whole file: a CSV
// header with any ';' splits on ';', otherwise on ','; TSV always splits on tab.
char separatorOf(const QByteArray& headerLine, PlanTextFormat format)
{
    if (format == PlanTextFormat::Tsv)
        return '\t';
    return headerLine.contains(';') ? ';' : ',';
}

// Splits a line into its fields' bytes; CSV fields may be quoted, with "" for a quote.
std::optional<QList<QByteArray>> splitFields(const QByteArray& line, char separator, bool quoted, int* badColumn)
{
    QList<QByteArray> fields;
    QByteArray field;
    bool inQuotes = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += '"', ++i;
            else
                inQuotes = false;
        } else if (c == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (quoted && c == '"' && field.isEmpty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
        } else if (quoted && wasQuoted) {
            *badColumn = int(fields.size()) + 1; // text after a closing quote
            return std::nullopt;
        } else {
            field += c;
        }
    }
    // Lines are cut at '\n' before splitting, so a quoted value cannot span lines, and one still
    // open at the line's end is refused.
    if (inQuotes) {
        *badColumn = int(fields.size()) + 1;
        return std::nullopt;
    }
    fields << field;
    return fields;
}

// Tab-separated fields are never quoted; others only when they hold the separator or a quote, so
// `Smith; A` becomes `"Smith; A"` and `a"b` becomes `"a""b"`.
QByteArray quotedField(const QString& text, char separator)
{
    QByteArray bytes = text.toUtf8();
    if (separator == '\t' || (!bytes.contains(separator) && !bytes.contains('"')))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Codes below 0x20 and 0x7F count, tab included, so a CSV value holding a tab is refused; `at`
// gets the first offending index.
bool hasControlCharacter(const QString& text, int* at)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x20 || text[i].unicode() == 0x7F) {
            *at = int(i);
            return true;
        }
    }
    return false;
}

struct LineFields {
    int line;
    QStringList values;
};

// The file's non-empty lines decoded into fields, or the first fault.
std::variant<std::vector<LineFields>, PlanTextError> readLines(const QByteArray& bytes, PlanTextFormat format)
{
    if (bytes.size() > kMaxPlanTextBytes)
        return PlanTextError{0, 0, QStringLiteral("the file is larger than %1 bytes").arg(kMaxPlanTextBytes)};
    std::vector<LineFields> lines;
    // A leading UTF-8 byte order mark is skipped so that it does not become part of the first
    // header name.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    char separator = 0;
    int lineNo = 0;
    while (start < bytes.size()) {
        ++lineNo;
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // The length is measured before a trailing '\r' is chopped, so the carriage return counts
        // toward the limit.
        if (end - start > kMaxPlanLineBytes)
            return PlanTextError{lineNo, 0, QStringLiteral("the line is longer than %1 bytes").arg(kMaxPlanLineBytes)};
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines are skipped but still counted in lineNo, so every error names the line as it
        // stands in the file.
        if (line.trimmed().isEmpty())
            continue;
        // `lines` already holds the header, so this refuses the line that would be card
        // kMaxPlanCards + 1.
        if (lines.size() > std::size_t(kMaxPlanCards))
            return PlanTextError{lineNo, 0, QStringLiteral("more than %1 cards").arg(kMaxPlanCards)};
        if (separator == 0)
            separator = separatorOf(line, format);
        int badColumn = 0;
        const auto fields = splitFields(line, separator, format == PlanTextFormat::Csv, &badColumn);
        if (!fields)
            return PlanTextError{lineNo, badColumn, QStringLiteral("a quoted value is not closed properly")};
        LineFields decoded{lineNo, {}};
        for (int column = 1; column <= fields->size(); ++column) {
            // A fresh stateless decoder per field keeps a bad byte sequence in one field from
            // touching the next and lets the error name its column.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8(fields->at(column - 1));
            if (utf8.hasError())
                return PlanTextError{lineNo, column, QStringLiteral("the text is not UTF-8")};
            int at = 0;
            if (hasControlCharacter(text, &at))
                return PlanTextError{lineNo, column,
                                     QStringLiteral("a control character (code %1) in the value")
                                         .arg(text[at].unicode())};
            decoded.values << text;
        }
        lines.push_back(std::move(decoded));
    }
    // An empty file, or one of only blank lines, has no header.
    if (lines.empty())
        return PlanTextError{0, 0, QStringLiteral("the file has no header line")};
    return lines;
}

std::optional<PlanTextError> checkHeader(const LineFields& header, PlanTable& table)
{
    // The fixed columns must come first and in this order; a short header fails at the first
    // missing column.
    for (int i = 0; i < kFixedColumns.size(); ++i) {
        if (i >= header.values.size() || headerKey(header.values[i]) != headerKey(kFixedColumns[i]))
            return PlanTextError{header.line, i + 1, QStringLiteral("the column \"%1\" is expected here").arg(kFixedColumns[i])};
    }
    std::map<QString, int> seen;
    // Door names are trimmed and compared by headerKey, so "Back Door" and "backdoor" are one
    // door; doorNames keeps the spelling as written, and a door's index there is what grants are
    // keyed by.
    for (int i = int(kFixedColumns.size()); i < header.values.size(); ++i) {
        const QString name = header.values[i].trimmed();
        if (name.isEmpty())
            return PlanTextError{header.line, i + 1, QStringLiteral("a door column without a name")};
        const auto [at, fresh] = seen.emplace(headerKey(name), i + 1);
        if (!fresh)
            return PlanTextError{header.line, i + 1,
                                 QStringLiteral("the door \"%1\" has a column already (column %2)").arg(name).arg(at->second)};
        table.doorNames << name;
    }
    return std::nullopt;
}
} // namespace

QString PlanTextError::text() const
{
    if (line == 0)
        return message;
    if (column == 0)
        return QStringLiteral("line %1: %2").arg(line).arg(message);
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
}

// ".txt" is read as TSV; any other extension has no format.
std::optional<PlanTextFormat> planTextFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return PlanTextFormat::Tsv;
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return PlanTextFormat::Csv;
    return std::nullopt;
}

// "Y" in any case means DefaultFuncCode; otherwise exactly two characters, the first 4 or 0 and
// the second a hex digit, upper-cased, so "0a" gives "0A" and "4g" or "400" is refused.
std::optional<QString> grantCode(const QString& text)
{
    const QString code = text.trimmed().toUpper();
    if (code == QLatin1String("Y"))
        return DefaultFuncCode;
    if (code.size() != 2 || (code[0] != QLatin1Char('4') && code[0] != QLatin1Char('0')))
        return std::nullopt;
    bool hex = false;
    QString(code[1]).toInt(&hex, 16);
    return hex ? std::optional<QString>(code) : std::nullopt;
}

// An empty value gives a null QDate, meaning no limit on that side; anything else must be a real
// yyyy-MM-dd date, so "2026-02-30" is refused.
std::optional<QDate> planDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::variant<PlanTable, PlanTextError> parsePlanText(const QByteArray& bytes, PlanTextFormat format)
{
    auto read = readLines(bytes, format);
    if (auto* error = std::get_if<PlanTextError>(&read))
        return *error;
    const auto& lines = std::get<std::vector<LineFields>>(read);
    PlanTable table;
    if (auto error = checkHeader(lines.front(), table))
        return *error;
    // Rows may be shorter than the header: value() gives an empty string for the missing columns.
    const int columns = int(lines.front().values.size());
    std::map<qint64, int> cardLine;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const LineFields& row = lines[i];
        if (row.values.size() > columns)
            return PlanTextError{row.line, columns + 1, QStringLiteral("more values than the header has columns")};
        const auto value = [&row](int column) { return column <= row.values.size() ? row.values[column - 1] : QString(); };
        QString why;
        const auto number = parseCardNumber(value(1), &why);
        if (!number)
            return PlanTextError{row.line, 1, why};
        // A card number may appear once; the error names the line that holds it first.
        if (const auto [at, fresh] = cardLine.emplace(*number, row.line); !fresh)
            return PlanTextError{row.line, 1, QStringLiteral("card %1 is on line %2 already").arg(*number).arg(at->second)};
        PlanCard card;
        card.number = *number;
        card.person = value(2).trimmed();
        if (card.person.size() > kMaxPersonChars)
            return PlanTextError{row.line, 2, QStringLiteral("a person of more than %1 characters").arg(kMaxPersonChars)};
        for (int column : {3, 4}) {
            const auto date = planDate(value(column));
            if (!date)
                return PlanTextError{row.line, column,
                                     QStringLiteral("\"%1\" is no date (yyyy-MM-dd)").arg(value(column).trimmed())};
            (column == 3 ? card.from : card.to) = *date;
        }
        // The order is checked only when both dates are set; from equal to to is accepted as a
        // one-day card.
        if (!card.from.isNull() && !card.to.isNull() && card.to < card.from)
            return PlanTextError{row.line, 4, QStringLiteral("the card would be valid to a day before it is valid from")};
        card.note = value(5).trimmed();
        if (card.note.size() > kMaxNoteChars)
            return PlanTextError{row.line, 5, QStringLiteral("a note of more than %1 characters").arg(kMaxNoteChars)};
        for (int door = 0; door < table.doorNames.size(); ++door) {
            const int column = int(kFixedColumns.size()) + door + 1;
            const QString text = value(column).trimmed();
            if (text.isEmpty())
                continue;
            const auto code = grantCode(text);
            if (!code)
                return PlanTextError{row.line, column,
                                     QStringLiteral("\"%1\" is no function code (Y, or 40, 0A, ...)").arg(text)};
            // Grants are keyed by the door's index in doorNames, not by its name; an empty cell
            // grants nothing.
            card.grants.insert(door, *code);
        }
        table.cards << card;
        // cardLines stays parallel to cards, so callers can name the file line of each card.
        table.cardLines << row.line;
    }
    return table;
}

QByteArray writePlanText(const PlanTable& table, PlanTextFormat format)
{
    // CSV is always written with ';'; with five or more columns the header holds ';', so reading
    // it back picks the same separator.
    const char separator = format == PlanTextFormat::Tsv ? '\t' : ';';
    QByteArray out;
    const auto writeLine = [&](const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += separator;
            out += quotedField(values[i], separator);
        }
        out += '\n';
    };
    writeLine(kFixedColumns + table.doorNames);
    for (const PlanCard& card : table.cards) {
        QStringList values{QString::number(card.number), card.person, card.from.toString(Qt::ISODate),
                           card.to.toString(Qt::ISODate), card.note};
        for (int door = 0; door < table.doorNames.size(); ++door)
            values << card.grants.value(door);
        writeLine(values);
    }
    return out;
}
