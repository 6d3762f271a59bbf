#pragma once
// Where the plan is kept. Every engine (SQLite now, a server database later)
// implements this one small interface; nothing above it writes SQL.
//
// change() is the only way to alter the plan: it reads the plan inside a
// transaction that holds the plan's write lock, lets `edit` decide what to
// write, writes that and its audit rows, and commits, all or nothing. A second
// program changing the same plan meanwhile waits for the lock; when it is not
// released in time the change is refused with a message saying so.
#include "plan/PlanTypes.h"

#include <functional>

class PlanStore {
public:
    virtual ~PlanStore() = default;

    // Makes a new, empty plan; false with `error` when one exists already or
    // it cannot be made.
    virtual bool create(QString* error) = 0;
    // Opens an existing plan and brings its schema up to date.
    virtual bool open(QString* error) = 0;
    // The whole plan, as one consistent reading.
    virtual std::optional<PlanContent> read(QString* error) = 0;

    // Returns the changes to write, or nullopt (with its error set) to change nothing.
    using Edit = std::function<std::optional<PlanChanges>(const PlanContent& current, QString* error)>;
    virtual bool change(const Edit& edit, QString* error) = 0;

    // The audit trail in the order it was written; of one card, or all.
    virtual std::optional<QList<AuditEntry>> history(std::optional<qint64> card, QString* error) = 0;
};
