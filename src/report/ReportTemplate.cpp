/*
 * Translates band and object kinds to and from the names that template files use, through one
 * fixed table per kind searched in order, and finds a template's band by kind. Both directions
 * read the same table, so a name added there is both written and accepted.
 */
#include "report/ReportTemplate.h"

namespace report {

namespace {
template <typename Kind>
struct KindName {
    Kind kind;
    const char* name;
};
constexpr KindName<BandKind> kBandNames[] = {
    {BandKind::PageHeader, "PageHeader"},
    {BandKind::DataHeader, "DataHeader"},
    {BandKind::MasterData, "MasterData"},
    {BandKind::PageFooter, "PageFooter"},
};
constexpr KindName<ObjectKind> kObjectNames[] = {
    {ObjectKind::Text, "Text"},
    {ObjectKind::Line, "Line"},
    {ObjectKind::Rect, "Rect"},
    {ObjectKind::CheckBox, "CheckBox"},
};

// A kind missing from the table yields an empty string.
template <typename Kind, std::size_t N>
QString nameOfKind(const KindName<Kind> (&names)[N], Kind kind)
{
    for (const KindName<Kind>& k : names)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

// Matching is exact and case-sensitive; on no match `kind` is left as it was.
template <typename Kind, std::size_t N>
bool kindOfName(const KindName<Kind> (&names)[N], const QString& name, Kind* kind)
{
    for (const KindName<Kind>& k : names)
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    return false;
}
} // namespace

// Returns the first band of that kind, or null; the pointer is invalidated when `bands`
// reallocates or that band is erased.
const Band* ReportTemplate::band(BandKind kind) const
{
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QString bandKindName(BandKind kind)
{
    return nameOfKind(kBandNames, kind);
}

bool bandKindFromName(const QString& name, BandKind* kind)
{
    return kindOfName(kBandNames, name, kind);
}

QString objectKindName(ObjectKind kind)
{
    return nameOfKind(kObjectNames, kind);
}

bool objectKindFromName(const QString& name, ObjectKind* kind)
{
    return kindOfName(kObjectNames, name, kind);
}

} // namespace report
