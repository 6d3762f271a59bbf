#pragma once
// Display texts of reader-level values.
#include <QLocale>
#include <QString>

// "2.0.5" for 0x205: the first three hexadecimal digits (at least three), each
// as a decimal number; empty for 0.
QString versionText(qint32 version);
// The relay time in seconds (half-seconds / 2) in its shortest form: 2.5, 2.
QString relayTimeText(qint32 halfSeconds, const QString& decimalPoint = QLocale().decimalPoint());
// The REX function name for 0..3; empty otherwise.
QString rexText(qint32 rex);
// Hint of the reader search box for the "REX function" field, CR LF separated.
QString rexHint();
