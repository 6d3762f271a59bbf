/*
 * Writes what the read operations deliver into the operation target and tells ResultReports about
 * progress and ends. Card numbers and function codes fill columns of the target's card table;
 * reader version, table checks and the parameter block go to the target's reader row through
 * atReaderRow(). A column filled for a target that is not the reader shown is saved to its file at
 * once, and function codes are always saved. Both ends of an operation release the target.
 */
#include "core/ReadResultsStore.h"

#include "common/OperatorQuestions.h"
#include "core/OperationTarget.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/TableScopes.h"
#include "files/ReaderValueStore.h"
#include "link/ParamBlock.h"

namespace {
// Upper bound of the last card number asked of the operator, and the default answer offered.
constexpr int MaxAskedSlots = 2000;

FieldValue optionalInt(const std::optional<int>& value)
{
    // An absent value becomes a null field, not 0.
    return value ? FieldValue(qint32(*value)) : FieldValue();
}
} // namespace

ReadResultsStore::ReadResultsStore(OperationTarget& target, OperatorQuestions& questions, ResultReports& reports)
    : LinkDisplay(reports), m_target(target), m_questions(questions)
{
}

void ReadResultsStore::readCardsKept(bool withFunctions)
{
    // What is kept here lets the last "Read All Cards" be saved later, for cards alone or with
    // functions.
    m_readCardsFileBase = m_target.fileBase();
    m_readCardsSlotCount = m_reports.slotsRead();
    m_readCardsWithFunctions = withFunctions;
    m_readCardsFunctions = withFunctions ? m_reports.readFunctionCodes() : QStringList();
    m_reports.readResultSavable(ReadResult::Cards, true);
    if (withFunctions)
        m_reports.readResultSavable(ReadResult::CardsAndFunctions, true);
}

void ReadResultsStore::readCardsDropped()
{
    m_reports.readResultSavable(ReadResult::Cards, false);
    m_reports.readResultSavable(ReadResult::CardsAndFunctions, false);
}

std::optional<int> ReadResultsStore::askLastCardNo()
{
    // The number box takes 1 to 2000 only; a typed text out of that range is asked again.
    for (;;) {
        const auto text = m_questions.inputText(QStringLiteral("Software version < Ver 0.0.12"),
                                                QStringLiteral("Please, input last card number (Values 1-2000)"),
                                                QString::number(MaxAskedSlots));
        // Cancel gives nullopt; an answer out of range or not a number asks again, so "2500" or
        // "abc" repeats the question and " 15 " gives 15.
        if (!text)
            return std::nullopt;
        bool ok = false;
        const int value = text->trimmed().toInt(&ok);
        if (ok && value >= 1 && value <= MaxAskedSlots)
            return value;
    }
}

void ReadResultsStore::checkAndAppendTable()
{
    // Runs on the target's reader row, which need not be the one selected.
    m_target.atReaderRow([](FilesContext& target) { ReaderValueStore(target).checkAndAppendTable(); });
}

void ReadResultsStore::readerSlotsReported(int slotCount)
{
    m_target.setReaderSlots(slotCount);
}

void ReadResultsStore::saveVersionToTable(int version)
{
    m_target.atReaderRow([version](FilesContext& target) { ReaderValueStore(target).saveVersionToTable(version); });
}

void ReadResultsStore::fillColumn(const QString& field, const QStringList& entries, bool asNumber)
{
    Table& cards = m_target.cards();
    // Display updates and row-change reactions stay paused while the loop moves through the rows,
    // until these objects go out of scope.
    DisplaySuspension frozen(cards);
    RowChangeReactionPause paused(cards);
    const Bookmark current = cards.bookmark();
    for (bool more = cards.first(); more; more = cards.next()) {
        FieldValue value;
        if (!cards.isNull(CardField::ID)) {
            // Slot ID 1 takes entry 0: with entries {"12", "", "7"}, ID 1 gets 12, ID 2 and ID 4
            // get null, ID 3 gets 7; a row with a null ID gets null.
            const qsizetype index = cards.asInt(CardField::ID) - 1;
            if (index >= 0 && index < entries.size() && !entries[index].isEmpty())
                value = asNumber ? FieldValue(qint32(entries[index].toInt())) : FieldValue(entries[index]);
        }
        // Every row is written, so a value from an earlier read is cleared where no entry applies.
        cards.edit();
        cards.setValue(field, value);
        cards.post();
    }
    cards.gotoBookmark(current);
}

void ReadResultsStore::cardNumbersRead(const QStringList& numbers)
{
    fillColumn(CardField::CardNoRead, numbers, true);
    // The reader shown keeps the read column in its table until "Save read
    // cards"; another reader's file takes it, for the operator to find there.
    if (!m_target.shown())
        m_target.saveCards();
}

void ReadResultsStore::functionsRead(const QStringList& codes)
{
    // Without rows there is nothing to fill and no table to save.
    if (m_target.cards().storedRowCount() == 0)
        return; // no reader file loaded: nothing to fill, nothing to save
    fillColumn(CardField::FuncVEK, codes, false);
    m_target.saveCards();
}

void ReadResultsStore::parametersRead(const QStringList& words)
{
    m_target.atReaderRow([&](FilesContext& target) { storeParameters(target, words); });
    // The pending-parameters report is cleared only when the target is still the selected reader.
    if (m_target.selected())
        m_reports.paramsPending(false);
}

void ReadResultsStore::storeParameters(FilesContext& target, const QStringList& words)
{
    Table& readers = target.readers;
    // Decoding depends on the row's `Version`; a block that does not decode leaves the row and
    // file untouched.
    const auto values = decodeParamBlock(words, readers.asInt(ReaderField::Version));
    if (!values)
        return;
    using namespace ReaderField;
    readers.edit();
    readers.setValue(ASAdr, qint32(values->ASAdr));
    readers.setValue(RelayT, qint32(values->RelayT));
    readers.setValue(REX, qint32(values->REX));
    readers.setValue(FuncVEK_RcvOpenDoor, values->FuncVEK_RcvOpenDoor);
    readers.setValue(DevMode, optionalInt(values->DevMode));
    readers.setValue(DevMode_MSB, optionalInt(values->DevMode_MSB));
    readers.setValue(IsStandalone, optionalInt(values->IsStandalone));
    readers.setValue(FreeProt1, values->FreeProt1);
    readers.setValue(FreeProt2, values->FreeProt2);
    readers.setValue(FreeProt3, values->FreeProt3);
    readers.setValue(FreeProt4, values->FreeProt4);
    readers.setValue(MasterCard, values->MasterCard);
    readers.post();
    // Runs only after the row is posted, so the values just set are the ones stored.
    ReaderValueStore(target).saveParamsToTable(true);
}

void ReadResultsStore::readFinished(Operation operation)
{
    // The target is released before the end is reported.
    m_target.release();
    m_reports.finished(operation);
}

void ReadResultsStore::readFailed(Operation operation, const QString& cause)
{
    // The notice takes the target's serial before the target is released.
    m_reports.notice(operation, m_target.serial(), cause);
    m_target.release();
    m_reports.stalled(cause);
}
