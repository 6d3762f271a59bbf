#pragma once
#include <QString>

class QDialog;
class QDialogButtonBox;
class QBoxLayout;
class QPushButton;

// Adds OK and Cancel to a small input box and fixes its size to its content,
// wide enough for its title (set before) to show whole in the title bar.
QDialogButtonBox* addOkCancelButtons(QDialog& dialog, QBoxLayout& layout);

// OK (the default button, captioned `okCaption`) and Cancel at the right of a
// row added to `layout`, with the object names the dialog's code uses. Cancel
// rejects the dialog; what OK does is the caller's to connect.
struct NamedOkCancel {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
NamedOkCancel addNamedOkCancelButtons(QDialog& dialog, QBoxLayout& layout, const char* okName, const char* cancelName,
                                      const QString& okCaption = QStringLiteral("OK"));
