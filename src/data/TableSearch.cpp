/*
 * Describes the two search boxes' field lists and runs one search over a Table. The static lists
 * map each item text to a field, a match rule, a start position and a digits-only flag. findRow()
 * turns the picked entry and the typed text into a RowMatcher, reading the text as a number or
 * flag up front for the numeric and Boolean rules. It then lets the table locate a row, and makes
 * a second pass from the first row when the only matches lie before the current one.
 */
#include "data/TableSearch.h"

#include "data/CardTable.h"
#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/ReaderTexts.h"
#include "data/TableScopes.h"

#include <optional>

// Shared by every Boolean entry of both lists, whether the entry's rule is Equal or BooleanOne.
QString booleanSearchHint()
{
    return QStringLiteral("[0] = False\r\n[1] = True");
}

const QList<SearchField>& readerSearchFields()
{
    using M = SearchMatch;
    // Built once on the first call and kept for the program's life, so searchFieldByItem() can
    // hand out pointers into it. The fourth value is fromFirstRow (false for every reader entry)
    // and the fifth is digitsOnly.
    static const QList<SearchField> fields{
        {QStringLiteral("File name (*.vtd)"), ReaderField::VtdFileN, M::ContainsIgnoreCase, false, false, {}},
        {QStringLiteral("VEK serial"), ReaderField::VEKSerial, M::Contains, false, true, {}},
        {QStringLiteral("Version"), ReaderField::Version, M::Version, false, false, {}},
        {QStringLiteral("AS address"), ReaderField::ASAdr, M::Equal, false, true, {}},
        {QStringLiteral("Relay time"), ReaderField::RelayT, M::RelaySeconds, false, true, {}},
        {QStringLiteral("REX function"), ReaderField::REX, M::Equal, false, true, rexHint()},
        {QStringLiteral("Master card"), ReaderField::MasterCard, M::Contains, false, true, {}},
        {QStringLiteral("Note"), ReaderField::Note, M::ContainsIgnoreCase, false, false, {}},
        {QStringLiteral("NOT Check A-line"), ReaderField::IsStandalone, M::Equal, false, true, booleanSearchHint()},
        {QStringLiteral("Reader mode"), ReaderField::DevMode, M::Equal, false, true, booleanSearchHint()},
        {QStringLiteral("Params set for change"), ReaderField::ChangeParam, M::BooleanOne, false, true,
         booleanSearchHint()},
    };
    return fields;
}

const QList<SearchField>& cardSearchFields()
{
    using M = SearchMatch;
    // Of all the entries in both lists, only ID searches from the first row; the others follow the
    // start-after-current rule.
    static const QList<SearchField> fields{
        {QStringLiteral("ID"), CardField::ID, M::BeginsWith, true, true, {}},
        {QStringLiteral("Card saved"), CardField::CardNoSaved, M::Contains, false, true, {}},
        {QStringLiteral("Card read"), CardField::CardNoRead, M::BeginsWith, false, true, {}},
        {QStringLiteral("Person"), CardField::CardHolder, M::ContainsIgnoreCase, false, false, {}},
        {QStringLiteral("R/Card function"), CardField::FuncVEK, M::EqualIgnoreCase, false, false, funcCodeHint()},
        {QStringLiteral("Card set for change"), CardField::IsCardChanged, M::BooleanOne, false, true,
         booleanSearchHint()},
    };
    return fields;
}

const SearchField* searchFieldByItem(const QList<SearchField>& fields, const QString& item)
{
    for (const SearchField& f : fields)
        if (f.item == item)
            return &f;
    return nullptr;
}

namespace {
// A whole number written with decimal digits only.
std::optional<qint64> wholeNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // QChar::isDigit() also accepts digits of other scripts, and the 0x7F test keeps the text to
    // ASCII 0-9. A sign, space or dot fails here as well, so "-3" and " 3" give no number.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// How one row's field is tested against the typed text, prepared once per search.
struct RowMatcher {
    int field = -1;
    SearchMatch match = SearchMatch::Contains;
    QString text;
    qint64 number = 0; // the key of the number rules
    bool flag = false; // the key of BooleanOne

    bool operator()(const Table& table, int storedRow) const
    {
        const FieldValue cell = table.storedValue(storedRow, field);
        if (isNull(cell))
            return false;
        switch (match) {
        case SearchMatch::Contains:
            return toText(cell).contains(text, Qt::CaseSensitive);
        case SearchMatch::ContainsIgnoreCase:
            return toText(cell).contains(text, Qt::CaseInsensitive);
        case SearchMatch::BeginsWith:
            return toText(cell).startsWith(text, Qt::CaseSensitive);
        case SearchMatch::Equal:
            return toText(cell) == text;
        case SearchMatch::EqualIgnoreCase:
            return toText(cell).compare(text, Qt::CaseInsensitive) == 0;
        case SearchMatch::Version:
        case SearchMatch::RelaySeconds:
            return qint64(toInt(cell)) == number;
        case SearchMatch::BooleanOne:
            return toBool(cell) == flag;
        }
        return false;
    }
};
} // namespace

qint32 VersionFromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return 0;
    QString hex;
    for (int i = 0; i < 3; ++i) {
        const std::optional<qint64> part = wholeNumber(parts[i]);
        if (!part)
            return 0;
        hex += QString::number(*part, 16);
    }
    bool ok = false;
    const qint32 version = hex.toInt(&ok, 16);
    return ok ? version : 0;
}

SearchOutcome findRow(Table& table, const SearchField& field, const QString& text, LogSink* log,
                      bool includeCurrent)
{
    // Aggregate initialisation sets field, match and text; number and flag keep their defaults
    // unless a rule below needs them. A negative field index ends the search before anything
    // moves.
    RowMatcher matches{table.fieldIndex(field.field), field.match, text};
    if (matches.field < 0)
        return SearchOutcome::NotFound;
    if (field.match == SearchMatch::RelaySeconds) {
        // A relay time is searched in whole seconds; anything else names no row.
        const std::optional<qint64> seconds = wholeNumber(text);
        if (!seconds) {
            if (log)
                log->appendLine(QStringLiteral("> ERROR: %1: \"%2\" is not a whole number, nothing is searched!")
                                    .arg(field.item, text));
            return SearchOutcome::NotANumber;
        }
        // Typing "3" searches for a stored 6, because the rule compares the typed seconds times 2.
        matches.number = *seconds * 2;
    } else if (field.match == SearchMatch::Version) {
        matches.number = VersionFromText(text);
    } else if (field.match == SearchMatch::BooleanOne) {
        // Only the exact text "1" means true; "0", "yes" or an empty box all search for false.
        matches.flag = text == QLatin1String("1");
    }

    // The second argument is true only when the entry starts after the current row and
    // includeCurrent is off.
    if (table.locateIf(matches, !field.fromFirstRow && !includeCurrent))
        return SearchOutcome::Found;
    // When the current row is the first one (or there is none), no restart from the first row is
    // made and the search ends as not found.
    if (table.recNo() <= 1)
        return SearchOutcome::NotFound;
    // Nothing matching anywhere: nothing moves, so the row the operator had
    // stays the one the next command works on.
    bool anyMatch = false;
    // Checks every row by its stored index before moving anything, so a search with no match
    // anywhere never leaves the table on the first row.
    for (int row = 0; row < table.recordCount() && !anyMatch; ++row)
        anyMatch = matches(table, table.storedIndexOf(row));
    if (!anyMatch)
        return SearchOutcome::NotFound;
    {
        // The inner scope ends the suspension right after first(), so the final locate and its
        // row-change reaction run with the display resumed.
        DisplaySuspension suspended(table);
        table.first();
    }
    return table.locateIf(matches, false) ? SearchOutcome::Found : SearchOutcome::NotFound;
}
