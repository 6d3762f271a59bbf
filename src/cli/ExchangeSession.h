#pragma once
// The card exchange over one data file without the program, as the
// application core assembles it: the file's folder stands for the active
// folder (its inactive folder gets the archive copies), the file for the
// selected reader's file. Questions are answered by --yes or refused; the log
// goes to the output.
#include "cli/StreamLog.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "files/CardExchange.h"
#include "vtd/WriterLock.h"

#include <QTextStream>
#include <memory>

class AppCore;
class ReaderFilesState;
class Table;

class ExchangeSession {
public:
    ExchangeSession(const QString& dataFile, const QString& codePage, bool answerYes, QTextStream& out,
                    QTextStream& err);
    ~ExchangeSession();

    // Loads the data file: kExitOk, or the exit code with the reason on the
    // error stream when it cannot be read. `toChange`: the session changes the
    // file, and holds its lock from here to its end, so another program's
    // change between this load and the save is never lost; while another
    // program holds it the session waits a few seconds, then fails with 1.
    int load(const QString& command, bool toChange);
    CardExchange& exchange();
    // Ends a command: the texts of the boxes shown go to the output when it
    // succeeded, else to the error stream; an import stopped by an unanswered
    // question exits with 1, any other failure with 2 (the commands turn a
    // failed archive copy or save into 1).
    int finish(bool succeeded);

private:
    Table& cards();
    ReaderFilesState& state();

    QTextStream& m_out;
    QTextStream& m_err;
    ScriptedQuestions m_questions;
    QtTimerFactory m_timers;
    StreamLog m_log;
    QStringList m_errors;
    std::unique_ptr<AppCore> m_core;
    std::unique_ptr<vtd::WriterLock> m_lock;
};
