#pragma once
// The value of one field of a table row: null, an integer, a Boolean or a text.
// It is the same variant the data-file library reads and writes, so rows go to
// and from files without conversion. An empty text is a value, not null.
#include "vtd/VtdFormat.h"

enum class FieldType { Integer, Text, Boolean };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0;            // maximum characters of a text field, 0 otherwise
    bool calculated = false; // computed on read, never stored, null in files
};

using FieldValue = vtd::Value;

inline bool isNull(const FieldValue& v) { return vtd::isNull(v); }

// Reading a value as another type: null gives 0, the empty text or false.
qint32 toInt(const FieldValue& v);
QString toText(const FieldValue& v);
bool toBool(const FieldValue& v);

// The value as the field holds it after assignment: a text is cut to the
// field's size; an integer goes into a text field as its decimal text, a text
// into an integer field when it is a whole number, 0/1 to and from Boolean.
// False (and `held` untouched) when the value cannot be held by the field's type.
bool valueForField(const FieldDef& field, const FieldValue& value, FieldValue& held);

vtd::Column toVtdColumn(const FieldDef& field);
