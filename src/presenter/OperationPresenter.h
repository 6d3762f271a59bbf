#pragma once
#include "link/Operation.h"

#include <QString>
#include <QStringList>
#include <optional>

// One report of the link operations about one operation: that it runs or no
// longer runs, or whether the operator may start it.
struct OperationReport {
    Operation operation = Operation::None;
    std::optional<bool> running;
    std::optional<bool> available;
    // The reader the operation runs on, and the reader the window shows; 0
    // when not known or none.
    qint64 runSerial = 0;
    qint64 shownSerial = 0;
};

// What the control that starts the operation shows after a report. A report
// changes only the side it speaks of: the reader buttons are also enabled by
// the window's state (presentWindow), so nullopt leaves that side as it is.
struct OperationView {
    std::optional<QString> caption;
    std::optional<bool> enabled;
    // While it runs, what the control aborts ("Abort Update cards on reader
    // 74565"), for its tooltip and its accessible name; empty once it no
    // longer runs, so the control's own hint returns.
    std::optional<QString> abortHint;
};

OperationView presentOperation(const OperationReport& report);

// `operation` as the operator knows it ("Update cards"); empty for `None`.
QString operationName(Operation operation);
// The status-bar text of an operation that did not do all it set out to do:
// the operation, the reader and the result (a log line, its ">" dropped).
QString operationNotice(Operation operation, qint64 serial, const QString& result);

// The status-bar text of an update check from its log lines: what it found
// ("No new version found.", where a new version was saved, why it failed).
QString updateCheckOutcome(const QStringList& lines);
