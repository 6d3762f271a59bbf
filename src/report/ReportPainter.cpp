/*
 * Paints a prepared report onto a paged device, a PDF file or an image. Millimetre rectangles are
 * scaled to device dots by dotsPerMm. paintPage draws each object of each band on one page
 * according to its kind, then draws the frame on top. paintReport sizes the device's pages, starts
 * a new page before every page after the first, and paints them in order.
 */
#include "report/ReportPainter.h"

#include "common/FileErrorText.h"

#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace report {

namespace {

QRectF toDots(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

QPen thinLine(double dotsPerMm)
{
    QPen pen(Qt::black);
    // The line is 0.2 mm wide but never thinner than one dot; at 300 dpi that is about 2.4 dots.
    pen.setWidthF(std::max(1.0, 0.2 * dotsPerMm)); // 0.2 mm
    return pen;
}

void paintText(QPainter& p, const PlacedObject& o, const QRectF& r, double dotsPerMm)
{
    QFont font(o.object.fontName);
    font.setPointSizeF(o.object.fontSize);
    font.setBold(o.object.bold);
    p.setFont(font);
    p.setPen(o.object.color);
    // Text is inset by 0.5 mm on the left and right so that it does not touch a frame.
    const double pad = 0.5 * dotsPerMm;
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    int flags = int(o.object.alignment);
    if (o.object.wrap)
        flags = (flags & ~Qt::AlignVCenter) | Qt::AlignTop | Qt::TextWordWrap;
    p.drawText(inner, flags, o.text);
}

void paintCheckBox(QPainter& p, const PlacedObject& o, const QRectF& r, double dotsPerMm)
{
    // An unchecked box draws nothing here; its outline, if any, comes from the frame drawn in
    // paintPage.
    if (!o.checked)
        return;
    // The tick fills a centred square of 70% of the shorter side. For example, a 19 × 5 mm box
    // gets a 3.5 mm square.
    const double side = std::min(r.width(), r.height()) * 0.7;
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.4 * dotsPerMm));
    p.setPen(pen);
    QPainterPath tick;
    tick.moveTo(box.left() + side * 0.15, box.top() + side * 0.55);
    tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.85);
    tick.lineTo(box.left() + side * 0.9, box.top() + side * 0.15);
    p.drawPath(tick);
}

} // namespace

void paintPage(QPainter& p, const PreparedReport& report, int page, double dotsPerMm)
{
    for (const PlacedBand* band : report.bandsOnPage(page)) {
        for (const PlacedObject& o : band->objects) {
            const QRectF r = toDots(o.rect, dotsPerMm);
            // save and restore keep one object's pen, brush and font from carrying over to the
            // next.
            p.save();
            switch (o.object.kind) {
            case ObjectKind::Rect: {
                p.setPen(o.object.frame ? thinLine(dotsPerMm) : QPen(Qt::NoPen));
                p.setBrush(o.object.fill.isValid() ? QBrush(o.object.fill) : QBrush(Qt::NoBrush));
                // Corners are rounded with a 2 mm radius.
                const double radius = o.object.rounded ? 2 * dotsPerMm : 0;
                p.drawRoundedRect(r, radius, radius);
                break;
            }
            case ObjectKind::Line:
                p.setPen(thinLine(dotsPerMm));
                // With a height of 0, the line runs horizontally across its width.
                p.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ObjectKind::Text:
                if (o.object.fill.isValid())
                    p.fillRect(r, o.object.fill);
                paintText(p, o, r, dotsPerMm);
                break;
            case ObjectKind::CheckBox:
                paintCheckBox(p, o, r, dotsPerMm);
                break;
            }
            // A Rect already draws its frame with its own pen; every other kind gets the outline
            // drawn after its content, so it lies on top.
            if (o.object.frame && o.object.kind != ObjectKind::Rect) {
                p.setPen(thinLine(dotsPerMm));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            p.restore();
        }
    }
}

bool paintReport(const PreparedReport& report, QPagedPaintDevice& device, QString* error, bool setLayout)
{
    if (setLayout)
        device.setPageLayout(QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("The report cannot be painted on this device");
        return false;
    }
    // Dots per millimetre are taken from the device's logical horizontal DPI (25.4 mm per inch).
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < report.pageCount; ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, report, page, dotsPerMm);
    }
    painter.end();
    return true;
}

bool writePdf(const PreparedReport& report, const QString& path, QString* error)
{
    // The target path is checked before a QPdfWriter is created for it.
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, problem);
        return false;
    }
    QPdfWriter writer(path);
    // The PDF is painted at 300 dpi, which is about 11.8 dots per millimetre. The creator and
    // title metadata are set as well.
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("VEK02"));
    writer.setTitle(QStringLiteral("VEK DATA FILE"));
    if (!paintReport(report, writer, error)) {
        if (error)
            *error = QStringLiteral("%1: cannot be written").arg(path);
        return false;
    }
    return true;
}

QImage renderPage(const PreparedReport& report, int page, int dpi)
{
    const double dotsPerMm = dpi / 25.4;
    // For example, A4 at 96 dpi gives about 3.78 dots per millimetre and an image of 794 × 1123
    // pixels.
    QImage image(QSize(qRound(report.pageSize.width() * dotsPerMm), qRound(report.pageSize.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    // The image's stored resolution is set to match the painting scale.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // The image is filled white first, because the painted objects cover only part of the page.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, report, page, dotsPerMm);
    return image;
}

} // namespace report
