/*
 * Converts field values between the three value types and fits a value to a field's definition.
 * toInt, toText and toBool read any variant as one type, with null giving 0, the empty text or
 * false. valueForField builds on them to decide whether a value can go into a field and in what
 * form. toVtdColumn gives the data-file library the column that matches a field definition.
 */
#include "data/FieldValue.h"

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
}

// A text is trimmed before parsing, so " 42 " gives 42, while "4x" gives 0 because QString::toInt
// returns 0 on failure.
qint32 toInt(const FieldValue& v)
{
    if (const auto* i = std::get_if<qint32>(&v))
        return *i;
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (const auto* s = std::get_if<QString>(&v))
        return s->trimmed().toInt();
    return 0;
}

QString toText(const FieldValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* i = std::get_if<qint32>(&v))
        return QString::number(*i);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? kTrue : kFalse;
    return QString();
}

bool toBool(const FieldValue& v)
{
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<qint32>(&v))
        return *i != 0;
    // Only "True" in any letter case reads as true; "1" or "yes" read as false.
    if (const auto* s = std::get_if<QString>(&v))
        return s->compare(kTrue, Qt::CaseInsensitive) == 0;
    return false;
}

bool valueForField(const FieldDef& field, const FieldValue& value, FieldValue& held)
{
    // Null fits every field type and clears the held value.
    if (isNull(value)) {
        held = FieldValue{};
        return true;
    }
    const QString* text = std::get_if<QString>(&value);
    switch (field.type) {
    case FieldType::Integer: {
        bool ok = true;
        // A text must parse as a whole number, so "abc" fails and leaves `held` as it was; a
        // Boolean becomes 1 or 0 through toInt.
        const qint32 n = text ? text->trimmed().toInt(&ok) : toInt(value);
        if (ok)
            held = n;
        return ok;
    }
    case FieldType::Boolean:
        // Only a text other than "true" or "false" in any letter case is refused; an integer goes
        // through toBool, so 5 becomes true.
        if (text && text->compare(kTrue, Qt::CaseInsensitive) != 0 &&
            text->compare(kFalse, Qt::CaseInsensitive) != 0)
            return false;
        held = toBool(value);
        return true;
    case FieldType::Text: {
        // An integer becomes its decimal text and a Boolean becomes "True" or "False"; a size of 0
        // means no limit, so with size 3, "ABCDE" is held as "ABC".
        QString t = toText(value);
        if (field.size > 0 && t.size() > field.size)
            t.truncate(field.size);
        held = std::move(t);
        return true;
    }
    }
    return false;
}

vtd::Column toVtdColumn(const FieldDef& field)
{
    vtd::Column column;
    column.name = field.name;
    switch (field.type) {
    case FieldType::Integer:
        column.type = vtd::ColumnType::Integer;
        break;
    case FieldType::Text:
        // Only text columns carry a size; integer and Boolean columns keep the default that
        // vtd::Column gives them.
        column.type = vtd::ColumnType::Text;
        column.size = field.size;
        break;
    case FieldType::Boolean:
        column.type = vtd::ColumnType::Boolean;
        break;
    }
    return column;
}
