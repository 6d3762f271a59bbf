/*
 * Flattens a prepared report into CSV or padded plain text. Only data-header and master-data bands
 * become lines. readingOrder picks a band's text and check-box objects and sorts them top to
 * bottom, then left to right. textOf turns each object into one-line text, and dataLines joins the
 * lines and encodes them as UTF-8.
 */
#include "report/ReportExport.h"

#include "common/WholeFileWrite.h"

#include <algorithm>

namespace report {

namespace {

bool isDataLine(const PlacedBand& band)
{
    return band.kind == BandKind::DataHeader || band.kind == BandKind::MasterData;
}

std::vector<const PlacedObject*> readingOrder(const PlacedBand& band)
{
    std::vector<const PlacedObject*> objects;
    for (const PlacedObject& o : band.objects)
        if (o.object.kind == ObjectKind::Text || o.object.kind == ObjectKind::CheckBox)
            objects.push_back(&o);
    // Tops within 0.01 mm count as the same line and are then ordered by left edge. The stable
    // sort keeps template order when both positions tie.
    std::stable_sort(objects.begin(), objects.end(), [](const PlacedObject* a, const PlacedObject* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return objects;
}

QString textOf(const PlacedObject& o)
{
    if (o.object.kind == ObjectKind::CheckBox)
        return o.checked ? QStringLiteral("X") : QString();
    // Line breaks become spaces so that each band stays on one output line.
    return QString(o.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // For example, a;b becomes "a;b", and say "hi" becomes "say ""hi""".
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The report's data lines (data headers and master data) as UTF-8, each made
// by `lineOf(band)` and followed by `lineEnd`.
template <typename LineOf>
QByteArray dataLines(const PreparedReport& report, const LineOf& lineOf, const QString& lineEnd)
{
    QString out;
    for (const PlacedBand& band : report.bands)
        if (isDataLine(band))
            out += lineOf(band) + lineEnd;
    return out.toUtf8();
}

} // namespace

QStringList bandTexts(const PlacedBand& band)
{
    QStringList texts;
    for (const PlacedObject* o : readingOrder(band))
        texts << textOf(*o);
    return texts;
}

QByteArray exportCsv(const PreparedReport& report)
{
    return dataLines(report, [](const PlacedBand& band) {
        QStringList fields;
        for (const QString& t : bandTexts(band))
            fields << csvField(t);
        return fields.join(QLatin1Char(';'));
    }, QStringLiteral("\r\n"));
}

QByteArray exportText(const PreparedReport& report)
{
    return dataLines(report, [](const PlacedBand& band) {
        QString line;
        for (const PlacedObject* o : readingOrder(band)) {
            // At 2 mm per character, a 29 mm object pads to 14 characters, and any object narrower
            // than 4 mm still gets 1. With truncation off, a longer text is kept whole.
            const int width = std::max(1, int(o->rect.width() / 2));
            line += textOf(*o).leftJustified(width, QLatin1Char(' '), false) + QLatin1Char(' ');
        }
        // trimmed drops the trailing separator and padding, and also any leading spaces of the
        // first text.
        return line.trimmed();
    }, QStringLiteral("\n"));
}

bool writeFile(const QByteArray& content, const QString& path, QString* error)
{
    // writeWholeFile reports failure as a non-empty message, and here it is prefixed with the
    // path.
    const QString problem = writeWholeFile(path, content);
    if (!problem.isEmpty() && error)
        *error = QStringLiteral("%1: %2").arg(path, problem);
    return problem.isEmpty();
}

} // namespace report
