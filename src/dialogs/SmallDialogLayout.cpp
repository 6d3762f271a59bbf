#include "dialogs/SmallDialogLayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

QDialogButtonBox* addOkCancelButtons(QDialog& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    layout.setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}

NamedOkCancel addNamedOkCancelButtons(QDialog& dialog, QBoxLayout& layout, const char* okName, const char* cancelName,
                                      const QString& okCaption)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    NamedOkCancel buttons{new QPushButton(okCaption, &dialog), new QPushButton(QStringLiteral("Cancel"), &dialog)};
    buttons.ok->setObjectName(QLatin1String(okName));
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName(QLatin1String(cancelName));
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout.addLayout(row);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}
