#pragma once
#include "link/OperationDisplay.h"

#include <QStringList>

// What the last "Read All Cards" left to be taken over into the card table.
enum class ReadResult {
    Cards,             // the card numbers ("Save read cards")
    CardsAndFunctions, // with the function codes of an M:BUS read
};

// What the result stores of the read and write operations learn from the
// link and report about the operation they store for. The link operations
// implement it and pass the reports on as their signals, so that no store
// speaks for them from outside.
class ResultReports : public virtual OperationDisplay {
public:
    // The number of slots the last read went through.
    virtual int slotsRead() const = 0;
    // The function codes the last M:BUS "Read All Cards" brought.
    virtual QStringList readFunctionCodes() const = 0;
    // The newest line the link operations have written to the log.
    virtual QString lastLogLine() const = 0;

    virtual void readResultSavable(ReadResult result, bool savable) = 0;
    // The selected reader's parameters wait to be written, or no longer do.
    virtual void paramsPending(bool pending) = 0;
    virtual void slotWritten(int id, bool confirmed) = 0;
    // The reader took a write its data file could not take; `line` says which.
    virtual void writeNotSaved(Operation operation, qint64 serial, const QString& line) = 0;
    // Slots marked for reader `serial` lie above its card slots and were not
    // written; `line` says which.
    virtual void slotsBeyondReader(qint64 serial, const QString& line) = 0;
    // `operation` did not do all it set out to do; `result` says why.
    virtual void notice(Operation operation, qint64 serial, const QString& result) = 0;
    virtual void succeeded(Operation operation, qint64 serial, const QString& result) = 0;
    virtual void finished(Operation operation) = 0;
    virtual void stalled(const QString& reason) = 0;
};
