#include "core/WriteResultsStore.h"

#include "core/CardEditStore.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "files/ReaderFileSave.h"

WriteResultsStore::WriteResultsStore(ReaderWorkspace& workspace, LinkOperations& link)
    : LinkDisplay(link), m_ws(workspace)
{
}

void WriteResultsStore::setCardValues(const QString& cardNo, const QString& holder, const QString& funcCode)
{
    // A write goes to the reader only when a value the reader keeps has changed.
    m_cardEdit = CardEdit{cardNo, holder, funcCode, true};
}

std::optional<CardSlot> WriteResultsStore::nextMarkedSlot(int afterId)
{
    const Table& cards = m_ws.cards();
    const int idField = cards.fieldIndex(CardField::ID);
    const int markField = cards.fieldIndex(CardField::IsCardChanged);
    int bestRow = -1;
    qint32 bestId = 0;
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue id = cards.storedValue(row, idField);
        if (isNull(id) || !toBool(cards.storedValue(row, markField)))
            continue;
        const qint32 value = toInt(id);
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
    const Table& cards = m_ws.cards();
    const int idField = cards.fieldIndex(CardField::ID);
    const int markField = cards.fieldIndex(CardField::IsCardChanged);
    int count = 0;
    for (int row = 0; row < cards.storedRowCount(); ++row)
        count += !isNull(cards.storedValue(row, idField)) && toBool(cards.storedValue(row, markField)) ? 1 : 0;
    return count;
}

bool WriteResultsStore::gotoSlot(int id)
{
    Table& cards = m_ws.cards();
    if (cards.locate(CardField::ID, FieldValue(qint32(id))))
        return true;
    if (!cards.isFiltered())
        return false;
    cards.setFiltered(false);
    return cards.locate(CardField::ID, FieldValue(qint32(id)));
}

bool WriteResultsStore::readerOffline() const
{
    const Table& readers = m_ws.readers();
    return !readers.isEmpty() && readers.asText(ReaderField::Status) == kStatusOffline;
}

void WriteResultsStore::saveCards()
{
    saveReaderFile(m_ws.files());
}

void WriteResultsStore::cardsWritten(OperationButton operation, const QList<int>& ids)
{
    if (operation == OperationButton::btnChangeCard) {
        // The row takes the values of the OK that started the write, stored
        // as an offline OK stores them.
        for (int id : ids)
            if (gotoSlot(id))
                storeCardEdit(m_ws, m_cardEdit);
        return;
    }
    Table& cards = m_ws.cards();
    const bool offline = readerOffline();
    using namespace CardField;
    for (int id : ids) {
        if (!gotoSlot(id))
            continue;
        cards.edit();
        switch (operation) {
        case OperationButton::btnUpdateCards:
            cards.setValue(IsCardChanged, offline);
            break;
        case OperationButton::btnDelCard:
            cards.setValue(IsCardChanged, offline);
            cards.setValue(CardNoSaved, FieldValue());
            cards.setValue(CardNoRead, FieldValue());
            cards.setValue(CardHolder, FieldValue());
            cards.setValue(FuncVEK, FieldValue());
            break;
        default:
            break;
        }
        cards.post();
    }
    // An update run saves once, at its end.
    if (operation == OperationButton::btnDelCard) {
        saveCards();
        m_ws.files().UpdateLastSavedCardID();
    }
}

void WriteResultsStore::cardVerified(int id)
{
    Table& cards = m_ws.cards();
    if (!gotoSlot(id) || !cards.asBool(CardField::IsCardChanged))
        return;
    cards.edit();
    cards.setValue(CardField::IsCardChanged, false);
    cards.post();
    saveCards();
}

void WriteResultsStore::paramsWritten()
{
    ReaderValueStore& store = m_ws.store();
    store.SaveParamsToTable(false); // also clears the row's ChangeParam
    store.SaveChangeParamToTable();
    emit m_link.changeParamsFontNormal();
}

void WriteResultsStore::slotDone(int id, bool confirmed)
{
    emit m_link.slotWritten(id, confirmed);
}

void WriteResultsStore::writeFinished(OperationButton operation, bool confirmed)
{
    if (operation == OperationButton::btnUpdateCards)
        saveCards();
    if (confirmed)
        emit m_link.operationFinished(operation);
    else
        emit m_link.operationStalled(m_link.lastLogLine());
}

void WriteResultsStore::writeFailed(OperationButton operation, const QString& cause)
{
    if (operation == OperationButton::btnUpdateCards)
        saveCards();
    emit m_link.operationStalled(cause);
}
