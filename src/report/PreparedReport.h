#pragma once
// A report laid out into pages: every object of every printed band with its
// place on the page (millimetres from the page's top-left corner) and its
// final text. Painting (ReportPainter.h) and the exports work from this.
#include "report/ReportDataSource.h"
#include "report/ReportTemplate.h"

#include <QDateTime>
#include <optional>

namespace report {

struct PlacedObject {
    ReportObject object; // the template object; `color` already the highlight when it applies
    QRectF rect;         // millimetres on the page
    QString text;        // Text: the printed text
    bool checked = false; // CheckBox
};

// One printed band: what the CSV and text exports write as one line.
struct PlacedBand {
    BandKind kind = BandKind::MasterData;
    int page = 0;  // 0-based
    QRectF rect;   // millimetres on the page
    std::vector<PlacedObject> objects;
};

struct PreparedReport {
    QSizeF pageSize;
    int pageCount = 0;
    std::vector<PlacedBand> bands; // in print order, page by page

    std::vector<const PlacedBand*> bandsOnPage(int page) const;
};

// Lays the template out over the sources. Every "[Source.Field]" must name a
// source given here and one of its fields; [Date] and [Time] are `now` in the
// regional short formats, [Page#] and [TotalPages#] the page numbers. Returns
// nullopt with `error` for a reference to an unknown source or field, a data
// band without a source, or a band taller than a page can hold.
std::optional<PreparedReport> prepareReport(const ReportTemplate& tpl,
                                            const std::vector<const ReportDataSource*>& sources,
                                            const QDateTime& now, QString* error);

} // namespace report
