#pragma once
// Display texts of reader-level values.
#include "common/HexNumber.h" // versionText

#include <QLocale>
#include <QString>

// The relay time in seconds (half-seconds / 2) in its shortest form: 2.5, 2.
QString relayTimeText(qint32 halfSeconds, const QString& decimalPoint = QLocale().decimalPoint());
// The REX function name for 0..3; empty otherwise.
QString rexText(qint32 rex);
// Hint of the reader search box for the "REX function" field, CR LF separated.
QString rexHint();
