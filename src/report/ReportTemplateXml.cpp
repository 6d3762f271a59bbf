/*
 * Reads and writes the XML form of a report template. Parsing runs through a Reader that walks the
 * children of <Report> with a stream reader; helpers record the first attribute or structure
 * problem in a shared message, which stops band and object reading and becomes a line-numbered
 * error once the walk ends. Writing emits the page, then each band with its objects, leaving out
 * many attributes that hold their defaults. The file functions wrap both directions and put the
 * path in front of any error.
 */
#include "report/ReportTemplateXml.h"

#include "report/ReportExport.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

// Only the horizontal part is kept: AlignRight|AlignTop is written "right" and reads back as
// AlignRight|AlignVCenter; HCenter is tested first, so a value with both gives "center".
QString alignmentName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// Every accepted name also sets vertical centring; an unknown name leaves `a` unchanged.
bool alignmentFromName(const QString& name, Qt::Alignment* a)
{
    if (name == QLatin1String("left"))
        *a = Qt::AlignLeft | Qt::AlignVCenter;
    else if (name == QLatin1String("center"))
        *a = Qt::AlignHCenter | Qt::AlignVCenter;
    else if (name == QLatin1String("right"))
        *a = Qt::AlignRight | Qt::AlignVCenter;
    else
        return false;
    return true;
}

class Reader {
public:
    explicit Reader(const QByteArray& xml) : m_xml(xml) {}

    // An unknown element under <Report> ends the walk; several <Page> elements are accepted and
    // the last one wins.
    std::optional<ReportTemplate> read(QString* error)
    {
        ReportTemplate tpl;
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("Report"))
            return fail(error, QStringLiteral("the file is not a report template (no <Report>)"));
        tpl.name = m_xml.attributes().value(QLatin1String("name")).toString();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("Page")) {
                tpl.pageSize = QSizeF(number("width", 210), number("height", 297));
                tpl.margins = QMarginsF(number("left", 10), number("top", 10), number("right", 10),
                                        number("bottom", 10));
                // Moves past </Page> and anything inside it, so the next readNextStartElement
                // finds the following sibling.
                m_xml.skipCurrentElement();
            } else if (m_xml.name() == QLatin1String("Band")) {
                Band band;
                if (!readBand(band))
                    break;
                tpl.bands.push_back(std::move(band));
            } else {
                m_problem = QStringLiteral("unknown element <%1>").arg(m_xml.name().toString());
                break;
            }
        }
        // A helper's problem is reported in preference to the stream's error, which is used only
        // when no helper recorded one.
        if (m_problem.isEmpty() && m_xml.hasError())
            m_problem = m_xml.errorString();
        if (!m_problem.isEmpty())
            return fail(error, m_problem);
        // The printable area must be wider and taller than zero: a 210 mm page with left and right
        // margins of 100 and 110 is refused, as its band width would be 0.
        if (tpl.pageSize.width() <= tpl.margins.left() + tpl.margins.right()
            || tpl.pageSize.height() <= tpl.margins.top() + tpl.margins.bottom())
            return fail(error, QStringLiteral("the page is smaller than its margins"));
        return tpl;
    }

private:
    // The line is the reader's position when the error is reported.
    std::optional<ReportTemplate> fail(QString* error, const QString& what)
    {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(what);
        return std::nullopt;
    }

    // A missing or empty attribute gives `fallback` silently; a negative or non-numeric one
    // records a problem and also gives `fallback`, so reading goes on until a caller checks
    // `m_problem`.
    double number(const char* name, double fallback)
    {
        const auto text = m_xml.attributes().value(QLatin1String(name));
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || v < 0) {
            m_problem = QStringLiteral("attribute %1=\"%2\" is not a number of 0 or more")
                            .arg(QLatin1String(name), text.toString());
            return fallback;
        }
        return v;
    }

    QString text(const char* name) { return m_xml.attributes().value(QLatin1String(name)).toString(); }

    // Only the exact text "true" counts; "True" or "1" read as false.
    bool flag(const char* name) { return text(name) == QLatin1String("true"); }

    // Accepts what QColor::fromString understands, such as "#RRGGBB" or a colour name; anything
    // else is recorded as a problem.
    QColor colour(const char* name, const QColor& fallback)
    {
        const QString t = text(name);
        if (t.isEmpty())
            return fallback;
        const QColor c = QColor::fromString(t);
        if (!c.isValid())
            m_problem = QStringLiteral("attribute %1=\"%2\" is not a colour").arg(QLatin1String(name), t);
        return c.isValid() ? c : fallback;
    }

    // Every child of <Band> is read as an object and the first faulty one ends the band; a bad
    // band height does not stop the object loop but makes the result false.
    bool readBand(Band& band)
    {
        if (!bandKindFromName(text("type"), &band.kind)) {
            m_problem = QStringLiteral("unknown band type \"%1\"").arg(text("type"));
            return false;
        }
        band.height = number("height", 0);
        band.dataSource = text("dataset");
        while (m_xml.readNextStartElement()) {
            ReportObject object;
            if (!readObject(object))
                return false;
            band.objects.push_back(std::move(object));
        }
        return m_problem.isEmpty();
    }

    bool readObject(ReportObject& o)
    {
        if (!objectKindFromName(m_xml.name().toString(), &o.kind)) {
            m_problem = QStringLiteral("unknown object <%1>").arg(m_xml.name().toString());
            return false;
        }
        o.geometry = QRectF(number("x", 0), number("y", 0), number("width", 0), number("height", 0));
        if (const QString f = text("font"); !f.isEmpty())
            o.fontName = f;
        o.fontSize = number("size", 10);
        o.bold = flag("bold");
        o.color = colour("color", Qt::black);
        o.fill = colour("fill", QColor());
        // A bad alignment is recorded while reading carries on to the object's end; the false
        // result then stops the band.
        if (const QString a = text("align"); !a.isEmpty() && !alignmentFromName(a, &o.alignment))
            m_problem = QStringLiteral("attribute align=\"%1\" is not left, center or right").arg(a);
        o.frame = flag("frame");
        o.wrap = flag("wrap");
        o.rounded = flag("rounded");
        o.emptyWhen = text("emptyWhen");
        o.highlightWhen = text("highlightWhen");
        o.highlightColor = colour("highlightColor", Qt::red);
        // Reads the element's text and moves past its end tag; a child element inside an object
        // becomes a stream error, caught just below.
        o.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return m_problem.isEmpty() && !m_xml.hasError();
    }

    QXmlStreamReader m_xml;
    QString m_problem;
};

void writeNumber(QXmlStreamWriter& w, const char* name, double v)
{
    // Ten significant digits without trailing zeros: 297 gives "297" and 0.1 gives "0.1".
    w.writeAttribute(QLatin1String(name), QString::number(v, 'g', 10));
}

void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    w.writeStartElement(objectKindName(o.kind));
    writeNumber(w, "x", o.geometry.x());
    writeNumber(w, "y", o.geometry.y());
    writeNumber(w, "width", o.geometry.width());
    writeNumber(w, "height", o.geometry.height());
    // Font, size, colour, alignment, wrap and emptyWhen are written for Text objects only; black
    // is left out because the reader defaults to it.
    if (o.kind == ObjectKind::Text) {
        w.writeAttribute(QStringLiteral("font"), o.fontName);
        writeNumber(w, "size", o.fontSize);
        if (o.bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
        if (o.color != Qt::black)
            w.writeAttribute(QStringLiteral("color"), o.color.name());
        w.writeAttribute(QStringLiteral("align"), alignmentName(o.alignment));
        if (o.wrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("true"));
        if (!o.emptyWhen.isEmpty())
            w.writeAttribute(QStringLiteral("emptyWhen"), o.emptyWhen);
    }
    if (o.fill.isValid())
        w.writeAttribute(QStringLiteral("fill"), o.fill.name());
    if (o.rounded)
        w.writeAttribute(QStringLiteral("rounded"), QStringLiteral("true"));
    if (o.frame)
        w.writeAttribute(QStringLiteral("frame"), QStringLiteral("true"));
    if (!o.highlightWhen.isEmpty()) {
        w.writeAttribute(QStringLiteral("highlightWhen"), o.highlightWhen);
        // Written whenever highlightWhen is set, even when it is the default red.
        w.writeAttribute(QStringLiteral("highlightColor"), o.highlightColor.name());
    }
    if (!o.text.isEmpty())
        w.writeCharacters(o.text);
    w.writeEndElement();
}

} // namespace

std::optional<ReportTemplate> parseTemplate(const QByteArray& xml, QString* error)
{
    return Reader(xml).read(error);
}

// Auto-formatting indents the XML so it reads well as the text a designer edits.
QByteArray writeTemplate(const ReportTemplate& tpl)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!tpl.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), tpl.name);
    w.writeStartElement(QStringLiteral("Page"));
    writeNumber(w, "width", tpl.pageSize.width());
    writeNumber(w, "height", tpl.pageSize.height());
    writeNumber(w, "left", tpl.margins.left());
    writeNumber(w, "top", tpl.margins.top());
    writeNumber(w, "right", tpl.margins.right());
    writeNumber(w, "bottom", tpl.margins.bottom());
    w.writeEndElement();
    for (const Band& band : tpl.bands) {
        w.writeStartElement(QStringLiteral("Band"));
        w.writeAttribute(QStringLiteral("type"), bandKindName(band.kind));
        writeNumber(w, "height", band.height);
        if (!band.dataSource.isEmpty())
            w.writeAttribute(QStringLiteral("dataset"), band.dataSource);
        for (const ReportObject& o : band.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// An open failure and a parse error both come back prefixed with the path, the latter as "path:
// line N: what".
std::optional<ReportTemplate> loadTemplateFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString problem;
    auto tpl = parseTemplate(file.readAll(), &problem);
    if (!tpl && error)
        *error = QStringLiteral("%1: %2").arg(path, problem);
    return tpl;
}

bool saveTemplateFile(const ReportTemplate& tpl, const QString& path, QString* error)
{
    return writeFile(writeTemplate(tpl), path, error);
}

} // namespace report
