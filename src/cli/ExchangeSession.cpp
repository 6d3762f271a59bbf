/*
 * Runs card exchange on one data file through an AppCore rooted at the file's folder, with that
 * file as the current file. The constructor sends the core's log lines to the output and keeps its
 * unexpected errors. load checks the name, takes the writer lock when asked and reads the cards.
 * finish writes out the questions asked and the kept errors and picks the exit code. A lock, once
 * taken, lives in m_lock until the session is destroyed.
 */
#include "cli/ExchangeSession.h"

#include "cli/CliCommand.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "files/DataFileName.h"
#include "files/ReaderFilesState.h"

#include <QFileInfo>

namespace {
// Both equal kExitFailed, so a refused question and a busy file exit with 1, apart from the 2 of
// kExitError.
constexpr int kExitDoubtful = 1; // a doubtful file was not imported without --yes
constexpr int kExitBusy = 1;     // another program kept changing the data file
} // namespace

ExchangeSession::ExchangeSession(const QString& dataFile, const QString& codePage, bool answerYes,
                                 QTextStream& out, QTextStream& err)
    : m_out(out), m_err(err), m_log(&out)
{
    m_questions.answerYes = answerYes;
    const QFileInfo file(dataFile);
    m_core = std::make_unique<AppCore>(file.absolutePath(), m_timers, m_questions);
    QObject::connect(&m_core->log(), &OperationLog::lineAppended,
                     [this](const QString& line) { m_log.appendLine(line); });
    QObject::connect(m_core.get(), &AppCore::unexpectedError,
                     [this](const QString& message) { m_errors << message; });
    m_core->tables().workspace().setActiveFolder(file.absolutePath());
    state().setCurrentFile(file.fileName());
    state().codePage = codePage;
}

ExchangeSession::~ExchangeSession() = default;

CardExchange& ExchangeSession::exchange()
{
    return m_core->exchange();
}

Table& ExchangeSession::cards()
{
    return m_core->tables().tblCards();
}

ReaderFilesState& ExchangeSession::state()
{
    return m_core->tables().state();
}

int ExchangeSession::load(const QString& command, bool toChange)
{
    if (!isReaderFileName(state().CurrentFileName)) {
        m_err << command << ": " << state().currentFilePath()
              << ": not a reader file (the name before .vtd is empty or only dots)\n";
        return kExitError;
    }
    if (toChange) {
        // The lock is taken before loadTable, so no other writer can change the cards read until
        // the session ends.
        m_lock = std::make_unique<vtd::WriterLock>(state().currentFilePath());
        if (!m_lock->acquire([this](const QString& line) { m_log.appendLine(line); })) {
            m_err << command << ": " << m_lock->error() << '\n';
            return m_lock->busy() ? kExitBusy : kExitError;
        }
    }
    const auto loaded = loadTable(cards(), state().currentFilePath(), state().codePage);
    // A file that reads but holds zero stored rows is refused like an unreadable one, with exit 2.
    if (loaded.ok && cards().storedRowCount() > 0)
        return kExitOk;
    m_err << command << ": " << state().currentFilePath() << ": "
          << (loaded.ok ? QStringLiteral("the file holds no card slots") : loaded.error) << '\n';
    return kExitError;
}

int ExchangeSession::finish(bool succeeded)
{
    bool doubtful = false;
    for (const ScriptedQuestions::Asked& asked : m_questions.asked()) {
        // Only a choose question counts as refused, and only without --yes. For example, a failed
        // import whose choose question was refused writes its text to err and ends with 1, while a
        // failure with no refusals ends with 2.
        const bool refusedQuestion = asked.kind == QLatin1String("choose") && !m_questions.answerYes;
        doubtful = doubtful || refusedQuestion;
        (succeeded && !refusedQuestion ? m_out : m_err) << asked.text << '\n';
    }
    for (const QString& error : m_errors)
        m_err << error << '\n';
    if (succeeded)
        return kExitOk;
    return doubtful ? kExitDoubtful : kExitError;
}
