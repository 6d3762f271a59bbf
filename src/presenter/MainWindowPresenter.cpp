#include "presenter/MainWindowPresenter.h"

#include "files/ReaderSelection.h"


namespace {
constexpr int kHlmBusBaud = 9600;
const QString kOnline = QStringLiteral("ONLINE");
const QColor kPendingParams(0, 0, 128); // navy

EnabledButtons decideButtons(const WindowState& in)
{
    EnabledButtons b;
    // The pop-up buttons and the dialogs that work offline as well as online.
    b.btnToSelForDel = true;
    b.btnSaveReadCards = true;
    b.btnWriteAllCards = true;
    b.btnChangeParams = true;
    b.btnChangeCard = true;

    // Reader operations need the reader on the bus; the status text must match exactly.
    const bool online = in.selectedReaderStatus == kOnline;
    b.btnGetParams = online;
    b.btnReadVEK = online;
    b.btnUpdateCards = online;
    // Reading the functions on their own exists on the HLM:BUS only.
    b.btnReadVEKFunc = online && in.busBaudRate == kHlmBusBaud;

    const bool haveCards = !in.cardTableEmpty;
    b.btnSaveAs = haveCards;
    b.btnImportAs = haveCards;
    b.btnSmplAppend = haveCards;
    b.btnAutoFillPerson = haveCards;
    b.btnPrint = haveCards;
    b.btnRestoreCards = haveCards && in.inactiveFolderHasVtd;
    return b;
}
} // namespace

WindowPresentation presentWindow(const WindowState& state)
{
    WindowPresentation p;
    p.buttons = decideButtons(state);
    p.cardRowButtons = cardRowButtonsEnabled(state.searchBoxHasFocus, state.cardTableOpen, state.currentCardHasNumber);
    if (state.changeParamsPending)
        p.changeParamsText = kPendingParams;
    return p;
}
