#include "dialogs/SetFunctionsDialog.h"

#include "data/FuncCode.h"
#include "data/ReaderTable.h"
#include "data/SetParamsRules.h"
#include "dialogs/SmallDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* statusLabel(QWidget* owner, const QString& status, const char* colour)
{
    auto* label = new QLabel(readerStatusText(status), owner);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

SetFunctionsDialog::SetFunctionsDialog(const Table& readers, QWidget* parent) : QDialog(parent), m_readers(readers)
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Set functions"));
    auto* layout = new QVBoxLayout(this);
    lblOnline = statusLabel(this, kStatusOnline, "green");
    lblOnline->setObjectName(QStringLiteral("lblOnline"));
    lblOffline = statusLabel(this, kStatusOffline, "red");
    lblOffline->setObjectName(QStringLiteral("lblOffline"));
    layout->addWidget(lblOnline);
    layout->addWidget(lblOffline);

    auto* form = new QFormLayout;
    cbVEKFuncR = new QCheckBox(QStringLiteral("Activate R contact"), this);
    cbVEKFuncR->setObjectName(QStringLiteral("cbVEKFuncR"));
    cbVEKFuncR->setChecked(true);
    form->addRow(cbVEKFuncR);
    cbVEKFunc = new QComboBox(this);
    cbVEKFunc->setObjectName(QStringLiteral("cbVEKFunc"));
    cbVEKFunc->addItems(funcListItems());
    cbVEKFunc->setCurrentIndex(0);
    form->addRow(QStringLiteral("Function:"), cbVEKFunc);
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
    const bool online = !m_readers.isEmpty() && m_readers.asText(ReaderField::Status) == kStatusOnline;
    lblOnline->setVisible(online);
    lblOffline->setVisible(!online);
    // The wrapped status text may need more than the design height at large fonts.
    layout()->activate();
    setFixedSize(qMax(width(), 360), qMax(online ? OnlineHeight : OfflineHeight, minimumSizeHint().height()));
    QDialog::showEvent(event);
}
