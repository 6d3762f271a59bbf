#pragma once
// The card list template built into the program: the reader's values at the
// top, one framed line per card slot, the title bar and the page footer on
// every page. Data sources: "frxDBCards" (the card table) and
// "frxDBVEKReaders" (the selected reader row).
#include "report/ReportTemplate.h"

#include <QByteArray>

namespace report {

inline const QString kCardsSource = QStringLiteral("frxDBCards");
inline const QString kReadersSource = QStringLiteral("frxDBVEKReaders");

// The built-in template as "*.fr3" text, and parsed.
QByteArray cardListTemplateXml();
ReportTemplate cardListTemplate();

} // namespace report
