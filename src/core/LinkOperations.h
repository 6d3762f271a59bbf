#pragma once
#include "core/LastLineLog.h"
#include "core/LinkEnvironment.h"
#include "core/OperationTarget.h"
#include "core/ReadResultsStore.h"
#include "core/WriteResultsStore.h"
#include "data/SlotDifferences.h"
#include "link/Bus.h"
#include "link/Operation.h"
#include "link/Steps.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class LogSink;
class OperationSequencer;
class OperatorQuestions;
class PortScan;
class ReadOperations;
class ReaderSearch;
class ReaderWorkspace;
class RunProgress;
struct ScanAnswer;
struct OperationContext;
class SerialPort;
class StepTimer;
class Table;
class TimerFactory;
class WriteOperations;

// The log line of the marks "Mark differences for update" keeps on slots `ids`
// that a read without function codes cannot confirm.
QString keptMarksLine(const QList<int>& ids);

// The reader operations of the main window without the window: the port box,
// "Scan Port", "Check VEK status", "Read All Cards", "Read All functions" and
// "Get parameters". Owns the working port `Port`, the scan port `ScanPort`
// and the sequencer. Every reader operation works on the reader selected when
// it starts (its target), whichever reader is selected while it runs. The
// window forwards its handlers here; the command-line tool and the tests
// drive it directly. Main thread only.
class LinkOperations : public QObject {
    Q_OBJECT
public:
    LinkOperations(std::unique_ptr<SerialPort> workingPort, std::unique_ptr<SerialPort> scanPort,
                   TimerFactory& timers, OperatorQuestions& questions, LogSink& log,
                   ReaderWorkspace& workspace, std::unique_ptr<LinkEnvironment> environment = nullptr,
                   QObject* parent = nullptr);
    ~LinkOperations() override;

    // --- "Select COM Port" (LinkOperations_port.cpp)
    // Rebuilds the port list when it has fewer than 3 items.
    void portBoxOpening();
    // An item was chosen: "offline" closes the working port, "refresh" closes
    // it and rebuilds the list, a port does nothing yet.
    void portItemChosen(const QString& text);
    QStringList portItems() const { return m_portItems; }
    QString portBoxText() const { return m_portBoxText; }
    void scanForInterface();
    // "Check VEK status" (LinkOperations_search.cpp).
    void checkReaderStatus();

    // --- reading (LinkOperations_read.cpp); true when an operation started.
    bool readAllCards();
    bool readAllFunctions();
    bool getParameters();

    // --- the "+" menu beside "Read All Cards" (LinkOperations_saveRead.cpp)
    // The numbers of the last "Read All Cards" into the saved column, after
    // the operator's OK and an archive copy of the file; with `withFunctions`
    // also the function codes an M:BUS read brought. True when saved.
    bool saveReadCards(bool withFunctions);
    // "Clear read cards": empties the read column.
    void clearReadCards();

    // --- comparing the last read with the file (LinkOperations_compare.cpp)
    // The slots of the last finished "Read All Cards" of the reader shown
    // (its read column) that differ from the saved slots of its file, in slot
    // order; nullopt when the card table holds no such read.
    std::optional<QList<SlotDifference>> readDifferences();
    // "Mark differences for update": `IsCardChanged` set on exactly those
    // slots and cleared on the others, then the file saved. The slots marked,
    // or nullopt (nothing changed) without such a read or when the save failed.
    // A read without function codes (the HLM:BUS) cannot confirm a marked
    // slot that holds the reader's card: its function may be what is to be
    // written, so it stays marked; those slots go to `keptUnchecked`, and
    // the log says so.
    std::optional<QList<SlotDifference>> markReadDifferences(QList<int>* keptUnchecked = nullptr);
    // The reader of the last "Read All Cards" (its data file's base name, the serial).
    QString readCardsReader() const;

    // --- writing (LinkOperations_write.cpp); true when an operation started.
    // The online path of "Change card": slot `id` takes the card number and
    // function code; once the reader has confirmed it (on the HLM:BUS by
    // reading it back) the card row takes them and the holder.
    bool writeCard(int id, const QString& cardNo, const QString& funcCode, const QString& holder);
    // The online single delete of slot `id`.
    bool deleteCard(int id);
    // The offline single delete: slot `id` is emptied in the table as a
    // confirmed delete would empty it, and the file is saved.
    void storeDeletedCard(int id);
    // A click on "Update cards": writes every slot marked for change; while
    // the run goes on, a second click aborts it (and gives false). With none
    // marked, the information box "No cards to update!" and false.
    bool updateCards();
    // Whether a click on "Update cards" now aborts the run under way.
    bool updateCardsAborts() const;
    // "Update cards" without the click's abort: a run under way is left alone
    // (it takes the slots marked since as it reaches them) and this gives false.
    bool startUpdateCards();
    // Ends the run under way after the write in progress; nothing without one.
    void abortUpdateCards();
    // "Select card(s) for update" / "Deselect card(s) for update" on the
    // slots `ids` (those without a card are left alone), then the file is saved.
    void setChangeCards(const QList<int>& ids, bool value);
    // "Select ALL cards for update" / "Deselect ALL cards for update": after
    // the question, every row ("ALL cards") or those with a card ("with CardNo").
    void setAllChangeCards(bool value);

    // --- "OK - Send" of "Set parameters" (LinkOperations_params.cpp)
    // Online: the parameters of the selected reader row are written into the
    // reader (stored once it has confirmed them); true when the write started.
    bool sendParams();
    // Offline: they are stored and `ChangeParam` is set, to be written later.
    void storeParams();

    // --- without the window
    // The interface is known to be on `bus`: the scan is skipped, and the
    // working port will be opened for that bus.
    void assumeBus(Bus bus);
    // Opens the working port on the box's port for the bus the scan found
    // (steps 4 to 6 of "Check VEK status"); false when it cannot.
    bool openWorkingPort();
    // The new-reader step of the search, for a reader not in the table: a
    // row and a new data file in the active folder. False (and nothing
    // created) when a file of that name exists already.
    bool addFoundReader(qint32 serial);

    // What the link operations read from the settings and the application state.
    LinkEnvironment& environment() { return *m_env; }

    // --- the state of the link
    // The bus the working port is set for.
    Bus bus() const;
    bool isPortOpen() const;
    // The baud rate of the bus: the working port's while it is open, else
    // that of the bus the last scan found; 0 with neither.
    qint32 busBaudRate() const;
    // A step is due, a reply is awaited or one is being handled.
    bool isOperationRunning() const;
    // Logs "> ERROR: Another reader operation is still running!" and gives
    // false while an operation runs.
    bool mayStartOperation();
    // The read or write that runs now; Operation::None when none does.
    Operation runningOperation() const;
    // The scan holds the scan port until its close timer has run.
    bool isScanRunning() const;
    // What the last scan found.
    const ScanAnswer& foundInterface() const;
    // The context of the operation started last: its step and what it gathered.
    const OperationContext& operationContext() const;
    // Until the next update run ends, slots without a card are written erased.
    void setDeleteRun();

    // The number of slots the last read went through (its cards are in the
    // card table's read column, its functions in `FuncVEK`).
    int slotsRead() const;
    // The function codes the last M:BUS "Read All Cards" brought, slot ID - 1
    // to code; they reach the table only through "Save read cards and functions".
    QStringList readFunctionCodes() const;
    // The bus the scan port was left at: the bus "Check VEK status" opens.
    Bus scanBus() const;
    // The serial number of the reader the operation under way works on; 0
    // when none runs or it has no reader (the scan, the search).
    qint64 operationTargetSerial() const;
    // The newest line the link operations have written to the log.
    QString lastLogLine() const;
    // A timer of the link by its name: "TTimeOutScan", "TClosePort" and
    // "FilterTimer"; nullptr for another name.
    StepTimer* timer(const QString& name);
    // The link's timers stop, its steps included.
    void stopTimers();
    // The interval of a step of `bus`: the time-out of the settings that paces it.
    int stepInterval(Bus bus, StepValue step) const;
    // The time-outs and the reply pacing of the settings pace the steps.
    void applyTimeOuts();
    // The run over many slots under way: its slots and times.
    RunProgress& runProgress() { return *m_runProgress; }
    const RunProgress& runProgress() const { return *m_runProgress; }
    // What the last read left may be saved ("Save read cards", "... and functions").
    bool isReadResultSavable(ReadResult result) const;
    // Parameters set on "Set parameters" wait to be written.
    bool areParamsPending() const { return m_paramsPending; }

signals:
    // --- what the window shows
    void portItemsChanged(const QStringList& items, int selected);
    // `operation` runs (and the operator may abort it), or it no longer does.
    void operationRunningChanged(Operation operation, bool running);
    // Whether the operator may start `operation` now.
    void operationAvailableChanged(Operation operation, bool available);
    // Whether `result` of the last read may be saved.
    void readResultSavable(ReadResult result, bool savable);
    // How far `operation` is: `done` of `total` slots read, words or frames
    // written; (0, 0) once it has ended.
    void operationProgress(Operation operation, int done, int total);
    // The operation's count-up clock: reset and started, stopped.
    void elapsedClockStarted();
    void elapsedClockStopped();
    // The enabled states of the buttons are to be worked out anew.
    void buttonStatesChanged();

    // --- how operations end
    // The scan port has been closed after the scan.
    void scanFinished(bool interfaceFound);
    // A reader answered the search (after it has been recorded).
    void readerFound(const QString& serial);
    // A read or "Get parameters" has come to its end.
    void operationFinished(Operation operation);
    // A read or "Get parameters" stopped before its end (a step refused, no
    // reply within the reply time-out, a lost or unreadable reply, the port
    // gone, or the operator's abort or Cancel) and stored nothing; `reason`
    // is the log line that says why.
    void operationStalled(const QString& reason);
    // A slot of "Update cards" is done: written and confirmed, or not.
    void slotWritten(int id, bool confirmed);
    // The selected reader's parameters wait to be written (stored for later,
    // or not confirmed), or no longer do (the reader took or gave them).
    void paramsPendingChanged(bool pending);
    // An operation did not start, or did not do all it set out to do;
    // `result` is the log line that says why; `serial` the reader it ran on.
    void operationNotice(Operation operation, qint64 serial, const QString& result);
    // The reader took a write (or may have taken it) that its data file
    // could not take: `line` names the slots (or the parameters), the file
    // and the cause. The operation then ends as stalled, with `line` as its reason.
    void writeNotSaved(Operation operation, qint64 serial, const QString& line);
    // An update run left marked slots above the reader's card slots unsent;
    // `line` names them and the slot count, and they stay marked.
    void slotsBeyondReader(qint64 serial, const QString& line);
    // The working port went away (an adapter unplugged): the readers are shown
    // offline; `notice` says what happened and how to go on.
    void portLost(const QString& notice);
    // A write whose end the operator would otherwise only read in the log
    // (the parameter block) is done; `result` is the log line that says so.
    void operationSucceeded(Operation operation, qint64 serial, const QString& result);

private:
    // The working port is gone: it is closed and no reader is shown online.
    void onWorkingPortLost();
    // Starts a reader operation on the selected reader: `start` runs with
    // that reader as the target. While an operation runs, it keeps its
    // target and `start` runs without one, to be refused (or to abort).
    bool startOnSelectedReader(Operation operation, const std::function<bool()>& start);
    // Sets `IsCardChanged` of the card rows `wanted` accepts and saves the file.
    void markRows(bool value, const std::function<bool(const Table&)>& wanted);
    void rebuildPortList();
    void closeWorkingPortForOffline();
    void showAllReadersOffline();
    void recordReader(const QString& serial);
    bool anyReaderOnline() const;
    // Records what the window may save or write now and tells it.
    void reportReadResultSavable(ReadResult result, bool savable);
    void reportParamsPending(bool pending);
    void onFilterTimer();

    ReaderWorkspace& m_ws;
    OperatorQuestions& m_questions;
    std::unique_ptr<LinkEnvironment> m_env;
    class ScanEvents;
    std::unique_ptr<ScanEvents> m_scanEvents;
    class StoreReports;
    std::unique_ptr<ResultReports> m_storeReports;
    LastLineLog m_log;
    std::unique_ptr<SerialPort> m_port;
    std::unique_ptr<SerialPort> m_scanPort;
    std::unique_ptr<StepTimer> m_timeOutScan;
    std::unique_ptr<StepTimer> m_closePort;
    std::unique_ptr<StepTimer> m_filterTimer;
    std::unique_ptr<OperationSequencer> m_seq;
    std::unique_ptr<PortScan> m_scan;
    std::unique_ptr<ReaderSearch> m_search;
    OperationTarget m_target;
    std::unique_ptr<RunProgress> m_runProgress;
    ReadResultsStore m_results;
    std::unique_ptr<ReadOperations> m_reads;
    WriteResultsStore m_writeResults;
    std::unique_ptr<WriteOperations> m_writes;

    QStringList m_portItems;
    QString m_portBoxText;
    bool m_readCardsSavable = false;
    bool m_readCardsAndFunctionsSavable = false;
    bool m_paramsPending = false;
};
