#pragma once
// What follows the selected reader and the current card: the reader's file
// loaded into the card table, the "Last card ID", the file and card-row
// buttons.
#include "files/FilesContext.h"

#include <optional>

// What the reader selection tells the window beyond the file operations'
// events, and what it asks of it. Neutral defaults, as for FilesEvents.
class ReaderSelectionEvents : public FilesEvents {
public:
    // The caption font of "Set parameters": navy while parameters wait to be written.
    virtual void changeParamsNavy(bool /*navy*/) {}
    // "Auto scroll refresh" is ticked: a newly selected reader restarts TRefreshScroll.
    virtual bool autoScrollRefreshTicked() const { return false; }
    virtual void refreshScrollRequested() {}
    // Either search box has the focus: moving through the cards then leaves the buttons alone.
    virtual bool searchBoxHasFocus() const { return false; }
    // "Delete card(s)" and "Set function(s)".
    virtual void cardRowButtonsEnabled(bool /*enabled*/) {}
};

// "Delete card(s)" and "Set function(s)" follow the current card row: enabled
// when it holds a card. While the operator types into a search box, or with
// the card table closed, a row move is no choice of a card: nullopt, the
// buttons stay as they are.
std::optional<bool> cardRowButtonsEnabled(bool searchBoxHasFocus, bool cardTableOpen, bool rowHoldsCard);

class ReaderSelection {
public:
    // `events` is also the context's event sink; nullptr: nobody listens.
    ReaderSelection(FilesContext& context, ReaderSelectionEvents* events);

    // Sets the reactions on both tables: reader row change, reader after post
    // and after delete, card row change.
    void attach();
    // Takes them off again.
    void detach();

    // Loads the selected reader's file into the card table (which stays empty
    // when the file cannot be read) and updates what depends on the reader row.
    void loadSelectedReader();
    // Enables the card-row buttons when the current slot holds a card number.
    void currentCardChanged();
    // The file buttons follow whether the reader table has rows, except while loading.
    void readerRowDeleted();

private:
    FilesContext& m_ctx;
    ReaderSelectionEvents* m_events;
};
