#pragma once
// What every bus command of vek02-cli runs on: the application core, built as
// the window's is, with its link operations over the serial ports of the
// factory given (the real ports by default) and Qt timers, its reader tables,
// scripted answers to the operator's questions and its operation log written
// to standard error or the log file.
#include "cli/LinkOptions.h"
#include "cli/StreamLog.h"
#include "cli/WaitCountingTimers.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "core/LinkOperationsFactory.h"
#include "vtd/WriterLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <memory>

class AppCore;
class LinkOperations;
class ReaderWorkspace;

class LinkSession {
public:
    // `command` prefixes the messages on `err`.
    LinkSession(const QString& command, const LinkOptions& options, QTextStream& err,
                const SerialPortFactory& ports = qtSerialPorts());
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // False when the log file given could not be opened (said on err).
    bool isReady() const { return m_ready; }

    // The bus interface: taken from --bus, else found by "Scan Port". False
    // (with the reason on err) when no interface answers.
    bool findInterface();
    // The working port opened for the bus found.
    bool openPort();
    // Loads the reader rows of the data files in `folder`.
    bool loadFolder(const QString& folder);
    // Selects the reader --serial: with `store` its file in the folder (a new
    // one, as for a reader found by the search, when it has none: made in a
    // scratch folder and moved into the folder once an operation on the
    // reader has run to its end, so that a serial no reader answers leaves
    // no file); otherwise a new file in a scratch folder, so that nothing of
    // the folder changes.
    // A reader's file in the folder is locked from its loading to the end of
    // the command, as every change of a data file is.
    bool prepareReader(bool store);
    // Selects the reader --serial with a copy of its file in the folder, made
    // in a scratch folder: what the operations store goes into the copy, and
    // nothing of the folder changes. False when the reader has no file there.
    bool prepareReaderCopy();
    // Selects the reader `serial` of the folder loaded, locks its file and
    // loads it again under the lock; nullptr (said on err) when it has no
    // file or the lock is held elsewhere: in `problem`, or said on err when
    // that is nullptr. The lock holds as long as it lives.
    std::unique_ptr<vtd::WriterLock> lockReaderFile(qint32 serial, QString* problem = nullptr);
    // Starts an operation and runs the event loop until it finishes (true)
    // or stalls (false, with the reason on err).
    bool runOperation(const std::function<bool()>& start);
    // "Check VEK status": the serial numbers of the readers that answer, in
    // order, each once; the search ends `waitSeconds` after the last answer.
    std::optional<QStringList> search(int waitSeconds);

    // Wall time of the last operation and the part of it its step timers account for.
    void printStats(QTextStream& out) const;

    const LinkOptions& options() const { return m_options; }
    AppCore& core() { return *m_core; }
    LinkOperations& link();
    ReaderWorkspace& workspace();
    ScriptedQuestions& questions() { return m_questions; }

private:
    bool fail(const QString& problem);
    // False (said on err) when two files of the folder loaded carry `serial`.
    bool hasOneFile(qint32 serial);
    // Moves the new file of the reader into the folder it belongs to, when
    // prepareReader made one; false (said on err) when it cannot.
    bool keepNewReaderFile();

    QString m_command;
    LinkOptions m_options;
    QTextStream& m_err;
    bool m_ready = true;
    QtTimerFactory m_qtTimers;
    WaitCountingTimers m_timers;
    ScriptedQuestions m_questions;
    QFile m_logFile;
    QTextStream m_logStream;
    StreamLog m_log{nullptr, StreamLog::Flush::EachLine};
    // The core's program folder: its settings file names the port given.
    QTemporaryDir m_programFolder;
    QTemporaryDir m_scratch;
    std::unique_ptr<AppCore> m_core;
    std::unique_ptr<vtd::WriterLock> m_fileLock;
    QString m_newFileFolder; // where the reader's new file belongs; empty: none waits
    qint64 m_wallMs = 0;
    qint64 m_waitedMs = 0;
};
