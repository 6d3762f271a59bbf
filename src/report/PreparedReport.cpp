/*
 * Lays a report template out into pages and resolves every bracketed reference against the given
 * data sources. Preparer works in three steps that must run in order. check validates every data
 * source and field reference. paginate records where each band goes as a Slot and counts the
 * pages. place then builds each PlacedBand, so that [TotalPages#] is already known when text is
 * expanded. Preparer holds references to the template and the sources, so it lives only for one
 * prepareReport call.
 */
#include "report/PreparedReport.h"

#include <QLocale>
#include <QRegularExpression>

namespace report {

namespace {

const QRegularExpression& referencePattern()
{
    // The pattern matches a bracketed name that contains no brackets itself, capturing the inner
    // text. It is static, so it is compiled only once.
    static const QRegularExpression re(QStringLiteral(R"(\[([^\[\]]+)\])"));
    return re;
}

bool isBuiltInName(const QString& name)
{
    return name == QLatin1String("Date") || name == QLatin1String("Time") || name == QLatin1String("Page#")
           || name == QLatin1String("TotalPages#");
}

// Where a band was put, before any text is worked out.
struct Slot {
    const Band* band;
    int page;
    double top; // millimetres on the page
    int row;    // MasterData: the source row; -1 for the other bands
};

class Preparer {
public:
    Preparer(const ReportTemplate& tpl, const std::vector<const ReportDataSource*>& sources, const QDateTime& now)
        : m_tpl(tpl), m_sources(sources), m_now(now)
    {
    }

    std::optional<PreparedReport> run(QString* error)
    {
        if (!check(error) || !paginate(error))
            return std::nullopt;
        PreparedReport report;
        report.pageSize = m_tpl.pageSize;
        report.pageCount = m_pageCount;
        for (const Slot& slot : m_slots)
            report.bands.push_back(place(slot));
        return report;
    }

private:
    const ReportDataSource* source(const QString& name) const
    {
        // Names are compared without regard to case, and the first matching source wins.
        for (const ReportDataSource* s : m_sources)
            if (s->name().compare(name, Qt::CaseInsensitive) == 0)
                return s;
        return nullptr;
    }

    bool checkReferences(const QString& text, QString* error) const
    {
        for (auto it = referencePattern().globalMatch(text); it.hasNext();) {
            const QString ref = it.next().captured(1);
            if (isBuiltInName(ref))
                continue;
            // The text is split at the first dot only, so a field name keeps any further dots. For
            // example, "[frxDBCards]" has an empty field and is rejected.
            const QString src = ref.section(QLatin1Char('.'), 0, 0);
            const QString field = ref.section(QLatin1Char('.'), 1);
            const ReportDataSource* s = source(src);
            if (!s) {
                *error = QStringLiteral("Unknown data source \"%1\" in [%2]").arg(src, ref);
                return false;
            }
            if (field.isEmpty() || !s->hasField(field)) {
                *error = QStringLiteral("Unknown field \"%1\" of data source \"%2\"").arg(field, src);
                return false;
            }
        }
        return true;
    }

    bool check(QString* error) const
    {
        for (const Band& band : m_tpl.bands) {
            // A data band's source must exist, because paginate later dereferences the result of
            // source() without a null check.
            if (band.kind == BandKind::MasterData && !source(band.dataSource)) {
                *error = QStringLiteral("Data band has no known data source \"%1\"").arg(band.dataSource);
                return false;
            }
            // emptyWhen is compared literally and is not checked as a reference.
            for (const ReportObject& o : band.objects)
                if (!checkReferences(o.text, error) || !checkReferences(o.highlightWhen, error))
                    return false;
        }
        return true;
    }

    static double heightOf(const Band* b) { return b ? b->height : 0; }

    bool paginate(QString* error)
    {
        const Band* header = m_tpl.band(BandKind::PageHeader);
        const Band* footer = m_tpl.band(BandKind::PageFooter);
        const double top = m_tpl.margins.top();
        const double bodyTop = top + heightOf(header);
        // For the built-in A4 template: top is 10, bodyTop is 24 (10 + 14) and bodyBottom is 281
        // (297 − 10 − 6). That gives each page a body 257 mm high.
        const double bodyBottom = m_tpl.pageSize.height() - m_tpl.margins.bottom() - heightOf(footer);

        std::vector<std::pair<const Band*, int>> body;
        if (const Band* b = m_tpl.band(BandKind::DataHeader))
            body.emplace_back(b, -1);
        if (const Band* data = m_tpl.band(BandKind::MasterData))
            for (int row = 0, n = source(data->dataSource)->rowCount(); row < n; ++row)
                body.emplace_back(data, row);

        // For example, with the built-in template the 38 mm data header ends at 62 on page 1. The
        // 5 mm card lines then fit 43 to that page, since the 44th would reach 282. Later pages
        // hold 51 lines each, from 24 to 279.
        int page = 0;
        double y = bodyTop;
        auto startPage = [&] {
            if (header)
                m_slots.push_back({header, page, top, -1});
            y = bodyTop;
        };
        auto endPage = [&] {
            if (footer)
                m_slots.push_back({footer, page, bodyBottom, -1});
        };
        startPage();
        for (const auto& [band, row] : body) {
            // A band taller than the body could not fit even on a fresh page, so it is rejected
            // rather than placed across the footer.
            if (band->height > bodyBottom - bodyTop) {
                *error = QStringLiteral("Band \"%1\" is taller than the page").arg(bandKindName(band->kind));
                return false;
            }
            // The small tolerance lets a band end exactly on bodyBottom despite rounding in the
            // sum of heights.
            if (y + band->height > bodyBottom + 1e-9) {
                endPage();
                ++page;
                startPage();
            }
            m_slots.push_back({band, page, y, row});
            y += band->height;
        }
        endPage();
        // With no body bands at all, this still yields one page with its header and footer.
        m_pageCount = page + 1;
        return true;
    }

    FieldValue valueOf(const QString& ref, int row) const
    {
        const QString src = ref.section(QLatin1Char('.'), 0, 0);
        const QString field = ref.section(QLatin1Char('.'), 1);
        const ReportDataSource* s = source(src);
        // A row value is read only inside a MasterData band and only for that band's own source.
        // The resolved names are compared, so differences in case do not matter. Any other
        // reference, such as the reader row inside a card line, reads headerValue.
        if (row >= 0 && m_currentBand && s->name() == source(m_currentBand->dataSource)->name())
            return s->value(row, field);
        return s->headerValue(field);
    }

    QString expand(const QString& text, const Slot& slot) const
    {
        QString out;
        qsizetype last = 0;
        for (auto it = referencePattern().globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            const QString ref = m.captured(1);
            // [Date] and [Time] use the default locale's short format. [Page#] is 1-based, so page
            // 0 of 3 prints "Page 1 of 3" for the built-in footer.
            if (ref == QLatin1String("Date"))
                out += QLocale().toString(m_now.date(), QLocale::ShortFormat);
            else if (ref == QLatin1String("Time"))
                out += QLocale().toString(m_now.time(), QLocale::ShortFormat);
            else if (ref == QLatin1String("Page#"))
                out += QString::number(slot.page + 1);
            else if (ref == QLatin1String("TotalPages#"))
                out += QString::number(m_pageCount);
            else
                out += toText(valueOf(ref, slot.row));
            last = m.capturedEnd();
        }
        out += text.mid(last);
        return out;
    }

    // A condition or check box: one "[Source.Field]" read as true or false.
    bool truth(const QString& text, int row) const
    {
        const auto m = referencePattern().match(text);
        // Only the first reference counts. A built-in name or text without a reference reads as
        // false.
        return m.hasMatch() && !isBuiltInName(m.captured(1)) && toBool(valueOf(m.captured(1), row));
    }

    PlacedBand place(const Slot& slot)
    {
        // This must be set before any expand or truth call for the slot, because valueOf reads it
        // to choose between row values and header values.
        m_currentBand = slot.band->kind == BandKind::MasterData ? slot.band : nullptr;
        PlacedBand placed;
        placed.kind = slot.band->kind;
        placed.page = slot.page;
        // The band spans the page between the left and right margins. Object geometry is relative
        // to the band, so it is shifted by the band's top-left corner.
        placed.rect = QRectF(m_tpl.margins.left(), slot.top, m_tpl.bandWidth(), slot.band->height);
        for (const ReportObject& o : slot.band->objects) {
            PlacedObject p;
            p.object = o;
            p.rect = o.geometry.translated(placed.rect.topLeft());
            if (o.kind == ObjectKind::Text) {
                p.text = expand(o.text, slot);
                // The whole expanded text is compared. For example, a master card value of "0"
                // matches emptyWhen="0" and prints blank.
                if (!o.emptyWhen.isEmpty() && p.text == o.emptyWhen)
                    p.text.clear();
            } else if (o.kind == ObjectKind::CheckBox) {
                p.checked = truth(o.text, slot.row);
            }
            // A highlight only replaces the object's colour in the placed copy; the template
            // object is left unchanged.
            if (!o.highlightWhen.isEmpty() && truth(o.highlightWhen, slot.row))
                p.object.color = o.highlightColor;
            placed.objects.push_back(std::move(p));
        }
        return placed;
    }

    const ReportTemplate& m_tpl;
    const std::vector<const ReportDataSource*>& m_sources;
    QDateTime m_now;
    std::vector<Slot> m_slots;
    int m_pageCount = 0;
    const Band* m_currentBand = nullptr;
};

} // namespace

// The returned pointers point into `bands` and stay valid only while that vector is not changed.
std::vector<const PlacedBand*> PreparedReport::bandsOnPage(int page) const
{
    std::vector<const PlacedBand*> out;
    for (const PlacedBand& b : bands)
        if (b.page == page)
            out.push_back(&b);
    return out;
}

std::optional<PreparedReport> prepareReport(const ReportTemplate& tpl,
                                            const std::vector<const ReportDataSource*>& sources,
                                            const QDateTime& now, QString* error)
{
    QString problem;
    // Preparer always writes to a local string, so a null `error` from the caller is honoured only
    // here.
    auto report = Preparer(tpl, sources, now).run(&problem);
    if (!report && error)
        *error = problem;
    return report;
}

} // namespace report
