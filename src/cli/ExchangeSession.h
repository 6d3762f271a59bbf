#pragma once
// The card exchange over one data file without the program: the file's folder
// stands for the active folder (its inactive folder gets the archive copies),
// the file for the selected reader's file. Questions are answered by --yes or
// refused; the log goes to the output.
#include "common/ScriptedQuestions.h"
#include "files/CardExchange.h"
#include "vtd/WriterLock.h"

#include <QTextStream>
#include <memory>

class Table;
class LogSink;

class ExchangeSession : private FilesEvents {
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
    CardExchange& exchange() { return *m_exchange; }
    // Ends a command: the texts of the boxes shown go to the output when it
    // succeeded, else to the error stream; an import stopped by an unanswered
    // question exits with 1, any other failure with 2.
    int finish(bool succeeded);

private:
    void unexpectedError(const QString& message) override { m_errors << message; }

    QTextStream& m_out;
    QTextStream& m_err;
    ScriptedQuestions m_questions;
    std::unique_ptr<LogSink> m_log;
    std::unique_ptr<Table> m_cards;
    std::unique_ptr<Table> m_readers;
    ReaderFilesState m_state;
    QStringList m_errors;
    std::unique_ptr<FilesContext> m_context;
    std::unique_ptr<CardExchange> m_exchange;
    std::unique_ptr<vtd::WriterLock> m_lock;
};
