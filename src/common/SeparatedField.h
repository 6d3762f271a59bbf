#pragma once
#include <QString>

// The n-th field (counting from 1) of `text` split at `separator`; a field
// beyond the last separator is the rest of the text, a field that does not
// exist is empty. A separator at the very end adds no field. Nothing is
// trimmed: "3.1;1234\n" has the field 2 "1234\n".
QString separatedField(const QString& text, QChar separator, int n);
