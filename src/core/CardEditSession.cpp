#include "core/CardEditSession.h"

#include "common/OperatorQuestions.h"
#include "core/LinkOperations.h"
#include "core/ReaderWorkspace.h"
#include "data/CardNumberRules.h"
#include "data/CardTable.h"
#include "data/CodePageCheck.h"
#include "data/ReaderTable.h"

CardEditSession::CardEditSession(ReaderWorkspace& workspace, LinkOperations& link, OperatorQuestions& questions)
    : m_ws(workspace), m_link(link), m_questions(questions)
{
}

bool CardEditSession::mayOpen() const
{
    return !m_ws.cards().isEmpty();
}

void CardEditSession::start()
{
    const Table& readers = m_ws.readers();
    m_online = !readers.isEmpty() && readers.asText(ReaderField::Status) == kStatusOnline;
    m_cardNoList.clear();
    m_noNextRow.clear();
}

CardEditSession::Values CardEditSession::load(std::optional<FuncCode> fixedFunctions)
{
    const Table& cards = m_ws.cards();
    using namespace CardField;
    m_row = cards.bookmark();
    m_storedRow = cards.recNo() > 0 ? cards.storedIndexOf(cards.recNo() - 1) : -1;
    m_idText = cards.asText(ID);
    m_rowId = cards.isNull(ID) ? 0 : cards.asInt(ID);

    Values shown;
    shown.cardNo = cards.asText(CardNoSaved);
    shown.holder = cards.asText(CardHolder);
    m_oldCardNo = shown.cardNo;

    // Every stored row counts, those a filter hides too: a number held by a
    // hidden row is as much a duplicate as a shown one.
    const int numberField = cards.fieldIndex(CardNoSaved);
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        const FieldValue number = cards.storedValue(row, numberField);
        if (!isNull(number))
            m_cardNoList << toText(number);
    }

    m_oldFunc = splitFuncCode(cards.asText(FuncVEK));
    const FuncCode shownFunc = fixedFunctions.value_or(m_oldFunc);
    shown.funcR = shownFunc.rActive;
    shown.funcNo = shownFunc.funcNo;
    m_dialogEdited = fixedFunctions && !(*fixedFunctions == m_oldFunc);
    return shown;
}

QString CardEditSession::caption() const
{
    return QStringLiteral("Change card ID: ") + m_idText;
}

bool CardEditSession::isDuplicateCardNo(const QString& cardNo)
{
    if (!m_cardNoList.contains(cardNo))
        return false;
    m_questions.error(DuplicateCardNoText);
    return true;
}

CardEditSession::Outcome CardEditSession::ok(const Values& values, bool autoAddNext)
{
    if (!m_noNextRow.isEmpty()) {
        m_questions.information(m_noNextRow);
        return Outcome::Refused;
    }
    // Compared as the plain decimal text the table keeps, so "+42" or "042"
    // cannot pass for a number other than 42.
    const auto cardNo = cardNoText(values.cardNo);
    if (!cardNo) {
        m_questions.error(InvalidCardNoText);
        return Outcome::Refused;
    }
    if (const auto problem = unstorableTextMessage(values.holder, m_ws.state().codePage)) {
        m_questions.error(*problem);
        return Outcome::Refused;
    }
    return m_online ? okOnline(values, *cardNo) : okOffline(values, *cardNo, autoAddNext);
}

CardEditSession::Outcome CardEditSession::okOffline(const Values& values, const QString& cardNo, bool autoAddNext)
{
    if (cardNo != m_oldCardNo && isDuplicateCardNo(cardNo))
        return Outcome::Refused;
    if (!returnToRow() || !store(values, cardNo))
        return Outcome::Refused;
    if (!autoAddNext)
        return Outcome::Closed;
    if (stepToNextRow())
        return Outcome::NextRow;
    // No slot follows: the number just stored must not be replaced by the next entry.
    m_noNextRow = m_ws.cards().isFiltered() ? FilterEndText : TableFullText;
    m_questions.information(m_noNextRow);
    return Outcome::LastRow;
}

CardEditSession::Outcome CardEditSession::okOnline(const Values& values, const QString& cardNo)
{
    if (!returnToRow())
        return Outcome::Refused;
    const bool waitingChange = m_ws.cards().asBool(CardField::IsCardChanged);
    const bool readerValuesSame =
        cardNo == m_oldCardNo && values.funcR == m_oldFunc.rActive && values.funcNo == m_oldFunc.funcNo;
    if (!waitingChange && readerValuesSame) {
        // Only the person may have changed: nothing for the reader.
        store(values, cardNo);
        return Outcome::Closed;
    }
    // A slot with an offline change waiting is checked as well: a number two
    // slots hold would reach the reader.
    if (cardNo != m_oldCardNo && isDuplicateCardNo(cardNo))
        return Outcome::Refused;
    // The table takes the values once the reader has confirmed them. A write
    // that cannot start has logged why; the typed values stay in the dialog,
    // so the operator can send them again once the reader is free.
    const CardEdit e = edit(values, cardNo);
    if (!m_link.writeCard(m_rowId, e.cardNo, e.funcCode, e.holder)) {
        m_notSentReason = m_link.lastLogLine().trimmed();
        if (m_notSentReason.startsWith(QLatin1Char('>')))
            m_notSentReason = m_notSentReason.mid(1).trimmed();
        return Outcome::NotSent;
    }
    return Outcome::Closed;
}

bool CardEditSession::returnToRow()
{
    Table& cards = m_ws.cards();
    if (cards.bookmark().rowId == m_row.rowId || cards.gotoBookmark(m_row))
        return true;
    m_questions.error(RowGoneText);
    return false;
}

bool CardEditSession::store(const Values& values, const QString& cardNo)
{
    return storeCardEdit(m_ws, edit(values, cardNo));
}

CardEdit CardEditSession::edit(const Values& values, const QString& cardNo) const
{
    return CardEdit{cardNo, values.holder, makeFuncCode(values.funcR, values.funcNo), m_dialogEdited};
}

bool CardEditSession::stepToNextRow()
{
    Table& cards = m_ws.cards();
    for (int row = 0; row < cards.recordCount(); ++row)
        if (cards.storedIndexOf(row) > m_storedRow)
            return cards.moveToRecNo(row + 1);
    return false;
}
