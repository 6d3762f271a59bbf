#pragma once
// One writer per data file, across processes: a change of a data file (load,
// change, save) holds "<file>.lock" beside it, so two programs changing the
// same file one after the other never lose one of the changes. A lock left by
// a process that was killed is taken over, and so is a lock file that names no
// holder (empty or garbage) once it is older than kUnreadableStaleAfter; any
// other lock is waited for and then named with its holder and its age. A data
// file that is a symbolic link is no data file: it is never locked, so never
// changed (its target may lie outside the folder, under a lock of another name).
//
// Within one process the lock is shared: a second WriterLock on a file this
// process holds already is granted at once and the file is released when the
// last one ends, so a save inside a locked change does not wait for itself.
// Main thread only.
#include <QString>

#include <chrono>
#include <functional>

namespace vtd {

class WriterLock {
public:
    // How long a writer waits for another one before it gives up.
    static constexpr std::chrono::milliseconds kDefaultWait{5000};
    // A lock file that names no holder and is older than this is left over:
    // the holder writes its name as soon as the file is made.
    static constexpr std::chrono::seconds kUnreadableStaleAfter{60};

    explicit WriterLock(QString dataFile);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Takes the lock. When another program holds it, `waiting` is told once
    // (a log line) and the lock is tried until `wait` has passed. False, with
    // error() saying why, when it could not be taken. A folder where no lock
    // file can be made (read-only, no permission) is no place where another
    // program could save either: the lock counts as taken and the save itself
    // reports why it failed.
    bool acquire(const std::function<void(const QString&)>& waiting = {},
                 std::chrono::milliseconds wait = kDefaultWait);
    bool isHeld() const { return m_held; }
    // Why acquire() failed; busy(): because another program holds the lock
    // (the text names the lock file, its holder and its age, and the way out).
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }

    // "<folder>/74565.vtd.lock" for "<folder>/74565.vtd".
    static QString lockFilePath(const QString& dataFile);
    // "<file> is being changed by another program"
    static QString busyMessage(const QString& dataFile);

private:
    QString m_key;
    bool m_held = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace vtd
