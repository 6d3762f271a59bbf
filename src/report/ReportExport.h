#pragma once
// The text exports of a prepared report. Each printed band except the page
// header and footer is one line; its texts (and check boxes as "X" or empty)
// go left to right, top to bottom.
#include "report/PreparedReport.h"

namespace report {

// The texts of one band in reading order.
QStringList bandTexts(const PlacedBand& band);

// CSV with ";" between fields; a field holding ";", a quote or a line break is
// quoted, quotes doubled. Lines end with "\r\n".
QByteArray exportCsv(const PreparedReport& report);

// Plain text, every field padded to its object's width (2 mm a character);
// a longer text is kept whole and pushes the rest of its line to the right.
QByteArray exportText(const PreparedReport& report);

bool writeFile(const QByteArray& content, const QString& path, QString* error);

} // namespace report
