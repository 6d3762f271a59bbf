#pragma once
#include "link/OperationContext.h"
#include "link/OperationDisplay.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the read operations need from the rest of the program: displays,
// the question for the last card number of an old reader, and the storing of
// what was read. The link holds no tables; the application core implements this.
class ReadEvents : public virtual OperationDisplay {
public:
    // A read has finished: its card numbers may be saved, and with
    // `withFunctions` (an M:BUS read) its function codes too.
    virtual void readCardsKept(bool withFunctions) = 0;
    // A read did not finish: nothing it read may be saved.
    virtual void readCardsDropped() = 0;

    // The last used slot of a reader too old to report it (1 to 2000);
    // nullopt when the operator cancels.
    virtual std::optional<int> askLastCardNo() = 0;

    // A 4000-slot reader: the card table grows to 4000 rows.
    virtual void checkAndAppendTable() = 0;
    // The reader has said how many card slots it has (the HLM:BUS version
    // reply tells 2000 from 4000; the M:BUS one does not).
    virtual void readerSlotsReported(int /*slotCount*/) {}
    virtual void saveVersionToTable(int version) = 0;
    // Entry n is the card number of slot n + 1, empty for an empty slot.
    virtual void cardNumbersRead(const QStringList& numbers) = 0;
    // Entry n is the function code of slot n + 1, empty for none; the card
    // table is saved afterwards.
    virtual void functionsRead(const QStringList& codes) = 0;
    // The 16 words of the parameter block, to decode into the reader row and store.
    virtual void parametersRead(const QStringList& words) = 0;

    // The operation has come to its end (StepFinished).
    virtual void readFinished(Operation operation) = 0;
    // The operation stopped before its end and stored nothing; `cause` is
    // the log line that says why.
    virtual void readFailed(Operation operation, const QString& cause) = 0;
};
