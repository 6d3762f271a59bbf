// Finding a step's row, and what both buses' tables share.
#include "link/StepTable.h"

#include "link/HexText.h"
#include "link/StepDriver.h"

namespace {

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

const StepRow* stepRow(Bus bus, StepValue step)
{
    for (const StepRow& row : rowsOf(bus))
        if (row.step == step)
            return &row;
    return nullptr;
}

const StepRow* stepRowOfTimer(Bus bus, StepTimerId timer)
{
    for (const StepRow& row : rowsOf(bus))
        if (row.timer == timer)
            return &row;
    return nullptr;
}

void retryReadSelect(StepDriver& d, StepTimerId timer)
{
    OperationContext& c = d.context();
    if (c.RetryCount >= 3)
        return; // the operation ends here
    ++c.RetryCount;
    d.startStepUnlessAborted(timer);
}

void retryWriteOrReset(StepDriver& d)
{
    OperationContext& c = d.context();
    if (c.RetryCount > 2) {
        d.startStep(StepTimerId::TReset);
        return;
    }
    ++c.RetryCount;
    d.startStep(StepTimerId::TWriteCard);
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
    d.log((c.ActiveOperation == Operation::SetParameters ? QStringLiteral("> Location to write params: ")
                                                                : QStringLiteral("> Location to write card ID: ")) +
          hexText(c.MemLoc));
}
