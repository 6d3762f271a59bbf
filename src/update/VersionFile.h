#pragma once
// The version file on the update server: fields separated by ";" — the
// version text, the exact size of the executable in bytes, and optionally the
// SHA-256 of the executable in hexadecimal. Pure functions, no network.
#include "common/SeparatedField.h" // GetField: nothing is trimmed, "3.1;1234\n" has the field 2 "1234\n"

#include <QString>

struct VersionNumberResult {
    bool ok = false;
    qint64 value = 0;
    QString error; // the conversion error when not ok
};

// The version text without its first full stop, read as a decimal integer:
// "3.0" -> 30, "3.1" -> 31, "3.10" -> 310; "3.0.1" is an error.
VersionNumberResult versionFileNumber(const QString& text);

struct VersionFile {
    QString version;  // field 1
    QString sizeText; // field 2, exactly as written
    QString sha256;   // field 3 without surrounding blanks and line breaks; empty when none
};

VersionFile parseVersionFile(const QString& text);
