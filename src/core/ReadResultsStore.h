#pragma once
#include "core/LinkDisplay.h"
#include "link/ReadEvents.h"

struct FilesContext;

class OperationTarget;
class OperatorQuestions;

// Where the read operations put what they read, all into the operation's
// target: card numbers into the card table's read column, function codes
// into `FuncVEK` (then the file is saved), the decoded parameter block into
// the reader row (then stored in the carrier row and the file); their
// progress, operation states and ends go to the link operations' reports.
class ReadResultsStore : public ReadEvents, public LinkDisplay {
public:
    ReadResultsStore(OperationTarget& target, OperatorQuestions& questions, ResultReports& reports);

    void readCardsKept(bool withFunctions) override;
    void readCardsDropped() override;
    std::optional<int> askLastCardNo() override;
    void checkAndAppendTable() override;
    void readerSlotsReported(int slotCount) override;
    void saveVersionToTable(int version) override;
    void cardNumbersRead(const QStringList& numbers) override;
    void functionsRead(const QStringList& codes) override;
    void parametersRead(const QStringList& words) override;
    void readFinished(Operation operation) override;
    void readFailed(Operation operation, const QString& cause) override;

    // The reader file (`CurrentFileBase`) that the last finished "Read All
    // Cards" was read into; empty before any.
    QString readCardsFileBase() const { return m_readCardsFileBase; }
    // The slots that read went through, and the function codes it brought
    // (slot ID - 1 to code; empty when the bus reads none with the cards).
    int readCardsSlotCount() const { return m_readCardsSlotCount; }
    QStringList readCardsFunctions() const { return m_readCardsFunctions; }
    bool readCardsWithFunctions() const { return m_readCardsWithFunctions; }

private:
    // Puts entry ID - 1 of `entries` into `field` of every card row (null
    // where there is none or it is empty); the current row stays current.
    void fillColumn(const QString& field, const QStringList& entries, bool asNumber);
    // The decoded parameter block into the target's reader row, then its carrier row and file.
    void storeParameters(FilesContext& target, const QStringList& words);

    OperationTarget& m_target;
    OperatorQuestions& m_questions;
    QString m_readCardsFileBase;
    int m_readCardsSlotCount = 0;
    QStringList m_readCardsFunctions;
    bool m_readCardsWithFunctions = false;
};
