/*
 * Shows the cards of an access plan kept in an SQL database, and lets the operator revoke a card
 * at every door or compile the plan into the doors' files. The constructor opens the store, builds
 * the PlanService with a log that writes into the report box and calls reload. reload copies the
 * plan into m_plan, and showRows fills the table from it, filtered by the search text. Revoke and
 * compile both write to the report and then reload. If the store fails to open, Compile and Revoke
 * stay disabled and the status line shows the error.
 */
#include "dialogs/SiteAccessDialog.h"

#include "plan/CardNumberText.h"
#include "plan/PlanService.h"
#include "plan/SqlPlanStore.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The names of the doors a card's grants point to, in grant order. A grant whose door id the plan
// does not contain is skipped.
QStringList doorNamesOf(const PlanCard& card, const PlanContent& plan)
{
    QStringList names;
    // An iterator loop, because the door id is the grant's key.
    for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
        if (const PlanDoor* door = plan.doorById(grant.key()))
            names << door->name;
    return names;
}

// One report line for a door. A compile error is reported first, then a refusal, and otherwise the
// counts.
QString doorReportLine(const PlanService::DoorReport& door)
{
    if (!door.error.isEmpty())
        return QStringLiteral("%1: not compiled: %2").arg(door.door, door.error);
    const DoorCompileResult& r = door.result;
    if (r.refused)
        return QStringLiteral("%1: refused: %2; its file is unchanged").arg(door.door, r.reason);
    // For example, "Door A: 2 added, 0 removed, 1 changed".
    QString line = QStringLiteral("%1: %2 added, %3 removed, %4 changed").arg(door.door).arg(r.added).arg(r.removed).arg(r.changed);
    if (!r.unplanned.isEmpty()) {
        QStringList cards;
        for (qint64 card : r.unplanned)
            cards << QString::number(card);
        // Unplanned cards 1001 and 1002 add ", 2 not in the plan (kept: 1001, 1002)".
        line += QStringLiteral(", %1 not in the plan (kept: %2)").arg(r.unplanned.size()).arg(cards.join(QStringLiteral(", ")));
    }
    return line;
}
} // namespace

SiteAccessDialog::SiteAccessDialog(const QString& folder, const QString& database, const QString& codePage,
                                   QWidget* parent)
    : QDialog(parent),
      m_store(std::make_unique<SqlPlanStore>(database.isEmpty() ? QDir(folder).filePath(QStringLiteral("site.db"))
                                                                : database))
{
    setObjectName(QStringLiteral("SiteAccessDialog"));
    setWindowTitle(QStringLiteral("Site access"));
    // True only when the operator answers Yes. revokeSelected asks through it.
    m_confirm = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };

    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setAccessibleName(QStringLiteral("Search card or person"));
    searchLabel->setBuddy(edSearch);
    cardList = new QTableWidget(0, ColumnCount, this);
    cardList->setObjectName(QStringLiteral("cardList"));
    cardList->setAccessibleName(QStringLiteral("Cards of the plan"));
    // The column order matches the values that showRows builds and CardColumn.
    cardList->setHorizontalHeaderLabels({QStringLiteral("Card"), QStringLiteral("Facility/number"),
                                         QStringLiteral("Person"), QStringLiteral("From"), QStringLiteral("To"),
                                         QStringLiteral("Doors")});
    // Read-only rows, selected whole and one at a time, so selectedCard reads exactly one card.
    cardList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cardList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cardList->setSelectionMode(QAbstractItemView::SingleSelection);
    cardList->verticalHeader()->hide();
    cardList->horizontalHeader()->setStretchLastSection(true);
    btnRevoke = new QPushButton(QStringLiteral("&Revoke everywhere..."), this);
    btnRevoke->setObjectName(QStringLiteral("btnRevoke"));
    btnRevoke->setAccessibleName(QStringLiteral("Revoke everywhere"));
    btnCompile = new QPushButton(QStringLiteral("C&ompile"), this);
    btnCompile->setObjectName(QStringLiteral("btnCompile"));
    btnCompile->setAccessibleName(QStringLiteral("Compile"));
    btnCompile->setAccessibleDescription(QStringLiteral("Put the plan into the doors' data files"));
    btnClose = new QPushButton(QStringLiteral("C&lose"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAccessibleName(QStringLiteral("Close"));
    reportText = new QPlainTextEdit(this);
    reportText->setObjectName(QStringLiteral("reportText"));
    reportText->setAccessibleName(QStringLiteral("Report"));
    reportText->setReadOnly(true);
    // The report keeps only its latest 1000 lines; older ones drop off the top.
    reportText->setMaximumBlockCount(1000);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(edSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRevoke);
    buttons->addWidget(btnCompile);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(cardList, 3);
    layout->addLayout(buttons);
    layout->addWidget(reportText, 1);
    layout->addWidget(lblStatus);
    resize(720, 480);

    connect(edSearch, &QLineEdit::textChanged, this, &SiteAccessDialog::showRows);
    connect(btnRevoke, &QPushButton::clicked, this, &SiteAccessDialog::revokeSelected);
    connect(btnCompile, &QPushButton::clicked, this, &SiteAccessDialog::compile);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Revoke is enabled only while the store is open and a row is selected.
    connect(cardList, &QTableWidget::itemSelectionChanged, this,
            [this] { btnRevoke->setEnabled(m_open && selectedCard().has_value()); });

    PlanContext context;
    context.folder = folder;
    context.codePage = codePage;
    context.operatorName = loginName();
    // Everything the service logs lands in the report box.
    context.log = [this](const QString& line) { reportText->appendPlainText(line); };
    m_service = std::make_unique<PlanService>(*m_store, context);
    QString error;
    m_open = m_store->open(&error);
    if (!m_open)
        lblStatus->setText(error);
    // reload runs even when opening failed, so the buttons reflect m_open.
    reload();
}

SiteAccessDialog::~SiteAccessDialog() = default;

void SiteAccessDialog::reload()
{
    btnCompile->setEnabled(m_open);
    // Revoke stays off until a row is selected again.
    btnRevoke->setEnabled(false);
    if (!m_open)
        return;
    QString error;
    const auto plan = m_service->content(&error);
    // If reading fails, m_plan and the table keep their previous content and the status shows the
    // error.
    if (!plan) {
        lblStatus->setText(error);
        return;
    }
    m_plan = *plan;
    // For example, "12 cards, 3 doors".
    lblStatus->setText(QStringLiteral("%1 cards, %2 doors").arg(m_plan.cards.size()).arg(m_plan.doors.size()));
    showRows();
}

void SiteAccessDialog::showRows()
{
    // parseCardNumber lets a card number typed in another form still match exactly.
    const QString search = edSearch->text().trimmed();
    const auto searchedCard = parseCardNumber(search);
    // Sorting is off while filling, because an enabled sort would move a row after each setItem
    // and later items would land in the wrong row.
    cardList->setSortingEnabled(false);
    cardList->setRowCount(0);
    for (const auto& [number, card] : m_plan.cards) {
        // A card is shown when the search is empty, when the person contains it in any case, when
        // the decimal number contains it, or when the parsed number is equal. Searching "12" shows
        // card 1234 and a person named "A12".
        const bool shown = search.isEmpty() || card.person.contains(search, Qt::CaseInsensitive)
                           || QString::number(number).contains(search) || (searchedCard && *searchedCard == number);
        if (!shown)
            continue;
        const int row = cardList->rowCount();
        cardList->insertRow(row);
        const QStringList values{QString::number(number), facilityText(number), card.person,
                                 card.from.toString(Qt::ISODate), card.to.toString(Qt::ISODate),
                                 doorNamesOf(card, m_plan).join(QStringLiteral(", "))};
        for (int column = 0; column < ColumnCount; ++column)
            cardList->setItem(row, column, new QTableWidgetItem(values[column]));
    }
    // Refilling drops the selection, so Revoke is disabled again.
    btnRevoke->setEnabled(false);
}

std::optional<qint64> SiteAccessDialog::selectedCard() const
{
    const auto rows = cardList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The number is read back from the decimal text in the Card column.
    return cardList->item(rows.first().row(), CardColumn)->text().toLongLong();
}

void SiteAccessDialog::revokeSelected()
{
    const auto number = selectedCard();
    if (!number)
        return;
    const auto card = m_plan.cards.find(*number);
    // A number missing from m_plan yields no doors, so `card` is only dereferenced in the question
    // for a card that was found.
    const QStringList doors = card == m_plan.cards.end() ? QStringList() : doorNamesOf(card->second, m_plan);
    const QString question =
        doors.isEmpty()
            ? QStringLiteral("Card %1 opens no door in the plan. Revoke it everywhere anyway?").arg(cardNumberBothForms(*number))
            : QStringLiteral("Revoke card %1 (%2) at every door: %3?\n\"Compile\" then takes it out of the doors' "
                             "files and \"Update all readers\" out of the readers.")
                  .arg(cardNumberBothForms(*number), card->second.person, doors.join(QStringLiteral(", ")));
    if (!m_confirm(question))
        return;
    QString error;
    const auto revoked = m_service->revoke(*number, {}, &error);
    // Either the doors the service revoked the card at, or "no door", or the error.
    reportText->appendPlainText(revoked ? QStringLiteral("Card %1 revoked at: %2")
                                              .arg(*number)
                                              .arg(revoked->isEmpty() ? QStringLiteral("no door")
                                                                      : revoked->join(QStringLiteral(", ")))
                                        : QStringLiteral("Card %1 not revoked: %2").arg(*number).arg(error));
    // Reloading shows the plan without the revoked grants.
    reload();
}

void SiteAccessDialog::compile()
{
    QString error;
    const auto report = m_service->compile(false, false, &error);
    if (!report) {
        // On failure there is no reload and no filesCompiled signal.
        reportText->appendPlainText(QStringLiteral("Compile failed: %1").arg(error));
        return;
    }
    for (const QString& note : report->notes)
        reportText->appendPlainText(note);
    for (const PlanService::DoorReport& door : report->doors)
        reportText->appendPlainText(doorReportLine(door));
    // failed() chooses between the two closing lines.
    reportText->appendPlainText(report->failed() ? QStringLiteral("Compiled with faults: see the doors above.")
                                                 : QStringLiteral("Compiled: \"Update all readers\" writes the changes."));
    reload();
    // Emitted after the reload, also when some doors failed or were refused.
    emit filesCompiled();
}
