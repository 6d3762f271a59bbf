#pragma once
#include "link/OperationContext.h"
#include "link/OperationObserver.h"
#include "link/StepPlan.h"

#include <QString>
#include <optional>

class OperationSequencer;
class ReadEvents;

// "Read All Cards", "Read All functions" (HLM:BUS only) and "Get parameters"
// on the reader whose serial number the sequencer is given: the version
// step, the used-slot count, the page and sub-page selects and the reading
// loop, which sends one request per read interval, each after the reply to
// the one before. Results leave through ReadEvents.
//
// A read succeeds only with every slot it asked for, in order. One that ends
// short (no reply in time, a lost or unreadable line, a refused select, the
// operator's abort) stores nothing and reports the failure.
class ReadOperations : private StepPlan, private OperationObserver {
public:
    ReadOperations(OperationSequencer& sequencer, ReadEvents& events);
    ReadOperations(const ReadOperations&) = delete;
    ReadOperations& operator=(const ReadOperations&) = delete;

    // Start the read, or abort it while it runs. True when
    // an operation was started.
    bool readAllCards();
    bool readAllFunctions();
    bool getParameters();

    // The read that runs now; Operation::None when none does.
    Operation runningRead() const { return m_running; }

private:
    // --- starts (ReadOperations.cpp)
    // False (with the reason in the log) when nothing can be sent now.
    bool mayStart();
    void begin(Operation operation);
    bool abortIfRunning(Operation operation);
    void beginSlotRead(Operation operation);
    // Neither read runs any more.
    void readsStopped();

    // --- the plan: replies and the reading loop
    std::optional<StepOutcome> onReply(ReplyAction action, const QString& body) override;

    // --- the reading loop (ReadOperations_readRequests.cpp): after each request
    StepOutcome hlmReadSent();
    StepOutcome mbusReadSent();
    // After the last slot of a page: the select of the next page.
    void advancePage();
    qint64 pageEndLoc() const;

    // --- version and count replies (ReadOperations_versionAndCount.cpp)
    StepOutcome hlmVersion(const QString& body);
    StepOutcome mbusVersion(const QString& body);
    StepOutcome hlmCardCount(const QString& body);
    StepOutcome mbusCardCount(const QString& body);
    StepOutcome askLastCardNo();
    // False (and the read stopped) for a count no reader can have.
    bool acceptCardCount(qint64 count);
    // Stores and logs the count the reader reported; the outcome when reading
    // ends here (no count in the reply, nothing to read, or the count refused).
    std::optional<StepOutcome> takeCardCount(std::optional<qint64> count, const QString& model);
    void nothingToRead();

    // --- reading-loop replies (ReadOperations_readLoop.cpp)
    StepOutcome hlmParameterWords(const QString& body);
    StepOutcome hlmFunctionCode(const QString& body);
    StepOutcome hlmCardNumber(const QString& body);
    StepOutcome mbusCardSlots(const QString& body);
    StepOutcome mbusParameterBlock(const QString& body);
    // An old reader reads one more slot for every empty one; a grown count
    // after the last request had gone out sends the requests still missing.
    StepOutcome growForEmptySlot();
    void cardNumbersComplete(bool withFunctions);
    void finish(Operation operation);
    // The slots read so far of those to read, for the bar and, for a slot
    // read, the run; nothing under way any more.
    void reportProgress();
    void progressEnded(Operation operation);
    // The read ends without its result: nothing is stored.
    void operationStopped(const QString& cause) override;
    void fail(const QString& cause);

    // "Get parameters" on the HLM:BUS: eight 4-byte reads.
    static constexpr int HlmParamReads = 8;

    OperationSequencer& m_seq;
    ReadEvents& m_events;
    // The reading loop has sent the request for the last slot and stopped.
    bool m_lastSlotRequested = false;
    Operation m_running = Operation::None;
};
