#pragma once
#include <QString>

struct FilesContext;
class ReaderWorkspace;

// The values one "OK - Send" of "Change card" puts into a card slot.
struct CardEdit {
    QString cardNo;   // decimal; empty: no card
    QString holder;   // empty: no person
    QString funcCode; // makeFuncCode of the R box and the function
    // The card number, the R box or the function was changed in the dialog.
    bool dialogEdited = true;
};

// Stores an edit into the card table's current row (`DoTableWrite` of
// "Change card"): the offline OK, the online OK that changed only the person,
// and the write the reader has confirmed all store through here. A row not yet
// marked for change is marked when the selected reader is "OFFLINE" and the
// dialog was edited; then the three fields are set, the reader's data file is
// saved (keeping the current row) and "Last card ID:" is refreshed. False when
// there is no current row, or the file could not be saved (the error has been
// reported). With `markForChange` the row is marked whatever the reader's status.
bool storeCardEdit(FilesContext& ctx, const CardEdit& edit, bool markForChange = false);
// The same on the selected reader and its loaded file.
bool storeCardEdit(ReaderWorkspace& ws, const CardEdit& edit);
