#include "dialogs/SmallDialogLayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
// Room in a title bar for the window's icon and its close, maximise and minimise buttons.
constexpr int kTitleBarExtras = 110;
} // namespace

QDialogButtonBox* addOkCancelButtons(QDialog& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    layout.setSizeConstraint(QLayout::SetFixedSize);
    // The window manager's title bar shows the title whole only on a window
    // wide enough for it beside the window's icon and buttons; the title bar's
    // face is often bold and larger than the window's.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    buttons->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + kTitleBarExtras);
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
