#pragma once
// Painting a prepared report with QPainter: onto any paged device (a PDF
// writer, a printer) or one page into an image for a preview.
#include "report/PreparedReport.h"

#include <QImage>
#include <QPagedPaintDevice>

class QPainter;

namespace report {

// Paints `page` with the page's top-left corner at the painter's origin;
// `dotsPerMm` converts millimetres into the painter's units. Font sizes are in
// points of the painter's device.
void paintPage(QPainter& painter, const PreparedReport& report, int page, double dotsPerMm);

// Every page onto `device`, one device page each, millimetres counted from the
// paper's corner. With `setLayout` the device's page layout becomes the
// report's page size without margins; without, the device keeps the layout the
// operator chose (a printer's page setup). False with `error` when the device
// cannot be painted on.
bool paintReport(const PreparedReport& report, QPagedPaintDevice& device, QString* error, bool setLayout = true);

// The report as a PDF file at `path`.
bool writePdf(const PreparedReport& report, const QString& path, QString* error);

// One page as an image of `dpi` dots per inch, white background.
QImage renderPage(const PreparedReport& report, int page, int dpi);

} // namespace report
