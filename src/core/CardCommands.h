#pragma once
#include "data/AutoFillPerson.h"

#include <QList>
#include <QString>

class LinkOperations;
class OperatorQuestions;
class ReaderWorkspace;

// "Delete card(s)", "Set function(s)" and "Auto-fill person" on the selected
// reader's card table, without the window: the window passes the `ID`s of the
// card rows selected in its grid. With fewer than two selected, a command works on the current
// row. Online the reader is written (a single delete at once, many slots
// through an "Update cards" run); offline the rows stay marked for a later run.
class CardCommands {
public:
    CardCommands(ReaderWorkspace& workspace, LinkOperations& link, OperatorQuestions& questions);

    // "Delete card(s)" (btnDelCardClick). One slot online: the row keeps its
    // card until the reader has confirmed the write. Many slots: the rows are
    // emptied and marked at once, and the update run writes them with
    // `DeleteRun` set (erased).
    void deleteCards(const QList<int>& selectedIds);

    // How "Set function(s)" goes on (btnChangeFunctionClick).
    enum class SetFunctionsPath {
        Nothing,            // the card table is empty
        ChangeCardDialog,   // fewer than two rows: the operator has been told so
        SetFunctionsDialog, // choose the code, then setFunctions()
    };
    SetFunctionsPath setFunctionsPath(int selectedCount);
    // The rows `ids` that hold a card (a number other than 0) take `funcCode`
    // and are marked for the reader; then the file is saved and, online, the
    // update run starts.
    void setFunctions(const QList<int>& ids, const QString& funcCode);

    // "Auto-fill person" with the dialog's values, in the code page of the
    // selected reader's file. The window saves the table afterwards.
    AutoFillResult autoFillPerson(AutoFillRequest request);

    // Saves the card table to the selected reader's data file, keeping the
    // current row; a failure goes to the error reporter. True when saved.
    bool saveCards();

private:
    void deleteCurrentCard();
    void deleteSelectedCards(const QList<int>& ids);
    bool readerOnline() const;
    // Online, "Update cards"; a run in progress is left alone: it takes the marked rows.
    void startUpdateRun();

    ReaderWorkspace& m_ws;
    LinkOperations& m_link;
    OperatorQuestions& m_questions;
};
