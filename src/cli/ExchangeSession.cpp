#include "cli/ExchangeSession.h"

#include "cli/CliCommand.h"
#include "cli/StreamLog.h"
#include "common/LogSink.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "files/DataFileName.h"

#include <QFileInfo>

namespace {
constexpr int kExitDoubtful = 1; // a doubtful file was not imported without --yes
constexpr int kExitBusy = 1;     // another program kept changing the data file
} // namespace

ExchangeSession::ExchangeSession(const QString& dataFile, const QString& codePage, bool answerYes,
                                 QTextStream& out, QTextStream& err)
    : m_out(out), m_err(err), m_log(std::make_unique<StreamLog>(out)), m_cards(makeCardTable()),
      m_readers(makeReaderTable())
{
    m_questions.answerYes = answerYes;
    const QFileInfo file(dataFile);
    m_state.ActiveFolderPath = file.absolutePath() + QLatin1Char('/');
    m_state.setCurrentFile(file.fileName());
    m_state.codePage = codePage;
    m_context = std::make_unique<FilesContext>(FilesContext{*m_cards, *m_readers, m_state, *m_log, m_questions, this});
    m_exchange = std::make_unique<CardExchange>(*m_context);
}

ExchangeSession::~ExchangeSession() = default;

int ExchangeSession::load(const QString& command, bool toChange)
{
    if (!isReaderFileName(m_state.CurrentFileName)) {
        m_err << command << ": " << m_state.currentFilePath()
              << ": not a reader file (the name before .vtd is empty or only dots)\n";
        return kExitError;
    }
    if (toChange) {
        m_lock = std::make_unique<vtd::WriterLock>(m_state.currentFilePath());
        if (!m_lock->acquire([this](const QString& line) { m_log->appendLine(line); })) {
            m_err << command << ": " << m_lock->error() << '\n';
            return m_lock->busy() ? kExitBusy : kExitError;
        }
    }
    const auto loaded = loadTable(*m_cards, m_state.currentFilePath(), m_state.codePage);
    if (loaded.ok && m_cards->storedRowCount() > 0)
        return kExitOk;
    m_err << command << ": " << m_state.currentFilePath() << ": "
          << (loaded.ok ? QStringLiteral("the file holds no card slots") : loaded.error) << '\n';
    return kExitError;
}

int ExchangeSession::finish(bool succeeded)
{
    bool doubtful = false;
    for (const ScriptedQuestions::Asked& asked : m_questions.asked()) {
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
