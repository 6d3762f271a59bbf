#pragma once
// The lines of an exchange file as a list, the way the files are read and
// written: a line end is CR LF, LF or CR; a line end after the last line adds
// no empty line.
#include <QByteArray>
#include <QIODevice>
#include <QStringList>

#include <optional>

// The bytes of `in` when it holds at most `maxLines` lines; nullopt, without
// reading further, as soon as it holds more (a file far longer than any card
// list is not read into memory whole).
std::optional<QByteArray> readAtMostLines(QIODevice& in, qsizetype maxLines);

// UTF-8 text; a byte-order mark at the start is skipped.
QString decodeUtf8Text(const QByteArray& bytes);
// Text in the system code page, unless a byte-order mark names another encoding.
QString decodeLocalText(const QByteArray& bytes);
QStringList splitTextLines(const QString& text);
// Every line followed by CR LF.
QString joinCrLfLines(const QStringList& lines);
// The last line that is not empty; empty when there is none.
QString lastNonEmptyLine(const QStringList& lines);
