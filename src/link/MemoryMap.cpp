#include "link/MemoryMap.h"

#include "common/LogSink.h"
#include "link/BusCodes.h"
#include "link/HexText.h"

namespace {

constexpr int MaxSlotId = 4000;
const QString Separator = QStringLiteral("===========================");

bool isSlotId(int id)
{
    return id >= 1 && id <= MaxSlotId;
}

void logLocationError(LogSink& log)
{
    log.appendLine(QStringLiteral("> ERROR calculating location!"));
}

} // namespace

std::optional<CardLocation> calcCardLocation(int id, LogSink* log)
{
    if (!isSlotId(id))
        return std::nullopt;
    // Bank 0 holds the parameter page and slots 1 to 480; every further bank
    // of 4096 bytes holds 512 slots.
    const int block = id <= 480 ? 0 : (id - 481) / 512 + 1;
    const int page = (id - 512 * block + 31) / 32;

    CardLocation result;
    result.page = PageCodeBase + page;
    result.subPage = id <= 480 ? -1 : SubPageCodeBase + page + 16 * (block - 1);
    result.loc = ReadLocBase + 8 * ((id - 1) % 32);

    if (log) {
        log->appendLine(Separator);
        log->appendLine(QStringLiteral("Calculating locations:"));
        log->appendLine(QStringLiteral("Page: ") + hexText(result.page));
        log->appendLine(QStringLiteral("SubPage ") + hexText(result.subPage));
        log->appendLine(QStringLiteral("CardLoc: ") + hexText(result.loc));
        log->appendLine(Separator);
    }
    return result;
}

qint64 CalcMbusLocation(int id, LogSink* log)
{
    const qint64 address = MbusCardBase + 8 * (qint64(id) - 1);
    if (log) {
        log->appendLine(Separator);
        log->appendLine(QStringLiteral("Calculating locations:"));
        log->appendLine(QStringLiteral("CardLoc: ") + hexText(address));
        log->appendLine(Separator);
    }
    return address;
}

std::optional<CardLocation> hlmSlotWriteLocation(std::optional<int> rowId, LogSink& log)
{
    // A row outside the slot area must not leave an earlier location in use:
    // the write would land in another slot.
    if (!rowId || !isSlotId(*rowId)) {
        logLocationError(log);
        return std::nullopt;
    }
    auto location = calcCardLocation(*rowId, &log);
    location->loc -= WriteLocOffset;
    return location;
}

std::optional<qint64> MbusSlotLocation(std::optional<int> rowId, LogSink& log)
{
    // Outside 1 to 4000 the address would fall into the parameter block or
    // beyond the slots.
    if (!rowId || !isSlotId(*rowId)) {
        logLocationError(log);
        return std::nullopt;
    }
    return CalcMbusLocation(*rowId, &log);
}
