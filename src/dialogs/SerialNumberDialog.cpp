/*
 * Asks for a serial number of up to six digits. The validator lets only digits in, the OK button
 * is enabled only while the box has text, and accept also ignores an empty box, so the stored
 * number always comes from typed digits. showEvent clears the box on each opening, which disables
 * OK again.
 */
#include "dialogs/SerialNumberDialog.h"

#include "dialogs/SmallDialogLayout.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

SerialNumberDialog::SerialNumberDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Input new serial number"));
    Edit1 = new QLineEdit(this);
    Edit1->setAccessibleName(QStringLiteral("New serial number"));
    Edit1->setMaxLength(6);
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), Edit1));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    okButton = addOkCancelButtons(*this, *layout)->button(QDialogButtonBox::Ok);
    okButton->setEnabled(false);
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { okButton->setEnabled(!text.isEmpty()); });
}

void SerialNumberDialog::showEvent(QShowEvent* event)
{
    Edit1->clear();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

void SerialNumberDialog::accept()
{
    if (Edit1->text().isEmpty())
        return; // Enter in an empty box
    // At most six digits, so toInt fits qint32: the largest value is 999999.
    m_aNewVEKSN = Edit1->text().toInt();
    QDialog::accept();
}
