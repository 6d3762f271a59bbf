// The window shows what the core's link operations report, and fills the
// port box.
#include "app/MainWindow.h"

#include "app/MainWindowCardSelection.h"
#include "app/MainWindowPortBox.h"
#include "app/MainWindowShortcuts.h"
#include "app/MainWindowStatusBar.h"
#include "common/OperatorQuestions.h"
#include "presenter/MainWindowRunProgress.h"
#include "presenter/OperationPresenter.h"
#include "presenter/ProgressBarPresenter.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/CountUpClock.h"
#include "core/ReaderWorkspace.h"
#include "core/LinkOperations.h"
#include "core/RunProgress.h"
#include "link/PortList.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

void MainWindow::connectLink()
{
    LinkOperations& link = m_core.link();
    MainWindowPortBox* portBox = m_cbPort;
    connect(&link, &LinkOperations::portItemsChanged, portBox, &MainWindowPortBox::setPortItems);
    const auto apply = [this](const OperationReport& report) { applyOperationReport(report); };
    connect(&link, &LinkOperations::operationRunningChanged, this,
            [apply](Operation operation, bool running) { apply({operation, running, std::nullopt}); });
    // An update run that ends, however it ends, leaves one card row selected.
    connect(&link, &LinkOperations::operationRunningChanged, this, [this](Operation operation, bool running) {
        if (operation == Operation::UpdateCards && !running)
            MainWindowCardSelection::deselectAll(*m_cardGrid);
    });
    connect(&link, &LinkOperations::operationAvailableChanged, this,
            [apply](Operation operation, bool available) { apply({operation, std::nullopt, available}); });
    connect(&link, &LinkOperations::readResultSavable, this, [this](ReadResult result, bool savable) {
        (result == ReadResult::Cards ? m_saveReadCards : m_saveReadCardsAndFunctions)->setEnabled(savable);
    });
    connect(&link, &LinkOperations::operationProgress, this, [this](Operation, int done, int total) {
        showProgressBar(presentOperationProgress(done, total, m_runShowsOnBar));
    });
    RunProgress& run = link.runProgress();
    connect(&run, &RunProgress::changed, this, [this](const RunProgressReport& report) {
        showRunProgress();
        m_runOutcome = runOutcomeText(report);
        m_runShowsOnBar = runOwnsBar(report);
        showProgressBar(presentRunProgress(report));
    });
    connect(&run, &RunProgress::ended, this, [this] {
        if (m_runTicker)
            m_runTicker->stop();
        m_statusBar->clearRunProgress();
        showProgressBar(presentRunEnded(m_runShowsOnBar));
        m_runShowsOnBar = false;
    });
    connect(&link, &LinkOperations::buttonStatesChanged, this, [this] { UpdateBtnState(); });
    // Parameters waiting to be written turn the caption navy (as a reader row
    // with parameters set for change does); written, it is the normal colour.
    connect(&link, &LinkOperations::paramsPendingChanged, this, [this](bool pending) {
        if (pending)
            readerRowChanged(true);
        else
            showChangeParamsCaption(false);
    });
    // What an operation left undone stays in the status bar until one succeeds.
    connect(&link, &LinkOperations::operationNotice, this,
            [this](Operation operation, qint64 serial, const QString& result) {
                m_statusBar->showNotice(operationNotice(operation, serial, result));
            });
    // A run that came to its end leaves what it did on the status bar, as a
    // failure leaves what went wrong.
    connect(&link, &LinkOperations::operationFinished, this, [this](Operation operation) {
        if (m_runOutcome.isEmpty())
            m_statusBar->clearNotice();
        else
            m_statusBar->showNotice(m_runOutcome);
        m_runOutcome.clear();
        if (operation == Operation::ReadCards)
            showReadDifferences();
    });
    connect(&link, &LinkOperations::operationStalled, this, [this] { m_runOutcome.clear(); });
    // The differences of a read may be marked while its cards may be saved.
    connect(&link, &LinkOperations::readResultSavable, this, [this](ReadResult result, bool savable) {
        if (result == ReadResult::Cards)
            m_markDifferences->setEnabled(savable);
    });
    connect(&link, &LinkOperations::portLost, m_statusBar, &MainWindowStatusBar::showNotice);
    connect(&link, &LinkOperations::operationSucceeded, this,
            [this](Operation operation, qint64 serial, const QString& result) {
                m_statusBar->showPassingNotice(operationNotice(operation, serial, result));
            });
}

void MainWindow::disconnectLink()
{
    disconnect(&m_core.link(), nullptr, this, nullptr);
    disconnect(&m_core.link().runProgress(), nullptr, this, nullptr);
}

void MainWindow::applyOperationReport(OperationReport report)
{
    QPushButton* button = operationButton(report.operation);
    if (!button)
        return;
    if (report.running) {
        m_runningOperation = *report.running ? report.operation : Operation::None;
        m_runningSerial = *report.running ? m_core.link().operationTargetSerial() : 0;
        report.runSerial = m_runningSerial;
    } else if (report.operation == m_runningOperation) {
        report.runSerial = m_runningSerial;
    }
    report.shownSerial = m_core.tables().workspace().selectedSerial();
    const OperationView view = presentOperation(report);
    if (view.caption)
        button->setText(*view.caption);
    if (view.enabled)
        button->setEnabled(*view.enabled);
    if (view.abortHint) {
        // A new caption clears the button's shortcut: the keys follow it here.
        const bool running = !view.abortHint->isEmpty();
        MainWindowShortcuts::showRunning(*button, running, *view.abortHint);
        // A screen reader names the button by what it aborts, and by its caption again after.
        button->setAccessibleName(running ? *view.abortHint : QString());
    }
}

void MainWindow::showRunningOperationFor()
{
    // The reader shown changed: the running operation's control says again
    // whose run it aborts.
    if (m_runningOperation != Operation::None)
        applyOperationReport({m_runningOperation, true, std::nullopt});
}

QPushButton* MainWindow::operationButton(Operation operation) const
{
    switch (operation) {
    case Operation::Scan:
        return m_btnScanPort;
    case Operation::Search:
        return m_btnFindVEK;
    case Operation::GetParameters:
        return m_btnGetParams;
    case Operation::ReadCards:
        return m_btnReadVEK;
    case Operation::ReadFunctions:
        return m_btnReadVEKFunc;
    case Operation::UpdateCards:
        return m_btnUpdateCards;
    case Operation::WriteCard:
        return m_btnChangeCard;
    case Operation::DeleteCard:
        return m_btnDelCard;
    case Operation::SetParameters: // its "Send" is on the "Set parameters" dialog
    case Operation::None:
        break;
    }
    return nullptr;
}

void MainWindow::fillPortList()
{
    if (m_portListFilled)
        return;
    m_portListFilled = true;
    m_core.link().portBoxOpening();
}

void MainWindow::scanPort()
{
    const bool firstFill = m_cbPort->count() == 0;
    LinkOperations& link = m_core.link();
    // The scan at the end of start-up runs unless the box shows "offline";
    // when it comes before anything filled the box, the box is filled first.
    if (firstFill && link.portBoxText() == OfflinePortItem)
        return;
    link.scanForInterface();
}

void MainWindow::showRunProgress()
{
    const RunProgress& run = m_core.link().runProgress();
    if (!run.isRunning())
        return;
    // One clock: while a run goes on, the clock panel shows the run's time,
    // the same the run's text gives (the operation's own clock restarts with
    // every slot an update writes).
    RunProgressReport report = run.current();
    report.elapsedMs = run.elapsedMs();
    m_statusBar->showRunProgress(runProgressText(report));
    m_statusBar->setElapsedText(CountUpClock::formatTime(report.elapsedMs));
    if (!m_runTicker) {
        m_runTicker = new QTimer(this);
        m_runTicker->setInterval(1000);
        connect(m_runTicker, &QTimer::timeout, this, &MainWindow::showRunProgress);
    }
    if (!m_runTicker->isActive())
        m_runTicker->start();
}

void MainWindow::showReadDifferences()
{
    // How far the reader is from its file, in the log and the status bar.
    if (const auto differences = m_core.link().readDifferences()) {
        const QString summary = differenceSummary(*differences, QStringLiteral("the reader"));
        m_core.log().appendLine(summary);
        m_statusBar->showNotice(summary);
    }
}

void MainWindow::Markdifferencesforupdate1Click()
{
    // The marks decide what the next "Update cards" writes, deletes included:
    // the operator sees that before anything is marked.
    LinkOperations& link = m_core.link();
    const auto differences = link.readDifferences();
    if (!differences)
        return;
    QStringList question = updateConsequences(countDifferences(*differences), link.readCardsReader());
    if (!question.isEmpty()) {
        question.prepend(QStringLiteral("At the next \"Update cards\":"));
        question.prepend(QStringLiteral("Mark %1 slots for update?").arg(differences->size()));
        if (!m_questions.confirmYesNo(question.join(QStringLiteral("\r\n"))))
            return;
    }
    if (const auto marked = link.markReadDifferences())
        m_core.log().appendLine(QStringLiteral("%1 slots marked for update").arg(marked->size()));
}
