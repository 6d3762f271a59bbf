#pragma once
#include "core/LinkDisplay.h"
#include "link/ReadEvents.h"

class LinkOperations;
class OperatorQuestions;
class ReaderWorkspace;

// Where the read operations put what they read: card numbers into the card
// table's read column, function codes into `FuncVEK` (then the file is
// saved), the decoded parameter block into the selected reader row (then
// stored in the carrier row and the file); their progress and button states
// go out as the link operations' signals.
class ReadResultsStore : public ReadEvents, public LinkDisplay {
public:
    ReadResultsStore(ReaderWorkspace& workspace, OperatorQuestions& questions, LinkOperations& link);

    void enableSaveReadCards(bool withFunctions) override;
    void disableSaveReadCards() override;
    std::optional<int> AskLastCardNo() override;
    void CheckAndAppendTable() override;
    void SaveVersionToTable(int version) override;
    void cardNumbersRead(const QStringList& numbers) override;
    void functionsRead(const QStringList& codes) override;
    void parametersRead(const QStringList& words) override;
    void readFinished(OperationButton operation) override;
    void readFailed(OperationButton operation, const QString& cause) override;

    // The reader file (`CurrentFileBase`) that the last finished "Read All
    // Cards" was read into; empty before any.
    QString readCardsFileBase() const { return m_readCardsFileBase; }

private:
    // Puts entry ID - 1 of `entries` into `field` of every card row (null
    // where there is none or it is empty); the current row stays current.
    void fillColumn(const QString& field, const QStringList& entries, bool asNumber);

    ReaderWorkspace& m_ws;
    OperatorQuestions& m_questions;
    QString m_readCardsFileBase;
};
