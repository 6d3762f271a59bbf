/*
 * Picks one function code. The R box and the function list are set to ticked and the first item
 * only at construction, and after that they keep what the operator left. btnSaveClick turns both
 * into aVEKFuncValue with makeFuncCode before accepting. showEvent reads the reader table's
 * current row to show the online or the offline label and to size the window.
 */
#include "dialogs/SetFunctionsDialog.h"

#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "dialogs/CardDialogFields.h"
#include "dialogs/SmallDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SetFunctionsDialog::SetFunctionsDialog(const Table& readers, QWidget* parent) : QDialog(parent), m_readers(readers)
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Set functions"));
    auto* layout = new QVBoxLayout(this);
    const ReaderStatusLabels status = addReaderStatusLabels(*this, *layout);
    lblOnline = status.online;
    lblOffline = status.offline;

    auto* form = new QFormLayout;
    const FuncCodeFields function = addFuncCodeFields(*this, *form);
    cbVEKFuncR = function.rContact;
    cbVEKFuncR->setChecked(true);
    cbVEKFunc = function.function;
    cbVEKFunc->setCurrentIndex(0);
    layout->addLayout(form);
    layout->addStretch(1);

    const NamedOkCancel buttons = addNamedOkCancelButtons(*this, *layout, "btnSave", "btnCancel");
    btnSave = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnSave, &QPushButton::clicked, this, &SetFunctionsDialog::btnSaveClick);
}

void SetFunctionsDialog::btnSaveClick()
{
    aVEKFuncValue = makeFuncCode(cbVEKFuncR->isChecked(), cbVEKFunc->currentIndex());
    accept();
}

void SetFunctionsDialog::showEvent(QShowEvent* event)
{
    // An empty reader table counts as offline.
    const bool online = !m_readers.isEmpty() && m_readers.asText(ReaderField::Status) == kStatusOnline;
    lblOnline->setVisible(online);
    lblOffline->setVisible(!online);
    // The wrapped status text may need more than the design height at large fonts.
    layout()->activate();
    // The width is at least 360. The height is the design height of the shown label, or the
    // layout's minimum when that is larger: a minimum of 230 while offline gives 230 instead of
    // 200.
    setFixedSize(qMax(width(), 360), qMax(online ? OnlineHeight : OfflineHeight, minimumSizeHint().height()));
    QDialog::showEvent(event);
}
