#include "data/FieldValue.h"

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
}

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
    if (const auto* s = std::get_if<QString>(&v))
        return s->compare(kTrue, Qt::CaseInsensitive) == 0;
    return false;
}

std::optional<FieldValue> valueForField(const FieldDef& field, const FieldValue& value)
{
    if (isNull(value))
        return FieldValue{};
    switch (field.type) {
    case FieldType::Integer:
        if (const auto* s = std::get_if<QString>(&value)) {
            bool ok = false;
            const qint32 n = s->trimmed().toInt(&ok);
            if (!ok)
                return std::nullopt;
            return FieldValue{n};
        }
        return FieldValue{toInt(value)};
    case FieldType::Boolean:
        if (const auto* s = std::get_if<QString>(&value)) {
            if (s->compare(kTrue, Qt::CaseInsensitive) == 0)
                return FieldValue{true};
            if (s->compare(kFalse, Qt::CaseInsensitive) == 0)
                return FieldValue{false};
            return std::nullopt;
        }
        return FieldValue{toBool(value)};
    case FieldType::Text: {
        QString text = toText(value);
        if (field.size > 0 && text.size() > field.size)
            text.truncate(field.size);
        return FieldValue{text};
    }
    }
    return std::nullopt;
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
        column.type = vtd::ColumnType::Text;
        column.size = field.size;
        break;
    case FieldType::Boolean:
        column.type = vtd::ColumnType::Boolean;
        break;
    }
    return column;
}
