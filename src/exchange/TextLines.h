#pragma once
// The lines of an exchange file as a list, the way the files are read and
// written: a line end is CR LF, LF or CR; a line end after the last line adds
// no empty line.
#include <QByteArray>
#include <QStringList>

// UTF-8 text; a byte-order mark at the start is skipped.
QString decodeUtf8Text(const QByteArray& bytes);
// Text in the system code page, unless a byte-order mark names another encoding.
QString decodeLocalText(const QByteArray& bytes);
QStringList splitTextLines(const QString& text);
// Every line followed by CR LF.
QString joinCrLfLines(const QStringList& lines);
// The last line that is not empty; empty when there is none.
QString lastNonEmptyLine(const QStringList& lines);
