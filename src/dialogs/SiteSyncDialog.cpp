/*
 * Shows a site sync's progress while it runs. The constructor builds the reader table, the summary
 * label and the Abort button, connects the sync's signals and then starts it. Each reader signal
 * goes to showReader, which uses rowOf to find the reader's row by serial, adds the row if there
 * is none yet, and rewrites the row's bus, slots and result. When the sync ends, finished shows
 * the sync's summary and turns Abort into Close. The same button aborts or closes depending on
 * isRunning, and closeEvent sends any close made during a run through that button.
 */
#include "dialogs/SiteSyncDialog.h"

#include "core/SiteSync.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The checks run in a fixed order: no bus, then a refusal, then an abort. Only a reader that
// passes all three reports its failed slots and its parameters. Example: cardsFailed 3 with params
// Sent gives "FAILED: 3 slots, parameters sent".
QString resultText(const ReaderSyncResult& r)
{
    if (r.port.isEmpty())
        return QStringLiteral("found on no bus");
    if (!r.refusal.isEmpty())
        return QStringLiteral("not written: ") + r.refusal;
    if (r.aborted)
        return QStringLiteral("aborted");
    QStringList parts;
    parts << (r.cardsFailed == 0 ? QStringLiteral("OK") : QStringLiteral("FAILED: %1 slots").arg(r.cardsFailed));
    // A params value other than Sent or Failed adds nothing, so a reader with no failed slots and
    // no parameter result shows just "OK".
    if (r.params == ReaderSyncResult::Params::Sent)
        parts << QStringLiteral("parameters sent");
    else if (r.params == ReaderSyncResult::Params::Failed)
        parts << QStringLiteral("parameters failed");
    return parts.join(QStringLiteral(", "));
}

} // namespace

SiteSyncDialog::SiteSyncDialog(std::unique_ptr<SiteSync> sync, QWidget* parent)
    : QDialog(parent), m_sync(std::move(sync))
{
    setObjectName(QStringLiteral("SiteSyncDialog"));
    setWindowTitle(QStringLiteral("Update all readers"));
    // The window is non-modal and deleted on close, so it owns the sync for the rest of its life;
    // m_sync is destroyed with the dialog.
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    readerList = new QTableWidget(0, ColumnCount, this);
    readerList->setObjectName(QStringLiteral("readerList"));
    readerList->setAccessibleName(QStringLiteral("Readers to update"));
    readerList->setHorizontalHeaderLabels(
        {QStringLiteral("Reader"), QStringLiteral("Bus"), QStringLiteral("Slots"), QStringLiteral("Result")});
    readerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    readerList->verticalHeader()->hide();
    readerList->horizontalHeader()->setStretchLastSection(true);
    lblSummary =
        new QLabel(QStringLiteral("Searching the buses: %1").arg(m_sync->ports().join(QStringLiteral(", "))), this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    btnAbort = new QPushButton(QStringLiteral("Abort"), this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(readerList);
    layout->addWidget(lblSummary);
    layout->addWidget(btnAbort, 0, Qt::AlignRight);
    resize(520, 300);

    // While the sync runs, the button asks for an abort and disables itself so the abort cannot be
    // asked twice; finished enables it again as Close. Once the sync is not running, the same
    // click closes the window.
    connect(btnAbort, &QPushButton::clicked, this, [this] {
        if (!isRunning()) {
            close();
            return;
        }
        btnAbort->setEnabled(false);
        lblSummary->setText(QStringLiteral("Aborting: the writes in progress end first"));
        m_sync->abort();
    });
    // Both a start and a progress signal show "running"; only readerDone puts the final text from
    // resultText in the Result column.
    connect(m_sync.get(), &SiteSync::readerStarted, this,
            [this](const ReaderSyncResult& r) { showReader(r, QStringLiteral("running")); });
    connect(m_sync.get(), &SiteSync::readerProgress, this,
            [this](const ReaderSyncResult& r) { showReader(r, QStringLiteral("running")); });
    connect(m_sync.get(), &SiteSync::readerDone, this,
            [this](const ReaderSyncResult& r) { showReader(r, resultText(r)); });
    connect(m_sync.get(), &SiteSync::finished, this, &SiteSyncDialog::finished);
    // The sync is started only after every connection is made, so signals sent from start onward
    // all reach the dialog.
    m_sync->start();
}

SiteSyncDialog::~SiteSyncDialog() = default;

bool SiteSyncDialog::isRunning() const
{
    return m_sync->isRunning();
}

// This is a linear search that compares the Reader column with the serial as decimal text. It
// relies on showReader having put an item in every cell of each row it adds, so item() is never
// null here.
int SiteSyncDialog::rowOf(qint32 serial) const
{
    const QString text = QString::number(serial);
    for (int row = 0; row < readerList->rowCount(); ++row)
        if (readerList->item(row, ReaderColumn)->text() == text)
            return row;
    return -1;
}

void SiteSyncDialog::showReader(const ReaderSyncResult& r, const QString& state)
{
    // A reader seen for the first time gets a new row at the bottom, with an empty item in each
    // column and then its serial. Later signals for the same serial rewrite that row in place.
    int row = rowOf(r.serial);
    if (row < 0) {
        row = readerList->rowCount();
        readerList->insertRow(row);
        for (int column = 0; column < ColumnCount; ++column)
            readerList->setItem(row, column, new QTableWidgetItem);
        readerList->item(row, ReaderColumn)->setText(QString::number(r.serial));
    }
    readerList->item(row, BusColumn)->setText(r.port.isEmpty() ? QStringLiteral("-") : r.port);
    // For example, slotsDone 120 and marked 400 show as "120 of 400".
    readerList->item(row, SlotsColumn)->setText(QStringLiteral("%1 of %2").arg(r.slotsDone).arg(r.marked));
    readerList->item(row, ResultColumn)->setText(state);
}

void SiteSyncDialog::finished()
{
    // The summary replaces the "Searching" or "Aborting" text for good.
    lblSummary->setText(m_sync->summary());
    btnAbort->setText(QStringLiteral("Close"));
    btnAbort->setEnabled(true);
}

void SiteSyncDialog::closeEvent(QCloseEvent* event)
{
    // The window closes once the buses have stopped; closing it asks them to.
    if (isRunning()) {
        // Clicking the button runs the same path as a manual abort: the button is disabled, the
        // label is set and the sync is asked to stop. Ignoring the event keeps the window open
        // until the run has ended; a close made after that reaches QDialog.
        btnAbort->click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
