#include "report/ReportTemplate.h"

namespace report {

namespace {
struct KindName {
    BandKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {BandKind::PageHeader, "PageHeader"},
    {BandKind::DataHeader, "DataHeader"},
    {BandKind::MasterData, "MasterData"},
    {BandKind::PageFooter, "PageFooter"},
};
} // namespace

const Band* ReportTemplate::band(BandKind kind) const
{
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

QString bandKindName(BandKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

bool bandKindFromName(const QString& name, BandKind* kind)
{
    for (const KindName& k : kKindNames)
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

} // namespace report
