#pragma once
#include "core/CardEditStore.h"
#include "data/FuncCode.h"
#include "data/Table.h"

#include <QStringList>
#include <optional>

class LinkOperations;
class OperatorQuestions;
class ReaderWorkspace;

// One opening of the "Change card" dialog without its widgets: which card row
// it edits, the card numbers a new number must not repeat (`CardNoList`),
// what the row held when it was loaded, and what "OK - Send" does with the
// values shown. Offline an OK stores into the card table and the reader's data
// file at once and, for fast entry, can step to the next row; online it hands
// a changed slot to the write engine, which stores once the reader has
// confirmed it. The dialog and the tests drive the same object.
class CardEditSession {
public:
    // What the dialog shows.
    struct Values {
        QString cardNo;
        QString holder;
        bool funcR = true;
        int funcNo = 0;
    };
    enum class Outcome {
        Refused,  // a message has said why; nothing stored or sent, the dialog stays open
        Closed,   // stored, handed to the reader, or nothing to do: the dialog closes
        NextRow,  // stored, and the next row is current: the dialog loads it
        LastRow,  // stored into the last row, with the notice that no row follows
        NotSent,  // online, the write could not start now (another operation runs, the
                  // port is gone): nothing stored or sent, the dialog stays open with
                  // the values typed and shows notSentReason()
    };

    static inline const QString InvalidCardNoText = QStringLiteral("You must enter valid card number!");
    static inline const QString DuplicateCardNoText = QStringLiteral("Card number already exists!");
    static inline const QString TableFullText = QStringLiteral("The card table is full: this was the last slot.");
    static inline const QString FilterEndText =
        QStringLiteral("This was the last card row the filter shows: no next row to fill.");
    static inline const QString RowGoneText =
        QStringLiteral("The card row being edited is no longer in the card table: nothing is stored.");

    CardEditSession(ReaderWorkspace& workspace, LinkOperations& link, OperatorQuestions& questions);

    // The dialog opens only over a card table that shows rows.
    bool mayOpen() const;
    // Showing: online mode is decided once (the selected reader's `Status` is
    // "ONLINE"), `CardNoList` starts empty, the table-full state ends.
    void start();
    bool online() const { return m_online; }

    // `InitFormSettings`: the current row becomes the edited one and its values
    // are returned. With `fixedFunctions` (the R box and the function the
    // dialog shows while "Function values are fixed" is ticked) those stay,
    // and count as an edit when they differ from the row's.
    Values load(std::optional<FuncCode> fixedFunctions = std::nullopt);
    // "Change card ID: " and the edited row's `ID`.
    QString caption() const;

    // The operator changed the card box, the R box or the function.
    void markEdited() { m_dialogEdited = true; }
    bool dialogEdited() const { return m_dialogEdited; }

    // "OK - Send" with the values shown; `autoAddNext` is "Auto add next record"
    // (offline only).
    Outcome ok(const Values& values, bool autoAddNext);
    // Why the last OK was NotSent: the log line that said so, its ">" dropped.
    QString notSentReason() const { return m_notSentReason; }

private:
    // `IsDuplicateCardNo`: the number is in `CardNoList`, compared as text;
    // when it is, the error message is shown.
    bool isDuplicateCardNo(const QString& cardNo);
    Outcome okOffline(const Values& values, const QString& cardNo, bool autoAddNext);
    Outcome okOnline(const Values& values, const QString& cardNo);
    // The edited row is current again (an operation may have moved the table).
    bool returnToRow();
    bool store(const Values& values, const QString& cardNo);
    // Moves to the first shown row after the edited one; false when none follows.
    bool stepToNextRow();
    CardEdit edit(const Values& values, const QString& cardNo) const;

    ReaderWorkspace& m_ws;
    LinkOperations& m_link;
    OperatorQuestions& m_questions;
    bool m_online = false;
    QStringList m_cardNoList;
    QString m_oldCardNo;
    FuncCode m_oldFunc;
    bool m_dialogEdited = false;
    Bookmark m_row;
    int m_storedRow = -1;
    int m_rowId = 0;
    QString m_idText;
    // The last row was stored by an OK with "Auto add next record": further
    // entries are refused, with this notice, until the dialog is shown again.
    QString m_noNextRow;
    QString m_notSentReason;
};
