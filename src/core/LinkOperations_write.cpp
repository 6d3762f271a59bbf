// "Change card" and the single delete while the reader is online, "Update
// cards" and the marking of slots for it.
#include "core/LinkOperations.h"

#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "core/OperationTarget.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/TableFile.h"
#include "files/CardSlotValues.h"
#include "files/ReaderFileSave.h"
#include "link/OperationSequencer.h"
#include "link/WriteOperations.h"

namespace {

enum ChangeCardsChoice { AllCards = 0, WithCardNo = 1 };

void saveCards(ReaderWorkspace& ws)
{
    saveReaderFile(ws.files());
}

// A slot above the card slots the target reader has is not sent: a reader
// that wraps its addresses would take it into another slot or its parameters.
bool beyondReader(OperationTarget& target, LogSink& log, int id)
{
    const std::optional<int> readerSlots = target.readerSlots();
    if (!readerSlots || id <= *readerSlots)
        return false;
    log.appendLine(QStringLiteral("> ERROR: Slot %1 not written: reader %2 has %3 card slots!")
                       .arg(id)
                       .arg(target.serial())
                       .arg(*readerSlots));
    return true;
}

} // namespace

bool LinkOperations::writeCard(int id, const QString& cardNo, const QString& funcCode, const QString& holder)
{
    return startOnSelectedReader(Operation::WriteCard, [&] {
        // A running write stores the values of its own OK once the reader
        // has confirmed it: these must not replace them.
        if (!m_seq->mayStartOperation() || beyondReader(m_target, m_log, id))
            return false;
        m_writeResults.setCardValues(cardNo, holder, funcCode);
        return m_writes->writeCard(CardSlot{id, cardNo, funcCode});
    });
}

bool LinkOperations::deleteCard(int id)
{
    return startOnSelectedReader(Operation::DeleteCard, [this, id] {
        return m_seq->mayStartOperation() && !beyondReader(m_target, m_log, id) && m_writes->deleteCard(id);
    });
}

void LinkOperations::storeDeletedCard(int id)
{
    // The update that writes the emptied slot erases it as an online delete
    // does (function byte FF too), as after a delete of several cards.
    m_seq->context().DeleteRun = true;
    // The selected reader, apart from the target of any operation running.
    OperationTarget selected(m_ws);
    selected.capture();
    WriteResultsStore(selected, *m_storeReports, m_log).cardsWritten(Operation::DeleteCard, {id});
}

bool LinkOperations::updateCards()
{
    if (updateCardsAborts()) {
        abortUpdateCards();
        return false;
    }
    return startUpdateCards();
}

bool LinkOperations::updateCardsAborts() const
{
    // A second "Update cards" while the run goes on aborts it.
    return m_writes->runningWrite() == Operation::UpdateCards;
}

void LinkOperations::abortUpdateCards()
{
    m_writes->abortUpdateCards();
}

bool LinkOperations::startUpdateCards()
{
    if (updateCardsAborts())
        return false; // the run under way takes the marks as it reaches them
    return startOnSelectedReader(Operation::UpdateCards, [this] {
        if (!m_seq->mayStartOperation())
            return false;
        if (m_writeResults.markedSlotCount() == 0) {
            // Nothing is wrong: the operator learns there is nothing to write.
            m_questions.information(QStringLiteral("No cards to update!"));
            return false;
        }
        return m_writes->updateCards();
    });
}

void LinkOperations::setChangeCards(const QList<int>& ids, bool value)
{
    markRows(value, [&ids](const Table& cards) {
        return holdsCard(cards) && !cards.isNull(CardField::ID) && ids.contains(cards.asInt(CardField::ID));
    });
}

void LinkOperations::setAllChangeCards(bool value)
{
    const QString text = value ? QStringLiteral("Select ALL cards to update?")
                               : QStringLiteral("Deselect ALL cards to update?");
    const int choice = m_questions.choose(QStringLiteral("Confirm"), text,
                                          {QStringLiteral("ALL cards"), QStringLiteral("with CardNo"),
                                           QStringLiteral("Exit")});
    if (choice == AllCards)
        markRows(value, [](const Table&) { return true; });
    else if (choice == WithCardNo)
        markRows(value, holdsCard);
}

void LinkOperations::markRows(bool value, const std::function<bool(const Table&)>& wanted)
{
    markCardRows(m_ws.cards(), value, wanted);
    saveCards(m_ws);
}
