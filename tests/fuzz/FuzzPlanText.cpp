// libFuzzer target: the site access plan's TSV/CSV table. The first byte
// picks the format. Whatever the input, reading ends in a table or in a fault
// with a line; a table read is written and read back unchanged.
#include "plan/PlanTextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const PlanTextFormat format = data[0] & 1 ? PlanTextFormat::Csv : PlanTextFormat::Tsv;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto parsed = parsePlanText(bytes, format);
    if (const auto* table = std::get_if<PlanTable>(&parsed)) {
        const auto again = parsePlanText(writePlanText(*table, format), format);
        const auto* back = std::get_if<PlanTable>(&again);
        if (!back || back->cards != table->cards || back->doorNames != table->doorNames)
            std::abort();
    }
    return 0;
}
