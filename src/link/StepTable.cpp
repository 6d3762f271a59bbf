// Finding a step's row, and what both buses' tables share.
#include "link/StepTable.h"

#include "link/HexText.h"
#include "link/StepDriver.h"

namespace {

// Bus::None gives an empty span, so lookups on it find no row and add no timer names.
std::span<const StepRow> rowsOf(Bus bus)
{
    switch (bus) {
    case Bus::Hlm:
        return hlmStepRows();
    case Bus::Mbus:
        return mbusStepRows();
    case Bus::None:
        break;
    }
    return {};
}

} // namespace

// Linear search; the first row with the step is returned, or nullptr when none matches.
const StepRow* stepRow(Bus bus, StepValue step)
{
    for (const StepRow& row : rowsOf(bus))
        if (row.step == step)
            return &row;
    return nullptr;
}

// Collects the HLM:BUS names first, then the M:BUS names. AtOnce rows are skipped because they
// have no timer. A name used in both tables appears twice.
QStringList stepTimerNames()
{
    QStringList names;
    for (const Bus bus : {Bus::Hlm, Bus::Mbus})
        for (const StepRow& row : rowsOf(bus))
            if (row.pacing != Pacing::AtOnce)
                names << QString::fromLatin1(row.name);
    return names;
}

void announceHlmInit(StepDriver& d)
{
    d.log(QStringLiteral("> Initializing HLM:BUS..."));
}

void announceVersionRequest(StepDriver& d)
{
    d.log(QStringLiteral("> Requesting software version"));
}

void announceCardCountRequest(StepDriver& d)
{
    d.log(QStringLiteral("> Requesting total card number writed"));
}

void announceWriteLocation(StepDriver& d)
{
    const OperationContext& c = d.context();
    // The wording depends on the operation; the location follows as hex text.
    d.log((c.ActiveOperation == Operation::SetParameters ? QStringLiteral("> Location to write params: ")
                                                                : QStringLiteral("> Location to write card ID: ")) +
          hexText(c.MemLoc));
}

void announceReset(StepDriver& d)
{
    d.log(QStringLiteral("> Reset device"));
}
