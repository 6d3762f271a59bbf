#pragma once
// What follows the selected reader and the current card: the reader's file
// loaded into the card table, the "Last card ID", the file and card-row
// buttons. What it needs from above comes through the hooks, each optional.
#include "data/Table.h"

struct ReaderSelectionHooks {
    std::function<QString()> activeFolderPath;             // with a trailing separator
    std::function<void(const QString&)> setCurrentFile;      // the reader file name, as on disk
    std::function<void(const QString&)> reportError;       // to the error reporter
    std::function<void(bool navy)> setChangeParamsNavy;    // caption font of "Set parameters"
    std::function<void(const QString&)> setLastCardIdText; // lblLastCardID
    std::function<void()> updateBtnState;
    std::function<bool()> autoScrollRefreshTicked;
    std::function<void()> enableRefreshScroll;             // TRefreshScroll
    std::function<bool()> searchBoxHasFocus;               // either search box
    std::function<void(bool)> setCardRowButtonsEnabled;    // "Delete card(s)", "Set function(s)"
    std::function<bool()> loadingInProgress;
    std::function<void(bool)> setMainFileBtn;
};

class ReaderSelection {
public:
    ReaderSelection(Table& readers, Table& cards, ReaderSelectionHooks hooks);

    void setCodePage(const QString& codePage) { m_codePage = codePage; }

    // Sets the reactions on both tables: reader row change, reader after post
    // and after delete, card row change.
    void attach();

    // Loads the selected reader's file into the card table (which stays empty
    // when the file cannot be read) and updates what depends on the reader row.
    void loadSelectedReader();
    // Enables the card-row buttons when the current slot holds a card number.
    void currentCardChanged();
    // The file buttons follow whether the reader table has rows, except while loading.
    void readerRowDeleted();

private:
    Table& m_readers;
    Table& m_cards;
    ReaderSelectionHooks m_hooks;
    QString m_codePage = QString::fromLatin1(vtd::kDefaultCodePage);
};
