#include "core/WriteResultsStore.h"

#include "common/LogSink.h"
#include "core/CardEditStore.h"
#include "core/OperationTarget.h"
#include "data/CardTable.h"
#include "files/CardSlotValues.h"
#include "files/ReaderValueStore.h"

namespace {
// "2001-2003, 2010": runs of neighbouring IDs as ranges.
QString slotRanges(const QList<int>& sortedIds)
{
    QStringList parts;
    for (qsizetype i = 0; i < sortedIds.size();) {
        qsizetype j = i;
        while (j + 1 < sortedIds.size() && sortedIds[j + 1] == sortedIds[j] + 1)
            ++j;
        parts << (j == i ? QString::number(sortedIds[i])
                         : QStringLiteral("%1-%2").arg(sortedIds[i]).arg(sortedIds[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// The current card row as a delete leaves it: no card, no person, no function.
void emptySlot(Table& cards, bool marked)
{
    using namespace CardField;
    cards.setValue(IsCardChanged, marked);
    cards.setValue(CardNoSaved, FieldValue());
    cards.setValue(CardNoRead, FieldValue());
    cards.setValue(CardHolder, FieldValue());
    cards.setValue(FuncVEK, FieldValue());
}
} // namespace

WriteResultsStore::WriteResultsStore(OperationTarget& target, ResultReports& reports, LogSink& log)
    : LinkDisplay(reports), m_target(target), m_log(log)
{
}

void WriteResultsStore::setCardValues(const QString& cardNo, const QString& holder, const QString& funcCode)
{
    // A write goes to the reader only when a value the reader keeps has changed.
    m_cardEdit = CardEdit{cardNo, holder, funcCode, true};
}

std::optional<CardSlot> WriteResultsStore::nextMarkedSlot(int afterId)
{
    const Table& cards = m_target.cards();
    const int idField = cards.fieldIndex(CardField::ID);
    const int markField = cards.fieldIndex(CardField::IsCardChanged);
    // A slot beyond the reader's memory is never sent: the address would
    // fall on another slot or the parameter block of a reader that wraps.
    const std::optional<int> readerSlots = m_target.readerSlots();
    int bestRow = -1;
    qint32 bestId = 0;
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue id = cards.storedValue(row, idField);
        if (isNull(id) || !toBool(cards.storedValue(row, markField)))
            continue;
        const qint32 value = toInt(id);
        if (readerSlots && value > *readerSlots) {
            m_beyondReader.insert(value);
            continue;
        }
        if (value > afterId && (bestRow < 0 || value < bestId)) {
            bestRow = row;
            bestId = value;
        }
    }
    if (bestRow < 0)
        return std::nullopt;
    gotoSlot(bestId);
    const auto text = [&](const char* field) { return toText(cards.storedValue(bestRow, cards.fieldIndex(field))); };
    return CardSlot{bestId, text(CardField::CardNoSaved), text(CardField::FuncVEK)};
}

int WriteResultsStore::markedSlotCount()
{
    return ::markedSlotCount(m_target.cards());
}

int WriteResultsStore::highestMarkedSlot()
{
    return ::highestMarkedSlot(m_target.cards());
}

std::optional<int> WriteResultsStore::readerSlots()
{
    return m_target.readerSlots();
}

void WriteResultsStore::readerSlotsReported(int slotCount)
{
    m_target.setReaderSlots(slotCount);
}

bool WriteResultsStore::gotoSlot(int id)
{
    Table& cards = m_target.cards();
    if (cards.locate(CardField::ID, FieldValue(qint32(id))))
        return true;
    if (!cards.isFiltered())
        return false;
    cards.setFiltered(false);
    return cards.locate(CardField::ID, FieldValue(qint32(id)));
}

void WriteResultsStore::cardsWritten(Operation operation, const QList<int>& ids)
{
    storing(ids, [&] { storeWrittenCards(operation, ids); });
}

void WriteResultsStore::storeWrittenCards(Operation operation, const QList<int>& ids)
{
    if (operation == Operation::WriteCard) {
        // The row takes the values of the OK that started the write, stored
        // as an offline OK stores them.
        m_target.atReaderRow([&](FilesContext& target) {
            for (int id : ids)
                if (gotoSlot(id))
                    storeCardEdit(target, m_cardEdit);
        });
        return;
    }
    Table& cards = m_target.cards();
    const bool offline = m_target.readerOffline();
    using namespace CardField;
    for (int id : ids) {
        if (!gotoSlot(id))
            continue;
        cards.edit();
        switch (operation) {
        case Operation::UpdateCards:
            cards.setValue(IsCardChanged, offline);
            break;
        case Operation::DeleteCard:
            emptySlot(cards, offline);
            break;
        default:
            break;
        }
        cards.post();
    }
    // Saved at once, an update run's slots too: the operator may select
    // another reader at any moment, which loads its file over this table.
    m_target.saveCards();
    if (operation == Operation::DeleteCard)
        m_target.lastCardIdChanged();
}

void WriteResultsStore::cardVerified(int id)
{
    Table& cards = m_target.cards();
    if (!gotoSlot(id) || !cards.asBool(CardField::IsCardChanged))
        return;
    cards.edit();
    cards.setValue(CardField::IsCardChanged, false);
    cards.post();
    storing({id}, [this] { m_target.saveCards(); });
}

void WriteResultsStore::slotsInDoubt(Operation operation, const QList<int>& ids)
{
    storing(ids, [&] { storeSlotsInDoubt(operation, ids); });
}

void WriteResultsStore::storeSlotsInDoubt(Operation operation, const QList<int>& ids)
{
    if (operation == Operation::WriteCard) {
        m_target.atReaderRow([&](FilesContext& target) {
            for (int id : ids)
                if (gotoSlot(id))
                    storeCardEdit(target, m_cardEdit, true);
        });
        return;
    }
    // An update run's slots keep their values and their marks; a single
    // delete is stored as an offline delete, marked.
    if (operation != Operation::DeleteCard)
        return;
    Table& cards = m_target.cards();
    for (int id : ids) {
        if (!gotoSlot(id))
            continue;
        cards.edit();
        emptySlot(cards, true);
        cards.post();
    }
    m_target.saveCards();
}

void WriteResultsStore::paramsWritten()
{
    storing({}, [this] {
        m_target.atReaderRow([](FilesContext& target) {
            ReaderValueStore store(target);
            store.saveParamsToTable(false); // also clears the row's ChangeParam
            store.saveChangeParamToTable();
        });
    });
    if (!m_unsavedCause.isEmpty())
        m_paramsUnsaved = true;
    if (m_target.selected())
        m_reports.paramsPending(false);
}

void WriteResultsStore::slotDone(int id, bool confirmed)
{
    m_reports.slotWritten(id, confirmed);
}

void WriteResultsStore::writeFinished(Operation operation, bool confirmed)
{
    const qint64 serial = m_target.serial();
    // Slots left out leave the run unconfirmed, and their line, the last
    // one logged, is its outcome.
    takeBeyondReaderLine();
    if (const QString unsaved = takeUnsavedLine(); !unsaved.isEmpty()) {
        // The reader is done, its file is not: that is the outcome.
        m_reports.writeNotSaved(operation, serial, unsaved);
        writeFailed(operation, unsaved);
        return;
    }
    if (!confirmed)
        m_reports.notice(operation, serial, m_reports.lastLogLine());
    ended();
    if (!confirmed) {
        m_reports.stalled(m_reports.lastLogLine());
        return;
    }
    m_reports.finished(operation);
    if (operation == Operation::SetParameters)
        m_reports.succeeded(operation, serial, m_reports.lastLogLine());
}

void WriteResultsStore::writeFailed(Operation operation, const QString& stopCause)
{
    QString cause = stopCause;
    takeBeyondReaderLine(); // said, even when the run stopped for another cause
    if (const QString unsaved = takeUnsavedLine(); !unsaved.isEmpty()) {
        // What the reader may hold and the file does not matters more than
        // why the write stopped, which the log has said.
        m_reports.writeNotSaved(operation, m_target.serial(), unsaved);
        cause = unsaved;
    }
    if (operation == Operation::SetParameters) {
        // The values the reader did not confirm wait to be written.
        m_target.atReaderRow([](FilesContext& target) { ReaderValueStore(target).saveParamsForLater(); });
        if (m_target.selected())
            m_reports.paramsPending(true);
    }
    m_reports.notice(operation, m_target.serial(), cause);
    ended();
    m_reports.stalled(cause);
}

void WriteResultsStore::ended()
{
    m_beyondReader.clear();
    m_target.release();
}

QString WriteResultsStore::takeBeyondReaderLine()
{
    if (m_beyondReader.isEmpty())
        return QString();
    QList<int> ids(m_beyondReader.begin(), m_beyondReader.end());
    std::sort(ids.begin(), ids.end());
    m_beyondReader.clear();
    const QString line = QStringLiteral("> ERROR: %1 %2 not written: reader %3 has %4 card slots. %5 marked!")
                             .arg(ids.size() == 1 ? QStringLiteral("Slot") : QStringLiteral("Slots"), slotRanges(ids))
                             .arg(m_target.serial())
                             .arg(m_target.readerSlots().value_or(0))
                             .arg(ids.size() == 1 ? QStringLiteral("It stays") : QStringLiteral("They stay"));
    m_log.appendLine(line);
    m_reports.slotsBeyondReader(m_target.serial(), line);
    return line;
}

void WriteResultsStore::storing(const QList<int>& ids, const std::function<void()>& store)
{
    m_target.takeReportedErrors(); // older ones are not this store's
    store();
    const QStringList errors = m_target.takeReportedErrors();
    if (errors.isEmpty())
        return;
    for (int id : ids)
        if (!m_unsavedIds.contains(id))
            m_unsavedIds << id;
    if (m_unsavedCause.isEmpty())
        m_unsavedCause = errors.constFirst();
}

QString WriteResultsStore::takeUnsavedLine()
{
    if (m_unsavedCause.isEmpty())
        return QString();
    QString what;
    if (m_paramsUnsaved) {
        what = QStringLiteral("The parameters written into the reader are");
    } else {
        std::sort(m_unsavedIds.begin(), m_unsavedIds.end());
        QStringList ids;
        for (int id : std::as_const(m_unsavedIds))
            ids << QString::number(id);
        what = (ids.size() == 1 ? QStringLiteral("Slot %1 written into the reader is")
                                  : QStringLiteral("Slots %1 written into the reader are"))
                   .arg(ids.join(QStringLiteral(", ")));
    }
    const QString line = QStringLiteral("> ERROR: %1 not in its file: %2").arg(what, m_unsavedCause);
    m_unsavedIds.clear();
    m_paramsUnsaved = false;
    m_unsavedCause.clear();
    m_log.appendLine(line);
    return line;
}
