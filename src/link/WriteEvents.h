#pragma once
#include "link/OperationContext.h"
#include "link/OperationDisplay.h"
#include "link/WriteSlotData.h"

#include <QList>
#include <QString>
#include <optional>

// What the write operations need from the rest of the program: displays, the
// slots marked for change, and the bringing up to date of the card table and
// the reader's file after a confirmed write. The link holds no tables; the
// application core implements this.
class WriteEvents : public virtual OperationDisplay {
public:
    // "Update cards": the slot marked for change (`IsCardChanged`) with the
    // lowest ID above `afterId`, made the current card row; nullopt when none is left.
    virtual std::optional<CardSlot> nextMarkedSlot(int afterId) = 0;
    // The number of slots marked for change.
    virtual int markedSlotCount() = 0;
    // The highest ID of a slot marked for change; 0 when none is.
    virtual int highestMarkedSlot() = 0;
    // The card slots the reader has said it has; nullopt while it has not.
    // nextMarkedSlot() passes over the marked slots above them.
    virtual std::optional<int> readerSlots() = 0;
    // The reader has said how many card slots it has (the HLM:BUS version reply).
    virtual void readerSlotsReported(int slotCount) = 0;

    // A write the reader confirmed, before its reset (`DoTableWrite`): the
    // card table takes what `operation` wrote into the slots `ids`.
    virtual void cardsWritten(Operation operation, const QList<int>& ids) = 0;
    // The read-back of a single card write found the card in the slot.
    virtual void cardVerified(int id) = 0;
    // A slot write stopped after the reader took some of it (acknowledged
    // words, an echoed frame whose end was not confirmed, a read-back lost
    // or different): the reader may hold the new values or part of them. The
    // table takes the new values and the slots stay marked for change, so
    // that the next "Update cards" writes them again.
    virtual void slotsInDoubt(Operation operation, const QList<int>& ids) = 0;
    // The parameter block the reader confirmed: stored, `ChangeParam` cleared.
    virtual void paramsWritten() = 0;
    // One slot of "Update cards" is done: written and confirmed, or not
    // (refused, unconfirmed, or skipped as unfit for writing).
    virtual void slotDone(int id, bool confirmed) = 0;

    // The operation came to its end: `confirmed` when every write of it was.
    virtual void writeFinished(Operation operation, bool confirmed) = 0;
    // It stopped before its end (no reply in time, a refused step whose
    // repeats are used up, the port gone); `cause` is the log line that says why.
    virtual void writeFailed(Operation operation, const QString& cause) = 0;
};
