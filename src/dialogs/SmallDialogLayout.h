#pragma once
class QDialog;
class QDialogButtonBox;
class QBoxLayout;

// Adds OK and Cancel to a small input box and fixes its size to its content.
QDialogButtonBox* addOkCancelButtons(QDialog& dialog, QBoxLayout& layout);
