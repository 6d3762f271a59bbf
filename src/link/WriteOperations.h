#pragma once
#include "link/OperationContext.h"
#include "link/OperationObserver.h"
#include "link/StepPlan.h"
#include "link/WriteSlotData.h"

#include <QList>
#include <QString>
#include <QStringList>

class OperationSequencer;
class WriteEvents;

// The write engine: one card slot ("Change card" and the single delete while
// the reader is online), every slot marked for change ("Update cards") and
// the parameter block ("Set parameters"), on the reader whose serial number
// the sequencer is given. Every write is confirmed by the reader and ends with
// a reset of the reader; only then does the card table take what was written.
//
// HLM:BUS: the bus initialisation, the page select, an optional sub-page
// select and one acknowledged 2-byte word per command, three words for a
// card, five groups of three for the parameters; the repeats of refused words
// are shared by the whole write. A single card write is read back afterwards.
// An update run with slots above 2000 marked first asks a reader that has not
// said how many card slots it has for its version, which tells it; the slots
// above them are never sent.
// M:BUS: one frame of up to four neighbouring slots (or the whole block),
// acknowledged and echoed; the echo must equal the data, with three repeats
// per frame.
//
// A write that is not confirmed changes nothing in the table and ends with an
// "> ERROR" line; an update run stops at it. A slot write that stops after
// the reader took part of it leaves the slot marked for change with the new
// values, and says so. A slot whose values no reader may take is skipped
// with an "> ERROR" line and stays marked.
class WriteOperations : private StepPlan, private OperationObserver {
public:
    WriteOperations(OperationSequencer& sequencer, WriteEvents& events);
    WriteOperations(const WriteOperations&) = delete;
    WriteOperations& operator=(const WriteOperations&) = delete;

    // --- starts (WriteOperations.cpp); true when an operation started
    // The online path of "Change card": the slot takes the card and function
    // code (`WriteOneCardToVEK`); on the HLM:BUS it is read back.
    bool writeCard(const CardSlot& slot);
    // The online single delete: the slot is erased.
    bool deleteCard(int id);
    // "Update cards": every marked slot, in ID order. The caller has made
    // sure that a slot is marked.
    bool updateCards();
    // The run ends after the write in progress; no further slot is started.
    void abortUpdateCards();
    // The 16 words of the parameter block (the HLM:BUS writes words 0 to 14).
    bool sendParams(const QStringList& words);

    // The write that runs now; Operation::None when none does.
    Operation runningWrite() const { return m_running; }

private:
    // --- starts (WriteOperations.cpp)
    bool mayStart();
    void begin(Operation operation);
    // HLM:BUS: `WriteOneCardToVEK` of a slot that passed the guard.
    bool startHlmSlotWrite(int id, const SlotWords& words);
    // The context of that write, up to its page select; false when `id` lies
    // outside the reader's memory.
    bool prepareHlmSlotWrite(int id, const SlotWords& words);
    // M:BUS: one slot frame.
    bool startMbusSlotWrite(int id, const QString& record);
    // Update run: the write of the next marked slot(s) begins; false when
    // none is left.
    bool writeNextMarked();
    // HLM:BUS update run: the next marked slot that can be written is set up
    // for its page select; false when none is left.
    bool prepareNextHlmSlot();
    // HLM:BUS update run whose marks go beyond the card slots every reader
    // has, on a reader that has not said how many it has: its version reply
    // tells, and only then do the slots go out.
    bool readerSlotsToAsk();
    // No further slot is started: the run ends, completed or aborted.
    StepOutcome updateRunDone();
    // The next marked slot that passes the guard; the others are skipped.
    std::optional<CardSlot> nextWritableSlot();
    // The operation ends here; gives the operation that ran.
    Operation end();
    void finish(bool confirmed);
    void operationStopped(const QString& cause) override;
    // `replyMissing`: the operation stops for want of a reply (none came in
    // time, the port went away), not on one that said how the write went.
    void fail(const QString& cause, bool replyMissing = false);
    // The slot write that stops now may have reached the reader, in whole or
    // in part: words acknowledged on the HLM:BUS, an echoed frame on the
    // M:BUS, or a word or frame sent whose reply never came.
    bool slotWriteInDoubt(bool replyMissing) const;
    // How an update run came to its end.
    enum class RunEnd {
        Completed, // every marked slot was taken in turn
        Aborted,   // the operator's abort, after the write in progress
        Stopped,   // a write failed
    };
    // The run over: ">> Cards updating finished!" only when no marked slot
    // was left behind by an abort or a stop, then what is left marked; true
    // when every marked slot was written and confirmed.
    bool endUpdateRun(RunEnd how);
    static QString incompleteRunLine(int left);
    // One slot of the run is done, confirmed or not; the run's progress follows.
    void slotFinished(int id, bool confirmed);
    // The bar: words of the write in progress on the HLM:BUS, slots of the
    // run in an M:BUS update, the one frame of another M:BUS write.
    void reportRunProgress();
    int wordsToWrite() const;

    // --- the plan: replies, the reset and the read-back
    std::optional<StepOutcome> onReply(ReplyAction action, const QString& body) override;

    // --- HLM:BUS chain (WriteOperations_hlm.cpp)
    StepOutcome pageSelected();
    StepOutcome subPageSelected();
    StepOutcome wordWritten();
    StepOutcome startParamGroup(int firstWord, const QString& label);
    // The version reply asked for by an update run: the reader's card slots.
    StepOutcome readerSlotsHeard(const QString& body);
    QString joinedParts() const;

    // --- M:BUS chain (WriteOperations_mbus.cpp)
    // `WriteMBUSMultiCardsToVEK`: the frame of up to four neighbouring marked
    // slots, ready to be written; false when no slot is left.
    bool writeMbusGroup();
    StepOutcome mbusEcho(const QString& body);
    StepOutcome mbusResetComplete();

    // --- reset and read-back (WriteOperations_reset.cpp)
    StepOutcome resetSent();
    StepOutcome afterReset(bool confirmed);
    // The read-back of a single card: its location, then the pause before it.
    StepOutcome verifyWrite();
    StepOutcome verifyVersion(const QString& body);
    StepOutcome verifyCardCount();
    StepOutcome verifyRead(const QString& body);

    OperationSequencer& m_seq;
    WriteEvents& m_events;
    Operation m_running = Operation::None;
    // The parameter words of the write in progress.
    QStringList m_paramWords;
    // HLM:BUS: words acknowledged in this write.
    int m_ackedWords = 0;
    // The slot write in progress has come to its words (HLM:BUS) or its
    // frame (M:BUS): from here on a missing reply leaves its outcome unknown.
    bool m_slotWriteSent = false;
    // The slots of the write in progress, and the card written into a single slot.
    QList<int> m_slotIds;
    CardSlot m_slot;
    // Update run: the last slot taken, and whether every slot was confirmed.
    int m_lastSlotId = 0;
    bool m_allConfirmed = true;
    int m_skipped = 0;
    // Update run: slots done (written, refused or skipped) of those marked at its start.
    int m_runDone = 0;
    int m_runTotal = 0;
};
