#include "app/EnablingRules.h"

#include <QDir>

namespace {
constexpr int kHlmBusBaud = 9600;
const QString kOnline = QStringLiteral("ONLINE");
} // namespace

QList<std::pair<QString, bool>> EnabledButtons::byObjectName() const
{
    return {
        {QStringLiteral("btnToSelForDel"), btnToSelForDel},
        {QStringLiteral("btnSaveReadCards"), btnSaveReadCards},
        {QStringLiteral("btnWriteAllCards"), btnWriteAllCards},
        {QStringLiteral("btnChangeParams"), btnChangeParams},
        {QStringLiteral("btnChangeCard"), btnChangeCard},
        {QStringLiteral("btnGetParams"), btnGetParams},
        {QStringLiteral("btnReadVEK"), btnReadVEK},
        {QStringLiteral("btnUpdateCards"), btnUpdateCards},
        {QStringLiteral("btnReadVEKFunc"), btnReadVEKFunc},
        {QStringLiteral("btnSaveAs"), btnSaveAs},
        {QStringLiteral("btnImportAs"), btnImportAs},
        {QStringLiteral("btnSmplAppend"), btnSmplAppend},
        {QStringLiteral("btnAutoFillPerson"), btnAutoFillPerson},
        {QStringLiteral("btnPrint"), btnPrint},
        {QStringLiteral("btnRestoreCards"), btnRestoreCards},
    };
}

EnabledButtons decideEnabledButtons(const EnablingInputs& in)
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

std::optional<bool> cardRowButtonsEnabled(bool searchBoxHasFocus, bool cardTableOpen,
                                          bool cardNoSavedHasValue)
{
    if (searchBoxHasFocus || !cardTableOpen)
        return std::nullopt;
    return cardNoSavedHasValue;
}

bool folderHoldsVtdFile(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    return !dir.entryList({QStringLiteral("*.vtd")}, QDir::Files | QDir::Hidden).isEmpty();
}
