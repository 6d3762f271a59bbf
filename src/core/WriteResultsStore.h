#pragma once
#include "core/CardEditStore.h"
#include "core/LinkDisplay.h"
#include "link/WriteEvents.h"

#include <QSet>
#include <functional>

class LogSink;
class OperationTarget;
class Table;

// Where the write operations take the marked slots from and what a confirmed
// write changes: the card rows of the slots written (`DoTableWrite`), the
// stored parameters of the reader row, and the reader's data file, all of the
// operation's target. Progress, operation states and ends go to the link
// operations' reports. A write the reader took (or may have taken) whose file
// could not be saved afterwards does not end as confirmed: its end names the
// slots, the file and the cause, in the log and as the operation's outcome.
class WriteResultsStore : public WriteEvents, public LinkDisplay {
public:
    WriteResultsStore(OperationTarget& target, ResultReports& reports, LogSink& log);

    // The values "Change card" writes: the card table takes them once the
    // reader has confirmed the write.
    void setCardValues(const QString& cardNo, const QString& holder, const QString& funcCode);

    std::optional<CardSlot> nextMarkedSlot(int afterId) override;
    int markedSlotCount() override;
    int highestMarkedSlot() override;
    std::optional<int> readerSlots() override;
    void readerSlotsReported(int slotCount) override;
    void cardsWritten(Operation operation, const QList<int>& ids) override;
    void cardVerified(int id) override;
    void slotsInDoubt(Operation operation, const QList<int>& ids) override;
    void paramsWritten() override;
    void slotDone(int id, bool confirmed) override;
    void writeFinished(Operation operation, bool confirmed) override;
    void writeFailed(Operation operation, const QString& cause) override;

private:
    void storeWrittenCards(Operation operation, const QList<int>& ids);
    void storeSlotsInDoubt(Operation operation, const QList<int>& ids);
    // Makes the card row of slot `id` current; a filter that hides it is removed.
    bool gotoSlot(int id);
    // The running operation has ended: the target is let go.
    void ended();
    // The line that names the marked slots left out as beyond the reader's
    // card slots; empty when none was. Forgets them.
    QString takeBeyondReaderLine();
    // Runs `store`, which brings the target up to date after the reader took
    // the slots `ids` (or the parameters); an error it reports is kept for
    // the operation's end.
    void storing(const QList<int>& ids, const std::function<void()>& store);
    // The line that says what the reader holds and the file does not; empty
    // when every store was saved. Forgets it.
    QString takeUnsavedLine();

    OperationTarget& m_target;
    LogSink& m_log;
    CardEdit m_cardEdit;
    // What the reader took and the target's file could not take.
    QList<int> m_unsavedIds;
    bool m_paramsUnsaved = false;
    QString m_unsavedCause;
    // Marked slots above the reader's card slots, met by nextMarkedSlot().
    QSet<int> m_beyondReader;
};
