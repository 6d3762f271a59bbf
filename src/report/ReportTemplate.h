#pragma once
// A report template: a page and its bands, each band a list of objects placed
// in millimetres from the band's top-left corner. Stored as XML in "*.fr3"
// files (ReportTemplateXml.h); one is built into the program (CardListTemplate.h).
#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace report {

enum class BandKind {
    PageHeader, // on every page, at the top
    DataHeader, // once, before the first data line
    MasterData, // once per row of its data source
    PageFooter, // on every page, at the bottom
};

enum class ObjectKind {
    Text,     // text with [Source.Field], [Date], [Time], [Page#], [TotalPages#]
    Line,     // from the top-left to the bottom-right corner of its rectangle
    Rect,     // a filled rectangle, optionally with rounded corners
    CheckBox, // a tick when its field is true
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QRectF geometry; // millimetres within the band
    QString text;    // Text: the content; CheckBox: the "[Source.Field]" it shows
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10; // points
    bool bold = false;
    QColor color = Qt::black;
    QColor fill;           // invalid: not filled
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool frame = false;    // a thin black line on all four sides
    bool wrap = false;
    bool rounded = false;  // Rect only
    // Printed empty when the whole printed text equals this one ("0"); empty: never.
    QString emptyWhen;
    // Printed in `highlightColor` when this "[Source.Field]" is true; empty: never.
    QString highlightWhen;
    QColor highlightColor = Qt::red;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0;  // millimetres
    QString dataSource; // MasterData: the source whose rows it repeats over
    std::vector<ReportObject> objects;
};

struct ReportTemplate {
    QString name;
    QSizeF pageSize{210, 297};         // millimetres, A4 portrait
    QMarginsF margins{10, 10, 10, 10}; // millimetres
    std::vector<Band> bands;

    const Band* band(BandKind kind) const;
    double bandWidth() const { return pageSize.width() - margins.left() - margins.right(); }
};

// The name of a band kind as the XML spells it, and back.
QString bandKindName(BandKind kind);
bool bandKindFromName(const QString& name, BandKind* kind);
// The element name of an object in a template file: "Text", "Line", "Rect", "CheckBox".
QString objectKindName(ObjectKind kind);
bool objectKindFromName(const QString& name, ObjectKind* kind);

} // namespace report
