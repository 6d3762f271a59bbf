#pragma once
// Field helpers shared by the operations on the card and reader tables.
#include "data/Table.h"

#include <QStringList>

// On the current row: edit (unless already editing), assign, post. False when
// there is no current row or the value does not fit the field.
bool setFieldValue(Table& table, const QString& field, const FieldValue& value);
// Assigns the value in every row and posts each, with the display suspended;
// the current row stays current (see Table::setFieldInAllRows).
bool setFieldInAllRows(Table& table, const QString& field, const FieldValue& value);
// Appends the decimal text of `field` of every visible row where it is not
// null, in table order; returns the number of entries now in `list`.
int collectFieldValues(const Table& table, const QString& field, QStringList& list);
