/*
 * Asks for a new file name and a serial-number flag. showEvent empties and focuses the name box on
 * each opening, while the check box keeps its state. accept copies both values into members that
 * the caller reads after exec returns.
 */
#include "dialogs/NewFileNameDialog.h"

#include "dialogs/SmallDialogLayout.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

NewFileNameDialog::NewFileNameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Input new file name"));
    Edit1 = new QLineEdit(this);
    Edit1->setAccessibleName(QStringLiteral("New file name"));
    CheckBox1 = new QCheckBox(QStringLiteral("Change serial number also"), this);
    // Ticked only here, so later openings show the operator's last choice.
    CheckBox1->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(CheckBox1);
    addOkCancelButtons(*this, *layout);
}

void NewFileNameDialog::showEvent(QShowEvent* event)
{
    Edit1->clear();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

void NewFileNameDialog::accept()
{
    m_aNewFN = Edit1->text();
    m_aSNChange = CheckBox1->isChecked();
    QDialog::accept();
}
