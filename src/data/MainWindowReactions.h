#pragma once
// The main window's reactions to the reader table and the card table, without
// the window: what they need from it comes through the hooks, each optional.
#include "data/Table.h"

struct MainWindowHooks {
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

class MainWindowReactions {
public:
    MainWindowReactions(Table& readers, Table& cards, MainWindowHooks hooks);

    void setCodePage(const QString& codePage) { m_codePage = codePage; }

    // Sets the reactions on both tables: reader row change, reader after post
    // and after delete, card row change.
    void attach();

    // Loads the selected reader's file into the card table (which stays empty
    // when the file cannot be read) and updates what depends on the reader row.
    void tblVEKReadersAfterScroll();
    // Enables the card-row buttons when the current slot holds a card number.
    void tblCardsAfterScroll();
    // The file buttons follow whether the reader table has rows, except while loading.
    void tblVEKReadersAfterDelete();

private:
    Table& m_readers;
    Table& m_cards;
    MainWindowHooks m_hooks;
    QString m_codePage = QString::fromLatin1(vtd::kDefaultCodePage);
};
