#pragma once
#include "link/Operation.h"
#include "link/Steps.h"

#include <QString>
#include <QStringList>

// The single context shared by all reader operations. There is no queue: an
// operation sets what it needs when it starts, and the step rows and the
// plans move it on. ActiveOperation is the operation started last; it is
// kept after the operation ends, as the rows and the plans branch on it.
struct OperationContext {
    StepValue OperationStep = StepFinished;
    bool AwaitingAck = false; // the next line acknowledges the command just sent
    Operation ActiveOperation = Operation::None;
    bool AbortRequested = false;
    int RetryCount = 0; // repeats made of the current select or write

    int ReaderVersion = 0;

    // Where the next select, read or write goes (memory map).
    qint64 MemPage = 0;
    qint64 MemSubPage = -1;
    qint64 MemLoc = 0;
    bool SubPageSelect = false;
    // The last slot to read, or the slot being written.
    qint64 LastPage = 0;
    qint64 LastSubPage = -1;
    qint64 LastLoc = 0;
    int LastCardID = 0; // number of slots to read

    QStringList ReceivedList;
    QStringList ReceivedFuncList;

    // Data of the write in progress: on the HLM:BUS three 4-digit words sent
    // one by one (WritePartIndex 0 to 2), on the M:BUS WritePart1 holds it all.
    QString WritePart1;
    QString WritePart2;
    QString WritePart3;
    int WritePartIndex = 0;
    bool WriteConfirmed = false;
    bool DeleteRun = false;

    QString LastFoundSerial;

    QString currentWritePart() const
    {
        switch (WritePartIndex) {
        case 0:
            return WritePart1;
        case 1:
            return WritePart2;
        default:
            return WritePart3;
        }
    }
};
