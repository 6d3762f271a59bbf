#pragma once
#include "core/CardEditStore.h"
#include "core/LinkDisplay.h"
#include "link/WriteEvents.h"

class LinkOperations;
class OperationTarget;
class Table;

// Where the write operations take the marked slots from and what a confirmed
// write changes: the card rows of the slots written (`DoTableWrite`), the
// stored parameters of the reader row, and the reader's data file, all of the
// operation's target. Progress and operation states go out as the link
// operations' signals.
class WriteResultsStore : public WriteEvents, public LinkDisplay {
public:
    WriteResultsStore(OperationTarget& target, LinkOperations& link);

    // The values "Change card" writes: the card table takes them once the
    // reader has confirmed the write.
    void setCardValues(const QString& cardNo, const QString& holder, const QString& funcCode);

    std::optional<CardSlot> nextMarkedSlot(int afterId) override;
    int markedSlotCount() override;
    void cardsWritten(Operation operation, const QList<int>& ids) override;
    void cardVerified(int id) override;
    void slotsInDoubt(Operation operation, const QList<int>& ids) override;
    void paramsWritten() override;
    void slotDone(int id, bool confirmed) override;
    void writeFinished(Operation operation, bool confirmed) override;
    void writeFailed(Operation operation, const QString& cause) override;

private:
    // Makes the card row of slot `id` current; a filter that hides it is removed.
    bool gotoSlot(int id);
    // The running operation has ended: the target is let go.
    void ended();

    OperationTarget& m_target;
    CardEdit m_cardEdit;
};
