/*
 * Decides each main button's enabled state from plain inputs, so no widgets are needed for the
 * decision. ruledButtons pairs each object name with its EnabledButtons member. byObjectName walks
 * that table and turns a decision into (name, state) pairs that the window can apply to the
 * widgets it finds by name.
 */
#include "app/EnablingRules.h"

#include <QDir>

namespace {
constexpr int kHlmBusBaud = 9600;
const QString kOnline = QStringLiteral("ONLINE");
} // namespace

const QList<RuledButton>& ruledButtons()
{
    // Built once, on the first call. Its order is the order byObjectName returns, and a member
    // missing here would never reach its widget by name.
    static const QList<RuledButton> list = {
        {"btnToSelForDel", &EnabledButtons::btnToSelForDel},
        {"btnSaveReadCards", &EnabledButtons::btnSaveReadCards},
        {"btnWriteAllCards", &EnabledButtons::btnWriteAllCards},
        {"btnChangeParams", &EnabledButtons::btnChangeParams},
        {"btnChangeCard", &EnabledButtons::btnChangeCard},
        {"btnGetParams", &EnabledButtons::btnGetParams},
        {"btnReadVEK", &EnabledButtons::btnReadVEK},
        {"btnUpdateCards", &EnabledButtons::btnUpdateCards},
        {"btnReadVEKFunc", &EnabledButtons::btnReadVEKFunc},
        {"btnSaveAs", &EnabledButtons::btnSaveAs},
        {"btnImportAs", &EnabledButtons::btnImportAs},
        {"btnSmplAppend", &EnabledButtons::btnSmplAppend},
        {"btnAutoFillPerson", &EnabledButtons::btnAutoFillPerson},
        {"btnPrint", &EnabledButtons::btnPrint},
        {"btnRestoreCards", &EnabledButtons::btnRestoreCards},
    };
    return list;
}

QList<std::pair<QString, bool>> EnabledButtons::byObjectName() const
{
    QList<std::pair<QString, bool>> named;
    for (const RuledButton& b : ruledButtons())
        named.append({QString::fromLatin1(b.objectName), this->*b.enabled});
    return named;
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
    // Example: with cards in the table but no .vtd file in the inactive folder, Restore is
    // disabled while Save as and Print are enabled.
    b.btnRestoreCards = haveCards && in.inactiveFolderHasVtd;
    return b;
}

std::optional<bool> cardRowButtonsEnabled(bool searchBoxHasFocus, bool cardTableOpen,
                                          bool cardNoSavedHasValue)
{
    // Example: while the search box has focus the result is nullopt and the buttons keep their
    // state; with the table open, no focus and an empty saved number, the result is false.
    if (searchBoxHasFocus || !cardTableOpen)
        return std::nullopt;
    return cardNoSavedHasValue;
}

bool folderHoldsVtdFile(const QString& folder)
{
    // An empty path would make QDir refer to the current directory, so it is rejected first.
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // QDir::Hidden makes hidden .vtd files count as well.
    return !dir.entryList({QStringLiteral("*.vtd")}, QDir::Files | QDir::Hidden).isEmpty();
}
