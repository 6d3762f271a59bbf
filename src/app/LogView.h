#pragma once
#include "app/LogEmptySlotRuns.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class OperationLog;

// The operation log box `Memo1`: shows the lines of the operation log as they
// are appended and keeps the newest line in view. The operator may type into
// it; the program only ever appends and never clears it.
//
// Appended lines are queued and shown together at the next turn of the event
// loop, and while lines keep coming at most every `FlushIntervalMs`: one edit
// and one repaint for many lines, so a read that logs thousands of lines does
// not spend its time drawing the log. A run of empty slots of a read shows as
// one line (LogEmptySlotRuns).
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int FlushIntervalMs = 40;

    explicit LogView(QWidget* parent = nullptr);

    // Shows the lines the log holds now and every line appended later.
    void attachLog(OperationLog& log);

public slots:
    void appendLine(const QString& line);
    // Shows the queued lines now.
    void showQueuedLines();

private:
    QPointer<OperationLog> m_log;
    LogEmptySlotRuns m_emptyRuns;
    int m_runBlock = -1; // the last block this view wrote
    QStringList m_queued;
    QTimer m_flush;
    QElapsedTimer m_sinceFlush;
};
